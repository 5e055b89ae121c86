#include "platform/registry/hive_store.h"

#include <time.h>

#include <cstring>
#include <memory>
#include <optional>

#include "platform/machine/machine_image.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/wine_server.h"
#include "platform/win_types.h"

namespace platform {
namespace {

struct LoadedHive {
  std::string path;
  bool loaded = false;
  std::optional<HiveFileIdentity> identity;
  Hive hive;
  // Held from the first change of a transaction until its commit.
  std::unique_ptr<HiveFileLock> lock;
  // Changed in memory by the open transaction and not yet written.
  bool pending = false;
  // Why changes the transaction had made were dropped before its commit.
  long lost = 0;
  // The image generation (MachineImage::CurrentGeneration) in which `path`
  // was found to be the current image's hive file.
  std::uint64_t pathCheckedIn = 0;
};

// Never destroyed: freeing a parsed hive key by key at exit costs more than
// parsing it did, and the system takes the memory back anyway. (The array
// stays reachable, so leak checkers do not count it.)
LoadedHive* Hives() {
  static LoadedHive* const hives = new LoadedHive[2];
  return hives;
}
int g_transactionDepth = 0;
bool g_held = false;
bool g_readOnce = false;
std::uint64_t g_changeCount = 0;

LoadedHive& Slot(HiveId id) { return Hives()[id == HiveId::kMachine ? 0 : 1]; }

// The slot of the hive file at `path`, emptied first when it held another
// file (or none yet).
LoadedHive& SlotAt(HiveId id, const std::string& path) {
  LoadedHive& slot = Slot(id);
  if (slot.path != path) {
    slot = LoadedHive{};
    slot.path = path;
  }
  return slot;
}

const char* RelativeTo(HiveId id) {
  return id == HiveId::kMachine ? "\\\\Machine" : "\\\\User\\\\S-1-5-21-0-0-0-1000";
}

std::string HivePath(const MachineImage& image, HiveId id) {
  return id == HiveId::kMachine ? image.SystemHive() : image.UserHive();
}

// Whether `path` is the image's hive file, without making its path (the
// registry's calls ask at every change): the file name first, as it is
// short, then the root.
bool IsHivePath(const std::string& path, const MachineImage& image, HiveId id) {
  const std::string_view name = id == HiveId::kMachine ? "/system.reg" : "/user.reg";
  const std::string& root = image.Root();
  return path.size() == root.size() + name.size() &&
         std::memcmp(path.data() + root.size(), name.data(), name.size()) == 0 &&
         std::memcmp(path.data(), root.data(), root.size()) == 0;
}

// A new user hive takes the machine hive's architecture.
std::string ArchForNewHive(HiveId id) {
  const LoadedHive& machine = Slot(HiveId::kMachine);
  if (id == HiveId::kUser && machine.loaded && !machine.hive.Arch().empty()) return machine.hive.Arch();
  return "win32";
}

void Load(LoadedHive& slot, HiveId id, const std::optional<HiveFileIdentity>& identity) {
  ++g_changeCount;
  slot.identity = identity;
  slot.loaded = true;
  if (!identity) {
    slot.hive = Hive::CreateEmpty(RelativeTo(id), ArchForNewHive(id));
    return;
  }
  std::string_view text;
  std::shared_ptr<const void> owner;
  std::string error;
  if (!MapHiveFile(slot.path, text, owner, error)) {
    slot.hive = Hive::Unreadable(error);
  } else {
    slot.hive = Hive::ParseKept(text, std::move(owner), slot.path);
  }
  if (slot.hive.Damaged()) LastHiveProblem() = slot.hive.Error();
}

// Drops what this process holds of the hive: the next call reads the file.
// Changes of the open transaction that go with it make its commit fail.
void Drop(LoadedHive& slot, long why) {
  ++g_changeCount;
  if (slot.pending && slot.lost == 0) slot.lost = why;
  slot.loaded = false;
  slot.pending = false;
}

// ERROR_SUCCESS when the hive may be written now.
long CheckWritable(const MachineImage& image, LoadedHive& slot) {
  if (slot.hive.Damaged()) {
    LastHiveProblem() = slot.hive.Error() + " (the file is left as it is)";
    return ERROR_BADDB;
  }
  if (const auto pid = RunningWineServer(image.Root())) {
    LastHiveProblem() = slot.path + ": Wine is running for this machine image (wineserver pid " +
                        std::to_string(*pid) + "); stop Wine first: WINEPREFIX=" + image.Root() +
                        " wineserver -k";
    return ERROR_BUSY;
  }
  return ERROR_SUCCESS;
}

// Writes the changed hive to its file; any failure drops the change.
long WriteBack(const MachineImage& image, LoadedHive& slot) {
  if (const long error = CheckWritable(image, slot); error != ERROR_SUCCESS) {
    Drop(slot, error);
    return error;
  }
  // Under the lock nobody replaces the file; a program that rewrote it in
  // place without the lock changed the bytes the hive's text refers to.
  if (IdentifyHiveFile(slot.path) != slot.identity) {
    LastHiveProblem() = slot.path + ": the file was changed meanwhile by a program that did not lock it; "
                                    "the change is not written";
    Drop(slot, ERROR_WRITE_FAULT);
    return ERROR_WRITE_FAULT;
  }
  std::string writeError;
  std::vector<std::string_view> pieces;
  slot.hive.RenderPieces(pieces);
  if (!ReplaceHiveFile(slot.path, pieces, writeError)) {
    LastHiveProblem() = writeError;
    Drop(slot, ERROR_WRITE_FAULT);
    return ERROR_WRITE_FAULT;
  }
  slot.hive.MarkSaved();
  slot.pending = false;
  slot.identity = IdentifyHiveFile(slot.path);
  return ERROR_SUCCESS;
}

bool TakeLock(LoadedHive& slot, const std::string& path) {
  if (slot.lock) return true;
  auto lock = std::make_unique<HiveFileLock>(path);
  if (!lock->Held()) {
    LastHiveProblem() = lock->Error();
    return false;
  }
  slot.lock = std::move(lock);
  return true;
}

// A transaction keeps the lock of each hive it changes until it commits.
// Locks are always taken machine hive first, so that two processes that
// change both hives cannot wait for each other.
bool HoldTransactionLocks(const MachineImage& image, HiveId id) {
  if (Slot(id).lock) return true;  // since the transaction's first change of this hive
  // The slot is made the file's before its lock goes into it: making it the
  // file's later would empty it, lock and all, and the run would change
  // the hive without holding the lock.
  const std::string machinePath = HivePath(image, HiveId::kMachine);
  if (id == HiveId::kUser && !Slot(HiveId::kUser).lock &&
      !TakeLock(SlotAt(HiveId::kMachine, machinePath), machinePath)) {
    return false;
  }
  const std::string path = HivePath(image, id);
  return TakeLock(SlotAt(id, path), path);
}

void ReleaseLocks() {
  for (int i = 0; i < 2; ++i) Hives()[i].lock.reset();
}

}  // namespace

std::string& LastHiveProblem() {
  thread_local std::string problem;
  return problem;
}

std::uint64_t HiveClock() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return 116444736000000000ULL + static_cast<std::uint64_t>(now.tv_sec) * 10000000ULL +
         static_cast<std::uint64_t>(now.tv_nsec) / 100;
}

