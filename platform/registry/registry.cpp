// The registry calls on the hives of the current machine image. A handle
// names a key by its path, so it stays good while other processes rewrite
// the hive file, and reports ERROR_KEY_DELETED once that key is gone. A
// path is one buffer of its names, each after a zero (no name holds one:
// names come from C strings), so that a handle owns one string instead of
// one per level.
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/registry/registry_change_observer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <emmintrin.h>

#include "platform/registry/hive_name.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/hive_value.h"
#include "platform/text/ansi.h"

namespace platform {

struct RegistryKeyHandle {
  HiveId hive;
  std::u16string path;  // from the hive's root, as resolved; names joined by zeros
  std::uint32_t access;
  bool view64;
  bool deleted = false;  // its key was deleted through this process
  // The key the path led to, while its hive has the serial it had then
  // (Hive::Serial): a handle used for one value after another looks its
  // key up once.
  HiveKey* found = nullptr;
  std::uint64_t foundIn = 0;
  // "HKLM\..." as the change reports name the key; made when first told.
  std::string text{};
  // Its place in the table of handles (see HandleTable).
  bool open = false;
  RegistryKeyHandle* nextFree = nullptr;
};

namespace {

// Windows limits: a key name is at most 255 characters, a value name 16383.
constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxValueName = 16383;

RegistryKeyHandle g_machineRoot{HiveId::kMachine, {}, KEY_ALL_ACCESS, false};
RegistryKeyHandle g_userRoot{HiveId::kUser, {}, KEY_ALL_ACCESS, false};

constexpr char16_t kSeparator = u'\0';

// The open handles. They are taken from chunks that stay until the process
// ends, and a closed one waits in a list for the next: a run that opens and
// closes a key per word key makes no allocation for its handles (the path
// buffer of a closed handle serves the next one), and a pointer is told to
// be a handle by the chunk it lies in, without a set to keep.
class HandleTable {
 public:
  HKEY Take() {
    if (!free_) Grow();
    RegistryKeyHandle* handle = free_;
    free_ = handle->nextFree;
    handle->nextFree = nullptr;
    handle->open = true;
    handle->deleted = false;
    handle->found = nullptr;
    handle->foundIn = 0;
    handle->path.clear();
    handle->text.clear();
    return handle;
  }

  void Give(HKEY handle) {
    handle->open = false;
    handle->nextFree = free_;
    free_ = handle;
  }

  bool IsOpen(HKEY key) const {
    const auto at = reinterpret_cast<std::uintptr_t>(key);
    for (const auto& chunk : chunks_) {
      const auto first = reinterpret_cast<std::uintptr_t>(chunk.get());
      if (at >= first && at < first + kPerChunk * sizeof(RegistryKeyHandle)) {
        return (at - first) % sizeof(RegistryKeyHandle) == 0 && key->open;
      }
    }
    return false;
  }

  template <typename Visit>
  void ForEachOpen(Visit visit) {
    for (const auto& chunk : chunks_) {
      for (std::size_t i = 0; i < kPerChunk; ++i) {
        if (chunk[i].open) visit(chunk[i]);
      }
    }
  }

 private:
  static constexpr std::size_t kPerChunk = 64;

  void Grow() {
    chunks_.push_back(std::make_unique<RegistryKeyHandle[]>(kPerChunk));
    for (std::size_t i = kPerChunk; i-- > 0;) Give(&chunks_.back()[i]);
  }