void ReadHivesOnce(bool once) { g_readOnce = once; }

namespace {

// The current image and its generation, asked for again only when the
// generation moved (the registry's calls ask at every change).
struct KnownImage {
  std::uint64_t generation = 0;
  const MachineImage* image = nullptr;
};
KnownImage g_knownImage;

KnownImage CurrentImage() {
  const std::uint64_t generation = MachineImage::CurrentGeneration();
  if (generation != g_knownImage.generation) g_knownImage = {generation, MachineImage::Current()};
  return g_knownImage;
}

// Whether the slot's file is the hive file of the image, looked at once per
// image generation.
bool IsCurrentHivePath(LoadedHive& slot, const KnownImage& image, HiveId id) {
  if (slot.pathCheckedIn == image.generation) return true;
  if (!IsHivePath(slot.path, *image.image, id)) return false;
  slot.pathCheckedIn = image.generation;
  return true;
}

// The hive of the current image, checked against its file unless it may be
// taken as read.
Hive* LoadedOrRead(const KnownImage& known, HiveId id, long& error, bool checkFile) {
  const MachineImage* image = known.image;
  if (!image) {
    error = ERROR_FILE_NOT_FOUND;
    return nullptr;
  }
  LoadedHive& slot = Slot(id);
  error = ERROR_SUCCESS;
  // Changes not yet written are the hive as this process sees it; the lock
  // keeps other writers out meanwhile.
  if (slot.pending && IsCurrentHivePath(slot, known, id)) return &slot.hive;
  if (slot.loaded && !checkFile && IsCurrentHivePath(slot, known, id)) return &slot.hive;
  const std::string path = HivePath(*image, id);
  SlotAt(id, path);
  const auto identity = IdentifyHiveFile(path);
  if (!slot.loaded || identity != slot.identity) Load(slot, id, identity);
  return &slot.hive;
}

}  // namespace