  std::vector<std::unique_ptr<RegistryKeyHandle[]>> chunks_;
  RegistryKeyHandle* free_ = nullptr;
};

std::mutex g_lock;
HandleTable g_handles;

RegistryChangeObserver* g_observer = nullptr;

// ASCII is the same in every ANSI code page, so most names need no table.
void AppendAnsi(std::string& out, std::u16string_view name) {
  for (char16_t unit : name) {
    if (unit >= 0x80) {
      out += AnsiFromUtf16(name);
      return;
    }
  }
  const std::size_t at = out.size();
  out.resize(at + name.size());
  for (std::size_t i = 0; i < name.size(); ++i) out[at + i] = static_cast<char>(name[i]);
}

// Takes the next name of a path from `rest` into `name`; false at its end.
bool NextLevel(std::u16string_view& rest, std::u16string_view& name) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find(kSeparator);
  name = rest.substr(0, end);
  rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
  return true;
}

// The text of the key, and in `ends` (when given) where the name of each
// level ends in it.
std::string KeyText(HiveId hive, std::u16string_view path, std::vector<std::size_t>* ends = nullptr) {
  std::string text;
  text.reserve(5 + path.size());
  text = hive == HiveId::kMachine ? "HKLM" : "HKCU";
  std::u16string_view name;
  for (std::u16string_view rest = path; NextLevel(rest, name);) {
    text += '\\';
    AppendAnsi(text, name);
    if (ends) ends->push_back(text.size());
  }
  return text;
}

const std::string& HandleText(RegistryKeyHandle& handle) {
  if (handle.text.empty()) handle.text = KeyText(handle.hive, handle.path);
  return handle.text;
}

std::string DataText(std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && data) {
    std::string text(reinterpret_cast<const char*>(data), size);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }
  if (type == REG_DWORD && data && size == 4) {
    return std::to_string(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24));
  }
  static const char kHex[] = "0123456789abcdef";
  std::string text = "hex:";
  for (std::uint32_t i = 0; data && i < size; ++i) {
    if (i) text += ',';
    text += kHex[data[i] >> 4];
    text += kHex[data[i] & 15];
  }
  return text;
}

void Tell(RegistryChange::Kind kind, std::string key, std::string value = {}, std::string data = {},
          bool changed = true) {
  g_observer->OnRegistryChange({kind, std::move(key), std::move(value), std::move(data), changed});
}

// A change told without its text (the observer only counts): made in place,
// without moving three empty strings through the arguments.
void TellUnnamed(RegistryChange::Kind kind, bool changed = true) {
  RegistryChange change;
  change.kind = kind;
  change.changed = changed;
  g_observer->OnRegistryChange(std::move(change));
}

bool ObserverWantsText() { return g_observer->WantsChangeText(); }

bool IsValid(HKEY key) {
  return key == &g_machineRoot || key == &g_userRoot || g_handles.IsOpen(key);
}

// ERROR_SUCCESS for a handle that may be used.
long CheckHandle(HKEY key) {
  if (!IsValid(key)) return ERROR_INVALID_HANDLE;
  return key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// As on Windows, a handle of a deleted key stays deleted even when a key of
// the same name is made again. (A key deleted by another process is noticed
// only while its path is missing.) Paths compare as wholes: their zeros
// match only each other.
void MarkDeleted(HiveId hive, std::u16string_view path) {
  g_handles.ForEachOpen([&](RegistryKeyHandle& handle) {
    if (handle.hive == hive && HiveNamesEqual(handle.path, path)) handle.deleted = true;
  });
}

// The names of `subKey` appended to `path` one unit a byte, each after a
// zero when the path has names before it, when that is all it takes: the
// text is ASCII, every name has a character, and the whole is no longer
// than a name may be. False, having appended nothing, otherwise. Sixteen
// bytes at a time.
bool AppendPlainSubKey(std::string_view text, std::u16string& path) {
  if (text.empty() || text.size() > kMaxKeyName || text.front() == '\\' || text.back() == '\\') return false;
  const std::size_t from = path.size() + (path.empty() ? 0 : 1);
  path.resize(from + text.size());
  char16_t* to = path.data() + from;
  const __m128i zero = _mm_setzero_si128();
  const __m128i backslash = _mm_set1_epi8('\\');
  unsigned lastWasSeparator = 0;
  std::size_t i = 0;
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i separators = _mm_cmpeq_epi8(bytes, backslash);
    const auto marks = static_cast<unsigned>(_mm_movemask_epi8(separators));
    // Two separators in a row make an empty name.
    if (_mm_movemask_epi8(bytes) != 0 || (marks & ((marks << 1) | lastWasSeparator)) != 0) return false;
    lastWasSeparator = marks >> 15;
    const __m128i units = _mm_andnot_si128(separators, bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(units, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(units, zero));
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const unsigned separator = c == '\\';
    if (c >= 0x80 || (separator & lastWasSeparator) != 0) return false;
    lastWasSeparator = separator;
    to[i] = separator ? u'\0' : c;
  }
  if (from != 0) path[from - 1] = kSeparator;
  return true;
}

// Appends the names of `subKey` to `path`, each after a zero when the path
// has names before it; false when a name is longer than Windows allows.
// ASCII widens unit by unit in every code page, so most names need no table.
bool AppendSubKey(const char* subKey, std::u16string& path) {
  if (!subKey) return true;
  const std::size_t before = path.size();
  if (AppendPlainSubKey(subKey, path)) return true;
  path.resize(before);
  for (const char* at = subKey; *at != '\0';) {
    const char* end = at;
    bool ascii = true;
    for (; *end != '\0' && *end != '\\'; ++end) ascii = ascii && static_cast<unsigned char>(*end) < 0x80;
    const auto size = static_cast<std::size_t>(end - at);
    if (size > kMaxKeyName) return false;
    if (size != 0) {
      if (!path.empty()) path += kSeparator;
      if (ascii) {
        const std::size_t from = path.size();
        path.resize(from + size);
        for (std::size_t i = 0; i < size; ++i) path[from + i] = static_cast<unsigned char>(at[i]);
      } else {
        path += Utf16FromAnsi(std::string_view(at, size));
      }
    }
    at = *end != '\0' ? end + 1 : end;
  }
  return true;
}

// A 64-bit image shows a 32-bit program HKLM\Software through
// Software\Wow6432Node. Wine shares a few keys between the two views; here
// only Software\Classes is shared, which is all these programs can meet.
void RedirectForWow64(std::u16string& path) {
  std::u16string_view rest = path;
  std::u16string_view first;
  std::u16string_view second;
  if (!NextLevel(rest, first) || !NextLevel(rest, second) || !HiveNamesEqual(first, u"Software")) return;
  if (HiveNamesEqual(second, u"Classes") || HiveNamesEqual(second, u"Wow6432Node")) return;
  static constexpr char16_t kWow64Level[] = u"Wow6432Node";  // and the zero that ends it
  path.insert(first.size() + 1, kWow64Level, std::size(kWow64Level));
}

// The path `names` (joined by zeros) name below the handle `base`, in
// `path`, as the access asks for it.
void Resolve(const RegistryKeyHandle& base, std::u16string_view names, std::uint32_t access, const Hive& hive,
             std::u16string& path) {
  path.assign(base.path);
  if (!path.empty() && !names.empty()) path += kSeparator;
  path.append(names);
  const bool view64 = base.view64 || (access & KEY_WOW64_64KEY) != 0;
  if (base.hive == HiveId::kMachine && !view64 && hive.IsWin64()) RedirectForWow64(path);
}

HiveKey* Find(Hive& hive, std::u16string_view path) {
  HiveKey* key = hive.Root();
  std::u16string_view name;
  for (std::u16string_view rest = path; NextLevel(rest, name);) {
    key = Hive::Child(key, name);
    if (!key) return nullptr;
  }
  return key;
}

// The key a handle names; a key found is remembered while its hive keeps
// every key it had (a key is freed only when deleted or with its hive).
HiveKey* FindOpened(Hive& hive, RegistryKeyHandle& handle) {
  if (handle.found && handle.foundIn == hive.Serial()) return handle.found;
  handle.found = Find(hive, handle.path);
  handle.foundIn = hive.Serial();
  return handle.found;
}

// The keys the last creation walked through from the hive's top, while their
// hive has the serial it had then: keys made side by side (a kit's thousand
// word keys) find the levels they share without a search.
struct CreationWalk {
  std::uint64_t serial = 0;
  std::vector<HiveKey*> keys;
};
CreationWalk g_lastWalk;

// The key the last creation walked through at `level`, when it is the
// child of `parent` that `rest` names next: then `name` is that name and
// `rest` goes past it, without looking for the name's end.
HiveKey* WalkedChild(const HiveKey* parent, std::size_t level, std::u16string_view& rest, std::u16string_view& name) {
  if (level >= g_lastWalk.keys.size()) return nullptr;
  HiveKey* known = g_lastWalk.keys[level];
  if (!known || known->parent != parent) return nullptr;
  const std::size_t size = known->name.size();
  if (size > rest.size() || (size < rest.size() && rest[size] != kSeparator)) return nullptr;
  if (!HiveNamesEqual(known->name, rest.substr(0, size))) return nullptr;
  name = rest.substr(0, size);
  rest = size < rest.size() ? rest.substr(size + 1) : std::u16string_view();
  return known;
}

// A handle taken for a key below `base` (its path is the caller's to fill).
HKEY NewHandle(const RegistryKeyHandle& base, std::uint32_t access) {
  HKEY handle = g_handles.Take();
  handle->hive = base.hive;
  handle->access = access;
  handle->view64 = base.view64 || (access & KEY_WOW64_64KEY) != 0;
  return handle;
}

// The names of a call's subkey argument, in a buffer kept for the next call
// (the calls run under g_lock).
std::u16string& SubKeyNames() {
  static std::u16string names;
  names.clear();
  return names;
}

// The data as the ANSI calls return it: string types converted from the
// stored UTF-16 and always ending in a zero.
std::vector<std::uint8_t> AnsiData(const HiveValue& value) {
  if (!IsStringType(value.type)) return value.data;
  std::string text = AnsiFromUtf16(UnitsFromBytes(value.data));
  if (text.empty() || text.back() != '\0') text += '\0';
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> StoredData(std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
  if (size == 0) return {};
  if (!IsStringType(type)) return std::vector<std::uint8_t>(data, data + size);
  // ASCII widens to UTF-16LE byte by byte in every code page (sixteen bytes
  // at a time while they are all ASCII).
  std::vector<std::uint8_t> stored(std::size_t{size} * 2, 0);
  const auto widenAnsi = [&] {
    return BytesFromUnits(Utf16FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size)));
  };
  std::uint32_t i = 0;
  for (const __m128i zero = _mm_setzero_si128(); i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    if (_mm_movemask_epi8(bytes) != 0) return widenAnsi();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + 2 * i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + 2 * i + 16), _mm_unpackhi_epi8(bytes, zero));
  }
  for (; i < size; ++i) {
    if (data[i] >= 0x80) return widenAnsi();
    stored[2 * i] = data[i];
  }
  return stored;
}