Hive* CurrentHive(HiveId id, long& error) {
  return LoadedOrRead(CurrentImage(), id, error, !g_readOnce);
}

namespace {

// Changed in memory and left there: no lock, no write, nothing pending.
long ChangeHeldHive(const KnownImage& image, HiveId id, HiveChange change) {
  long error = ERROR_SUCCESS;
  Hive* hive = LoadedOrRead(image, id, error, !g_readOnce);
  return hive ? change(*hive) : error;
}

}  // namespace

long ChangeHive(HiveId id, HiveChange change) {
  const KnownImage known = CurrentImage();
  const MachineImage* image = known.image;
  if (!image) return ERROR_FILE_NOT_FOUND;
  if (g_held) return ChangeHeldHive(known, id, change);
  const bool inTransaction = g_transactionDepth > 0;
  std::optional<HiveFileLock> ownLock;
  if (inTransaction) {
    if (!HoldTransactionLocks(*image, id)) return ERROR_ACCESS_DENIED;
  } else {
    ownLock.emplace(HivePath(*image, id));
    if (!ownLock->Held()) {
      LastHiveProblem() = ownLock->Error();
      return ERROR_ACCESS_DENIED;
    }
  }
  long error = ERROR_SUCCESS;
  Hive* hive = LoadedOrRead(known, id, error, true);
  if (!hive) return error;
  const long result = change(*hive);
  ++g_changeCount;
  if (result != ERROR_SUCCESS || !hive->Modified()) return result;
  LoadedHive& slot = Slot(id);
  if (!inTransaction) return WriteBack(*image, slot);
  // The change is kept for the commit. What would stop the write is told by
  // the first change of the hive, as a write-through call would tell it;
  // Wine starting later is met by the commit (looking for it at every change
  // would cost more than the change).
  if (!slot.pending) {
    if (const long refused = CheckWritable(*image, slot); refused != ERROR_SUCCESS) {
      Drop(slot, refused);
      return refused;
    }
  }
  slot.pending = true;
  return ERROR_SUCCESS;
}

void BeginHiveTransaction() { ++g_transactionDepth; }

long CommitHives() {
  long result = ERROR_SUCCESS;
  const MachineImage* image = MachineImage::Current();
  for (int i = 0; i < 2; ++i) {
    LoadedHive& slot = Hives()[i];
    long error = ERROR_SUCCESS;
    if (slot.pending && image) error = WriteBack(*image, slot);
    if (slot.pending && !image) Drop(slot, ERROR_FILE_NOT_FOUND);
    if (slot.lost != 0) error = slot.lost;
    slot.lost = 0;
    if (result == ERROR_SUCCESS) result = error;
  }
  ReleaseLocks();
  return result;
}

long EndHiveTransaction() {
  if (g_transactionDepth == 0) return ERROR_SUCCESS;
  return --g_transactionDepth == 0 ? CommitHives() : ERROR_SUCCESS;
}

void HoldHiveWrites(bool hold) {
  if (g_held && !hold) {
    for (int i = 0; i < 2; ++i) Hives()[i] = LoadedHive{};
  }
  g_held = hold;
}

std::uint64_t HiveChangeCount() { return g_changeCount; }

void ForgetHives() {
  CommitHives();
  ++g_changeCount;
  for (int i = 0; i < 2; ++i) Hives()[i] = LoadedHive{};
}

}  // namespace platform