long CopyData(const std::vector<std::uint8_t>& bytes, std::uint8_t* data, std::uint32_t* dataSize) {
  if (!dataSize) return ERROR_SUCCESS;
  const auto needed = static_cast<std::uint32_t>(bytes.size());
  if (data && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed != 0) std::memcpy(data, bytes.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

// The key a handle names, in its up-to-date hive.
long OpenedKey(HKEY handle, std::uint32_t neededAccess, Hive*& hive, HiveKey*& key) {
  if (const long error = CheckHandle(handle); error != ERROR_SUCCESS) return error;
  if ((handle->access & neededAccess) != neededAccess) return ERROR_ACCESS_DENIED;
  long error = ERROR_SUCCESS;
  hive = CurrentHive(handle->hive, error);
  if (!hive) return error;
  key = FindOpened(*hive, *handle);
  return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &g_machineRoot;
const HKEY HKEY_CURRENT_USER = &g_userRoot;

long RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t /*options*/, std::uint32_t access,
                   HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard guard(g_lock);
  std::u16string& names = SubKeyNames();
  if (!AppendSubKey(subKey, names)) return ERROR_INVALID_PARAMETER;
  Hive* hive = nullptr;
  HiveKey* base = nullptr;
  if (const long error = OpenedKey(key, 0, hive, base); error != ERROR_SUCCESS) return error;
  HKEY handle = NewHandle(*key, access);
  Resolve(*key, names, access, *hive, handle->path);
  HiveKey* found = Find(*hive, handle->path);
  if (!found) {
    g_handles.Give(handle);
    return ERROR_FILE_NOT_FOUND;
  }
  *result = handle;
  (*result)->found = found;
  (*result)->foundIn = hive->Serial();
  return ERROR_SUCCESS;
}

long RegCreateKeyExA(HKEY key, const char* subKey, std::uint32_t /*reserved*/, const char* keyClass,
                     std::uint32_t /*options*/, std::uint32_t access, const void* /*security*/,
                     HKEY* result, std::uint32_t* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard guard(g_lock);
  if (const long error = CheckHandle(key); error != ERROR_SUCCESS) return error;
  // The path is made in the new handle's buffer.
  HKEY handle = NewHandle(*key, access);
  std::u16string& path = handle->path;
  path.assign(key->path);
  if (!AppendSubKey(subKey, path)) {
    g_handles.Give(handle);
    return ERROR_INVALID_PARAMETER;
  }
  const std::u16string classText = keyClass ? Utf16FromAnsi(keyClass) : std::u16string();
  bool created = false;
  std::size_t firstCreated = 0;
  std::size_t levels = 0;
  HiveKey* at = nullptr;
  std::uint64_t serial = 0;
  const auto change = [&](Hive& hive) -> long {
    if (!FindOpened(hive, *key)) return ERROR_KEY_DELETED;
    if (key->hive == HiveId::kMachine && !handle->view64 && hive.IsWin64()) RedirectForWow64(path);
    serial = hive.Serial();
    if (g_lastWalk.serial != serial) g_lastWalk = {serial, {}};
    at = hive.Root();
    const std::uint64_t now = HiveClock();
    std::u16string_view name;
    for (std::u16string_view rest = path; !rest.empty(); ++levels) {
      HiveKey* child = WalkedChild(at, levels, rest, name);
      if (!child) {
        NextLevel(rest, name);
        child = Hive::Child(at, name);
      }
      if (!child) {
        if ((key->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
        // A level made only to hold the next is no block of the file.
        child = rest.empty() ? hive.AddChild(at, name, now, &classText) : hive.AddHolder(at, name, now);
        if (!created) firstCreated = levels;
        created = true;
      }
      at = child;
      if (levels < g_lastWalk.keys.size()) {
        g_lastWalk.keys[levels] = at;
      } else {
        g_lastWalk.keys.push_back(at);
      }
    }
    g_lastWalk.keys.resize(levels);
    return ERROR_SUCCESS;
  };
  const long error = ChangeHive(key->hive, change);
  if (error != ERROR_SUCCESS) {
    g_handles.Give(handle);
    return error;
  }
  if (created && g_observer && ObserverWantsText()) {
    std::vector<std::size_t> ends;
    ends.reserve(levels);
    handle->text = KeyText(key->hive, path, &ends);
    for (std::size_t i = firstCreated; i < levels; ++i) {
      Tell(RegistryChange::Kind::kKeyCreated, handle->text.substr(0, ends[i]));
    }
  } else if (created && g_observer) {
    for (std::size_t i = firstCreated; i < levels; ++i) TellUnnamed(RegistryChange::Kind::kKeyCreated);
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  handle->found = at;
  handle->foundIn = serial;
  *result = handle;
  return ERROR_SUCCESS;
}

long RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* /*reserved*/, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(g_lock);
  Hive* hive = nullptr;
  HiveKey* opened = nullptr;
  if (const long error = OpenedKey(key, KEY_QUERY_VALUE, hive, opened); error != ERROR_SUCCESS) {
    return error;
  }
  const HiveValue* value = Hive::Value(opened, Utf16FromAnsi(valueName ? valueName : ""));
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  return CopyData(AnsiData(*value), data, dataSize);
}

long RegSetValueExA(HKEY key, const char* valueName, std::uint32_t /*reserved*/, std::uint32_t type,
                    const std::uint8_t* data, std::uint32_t dataSize) {
  if (!data && dataSize != 0) return ERROR_INVALID_PARAMETER;
  const std::string_view name = valueName ? valueName : "";
  if (name.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(g_lock);
  if (const long error = CheckHandle(key); error != ERROR_SUCCESS) return error;
  if ((key->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  // The hive's root is no key of its own in the file and takes no values.
  if (key->path.empty()) return ERROR_ACCESS_DENIED;
  std::vector<std::uint8_t> stored = StoredData(type, data, dataSize);
  // A short ASCII name (most are) is widened on the stack.
  char16_t shortName[32];
  std::u16string longName;
  std::u16string_view storedName;
  if (name.size() <= std::size(shortName) &&
      std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::copy(name.begin(), name.end(), shortName);
    storedName = std::u16string_view(shortName, name.size());
  } else {
    longName = Utf16FromAnsi(name);
    storedName = longName;
  }
  bool unchanged = false;
  const auto change = [&](Hive& hive) -> long {
    HiveKey* opened = FindOpened(hive, *key);
    if (!opened) return ERROR_KEY_DELETED;
    unchanged = !hive.SetValue(opened, storedName, type, std::move(stored), HiveClock());
    return ERROR_SUCCESS;
  };
  const long result = ChangeHive(key->hive, change);
  if (result == ERROR_SUCCESS && g_observer && ObserverWantsText()) {
    Tell(RegistryChange::Kind::kValueSet, HandleText(*key), std::string(name), DataText(type, data, dataSize),
         !unchanged);
  } else if (result == ERROR_SUCCESS && g_observer) {
    TellUnnamed(RegistryChange::Kind::kValueSet, !unchanged);
  }
  return result;
}

long RegEnumKeyA(HKEY key, std::uint32_t index, char* name, std::uint32_t nameSize) {
  std::lock_guard guard(g_lock);
  Hive* hive = nullptr;
  HiveKey* opened = nullptr;
  if (const long error = OpenedKey(key, KEY_ENUMERATE_SUB_KEYS, hive, opened); error != ERROR_SUCCESS) {
    return error;
  }
  if (index >= opened->children.size()) return ERROR_NO_MORE_ITEMS;
  if (!name) return ERROR_INVALID_PARAMETER;
  const std::string text = AnsiFromUtf16(opened->children[index]->name);
  if (text.size() + 1 > nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, text.c_str(), text.size() + 1);
  return ERROR_SUCCESS;
}

long RegEnumValueA(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                   std::uint32_t* /*reserved*/, std::uint32_t* type, std::uint8_t* data,
                   std::uint32_t* dataSize) {
  if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(g_lock);
  Hive* hive = nullptr;
  HiveKey* opened = nullptr;
  if (const long error = OpenedKey(key, KEY_QUERY_VALUE, hive, opened); error != ERROR_SUCCESS) {
    return error;
  }
  const std::vector<HiveValue>& values = Hive::Values(opened);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const HiveValue& value = values[index];
  const std::string text = AnsiFromUtf16(value.name);
  if (text.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, text.c_str(), text.size() + 1);
  *nameSize = static_cast<std::uint32_t>(text.size());
  if (type) *type = value.type;
  return CopyData(AnsiData(value), data, dataSize);
}

// Refuses a key that still has subkeys, as Windows NT does: removing a whole
// subtree would take other kits' registrations below a shared key with it.
long RegDeleteKeyA(HKEY key, const char* subKey) {
  std::lock_guard guard(g_lock);
  if (const long error = CheckHandle(key); error != ERROR_SUCCESS) return error;
  std::u16string& names = SubKeyNames();
  if (!AppendSubKey(subKey, names)) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  const auto change = [&](Hive& hive) -> long {
    if (!FindOpened(hive, *key)) return ERROR_KEY_DELETED;
    Resolve(*key, names, 0, hive, path);
    if (path.empty()) return ERROR_ACCESS_DENIED;
    HiveKey* target = Find(hive, path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    if (!target->children.empty()) return ERROR_ACCESS_DENIED;
    hive.DeleteKey(target, HiveClock());
    return ERROR_SUCCESS;
  };
  const long result = ChangeHive(key->hive, change);
  if (result == ERROR_SUCCESS) {
    MarkDeleted(key->hive, path);
    if (g_observer) Tell(RegistryChange::Kind::kKeyDeleted, ObserverWantsText() ? KeyText(key->hive, path) : "");
  }
  return result;
}

long RegDeleteValueA(HKEY key, const char* valueName) {
  std::lock_guard guard(g_lock);
  if (const long error = CheckHandle(key); error != ERROR_SUCCESS) return error;
  if ((key->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  const std::u16string name = Utf16FromAnsi(valueName ? valueName : "");
  const auto change = [&](Hive& hive) -> long {
    HiveKey* opened = FindOpened(hive, *key);
    if (!opened) return ERROR_KEY_DELETED;
    return hive.DeleteValue(opened, name, HiveClock()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  };
  const long result = ChangeHive(key->hive, change);
  if (result == ERROR_SUCCESS && g_observer) {
    if (ObserverWantsText()) {
      Tell(RegistryChange::Kind::kValueDeleted, HandleText(*key), valueName ? valueName : "");
    } else {
      TellUnnamed(RegistryChange::Kind::kValueDeleted);
    }
  }
  return result;
}

long RegCloseKey(HKEY key) {
  std::lock_guard guard(g_lock);
  if (key == &g_machineRoot || key == &g_userRoot) return ERROR_SUCCESS;
  if (!g_handles.IsOpen(key)) return ERROR_INVALID_HANDLE;
  g_handles.Give(key);
  return ERROR_SUCCESS;
}

std::string RegistryLastError() { return LastHiveProblem(); }

void RegistryFlushCache() {
  std::lock_guard guard(g_lock);
  ForgetHives();
}

void SetRegistryChangeObserver(RegistryChangeObserver* observer) {
  std::lock_guard guard(g_lock);
  g_observer = observer;
}

void HoldRegistryWrites(bool hold) {
  std::lock_guard guard(g_lock);
  HoldHiveWrites(hold);
}

std::uint64_t RegistryChangeCount() {
  std::lock_guard guard(g_lock);
  return HiveChangeCount();
}

void BeginRegistryTransaction() {
  std::lock_guard guard(g_lock);
  BeginHiveTransaction();
}

long CommitRegistryChanges() {
  std::lock_guard guard(g_lock);
  return CommitHives();
}

long EndRegistryTransaction() {
  std::lock_guard guard(g_lock);
  return EndHiveTransaction();
}

}  // namespace platform
