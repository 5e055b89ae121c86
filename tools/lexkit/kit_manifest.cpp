/*
 * Turns the JSON text of a kit manifest into a KitManifest, or into one line saying what is wrong
 * and where. Control runs top down, from the root object through disks, packages and files to
 * parts, and stops at the first failed check. A shared Reader carries that first message and the
 * folder payload paths start from. A file given only by name becomes a placeholder with a noted
 * position, filled in once the last package has been read, so that a name may point forward.
 * Payloads are not opened: the manifest is the only file read.
 */
#include "tools/lexkit/kit_manifest.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/text/ansi.h"

namespace lexkit {
namespace {

using nlohmann::json;

// Manifests are small hand-written files; anything nested deeper than this is
// not a manifest, and refusing it keeps the parser's work bounded.
constexpr int kMaxNesting = 32;

// Collects the first error with the location it was found at.
class Reader {
 public:
  Reader(const std::string& displayName, const std::filesystem::path& baseDir)
      : displayName_(displayName), baseDir_(baseDir) {}

  // Returns false in every case, so a check can record its message and leave in one return
  // statement. A later call changes nothing, since error_ is written only while it is empty. An
  // empty where, as for fields of the root object, leaves the location out of the message.
  bool Fail(const std::string& where, const std::string& message) {
    if (error_.empty()) {
      error_ = displayName_ + ": " + (where.empty() ? "" : where + ": ") + message;
    }
    return false;
  }
  const std::string& error() const { return error_; }
  const std::filesystem::path& baseDir() const { return baseDir_; }

 private:
  std::string displayName_;
  std::filesystem::path baseDir_;
  std::string error_;
};

std::string Quoted(std::string_view field) { return "\"" + std::string(field) + "\""; }

// Refuses a field outside known, so that a misspelt optional field is reported instead of quietly
// taking its default. Names are compared with exact case. nlohmann's default object type iterates
// in key order, so of two unknown fields the one that sorts first is named, not the one written
// first.
bool CheckFields(Reader& reader, const json& object, const std::string& where,
                 std::initializer_list<const char*> known) {
  for (const auto& item : object.items()) {
    bool isKnown = false;
    for (const char* name : known) {
      isKnown = isKnown || item.key() == name;
    }
    if (!isKnown) {
      return reader.Fail(where, "unknown field " + Quoted(item.key()));
    }
  }
  return true;
}

// Reads a string field and converts it to Windows-1252; fails when it is
// missing (unless optional), not a string, or holds a character the code page
// lacks.
bool ReadText(Reader& reader, const json& object, const std::string& where, const char* field,
              bool required, std::string& out) {
  auto it = object.find(field);
  if (it == object.end()) {
    // A missing optional field leaves out as the caller set it.
    return required ? reader.Fail(where, Quoted(field) + " is missing") : true;
  }
  if (!it->is_string()) {
    return reader.Fail(where, Quoted(field) + " must be a string");
  }
  const std::string& utf8 = it->get_ref<const std::string&>();
  std::string ansi = platform::AnsiFromUtf8(utf8);
  // Going back to UTF-8 shows whether the conversion lost anything: U+00F1 becomes the byte F1 and
  // returns unchanged, while U+4E2D has no Windows-1252 code and cannot come back as it was.
  if (platform::Utf8FromAnsi(ansi) != utf8) {
    return reader.Fail(where, Quoted(field) + " \"" + utf8 + "\" cannot be written in Windows-1252");
  }
  out = std::move(ansi);
  return true;
}

// Reads an optional whole number from low to high, both included. The fallback is not checked
// against the range, so callers must pass one that lies in it. After a false return out may hold
// the rejected value: 65536 is stored before it is compared with 65535.
bool ReadNumber(Reader& reader, const json& object, const std::string& where, const char* field,
                std::uint64_t low, std::uint64_t high, std::uint64_t fallback, std::uint64_t& out) {
  auto it = object.find(field);
  if (it == object.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_number_integer()) {
    return reader.Fail(where, Quoted(field) + " must be a whole number");
  }
  // The sign is looked at before any conversion: -1 cast to std::uint64_t would be
  // 18446744073709551615, and the message would show that instead of the number in the manifest.
  if (it->is_number_unsigned()) {
    out = it->get<std::uint64_t>();
  } else if (it->get<std::int64_t>() < 0) {
    return reader.Fail(where, Quoted(field) + " " + it->dump() + " is not between " +
                                  std::to_string(low) + " and " + std::to_string(high));
  } else {
    out = static_cast<std::uint64_t>(it->get<std::int64_t>());
  }
  if (out < low || out > high) {
    return reader.Fail(where, Quoted(field) + " " + std::to_string(out) + " is not between " +
                                  std::to_string(low) + " and " + std::to_string(high));
  }
  return true;
}

// The cast matters where char is signed: the Windows-1252 byte F1 would be -15 there, below 0x20,
// and an accented letter would pass for a control character. The backslash is not listed because
// CheckFileName treats it as a separator.
bool IsReservedNameChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

// A file entry's name is read relative to the source folder, so it may name a
// subfolder with backslashes, but it must stay inside that folder.
bool CheckFileName(Reader& reader, const std::string& where, const std::string& name) {
  if (name.empty()) {
    return reader.Fail(where, "\"name\" is empty");
  }
  std::size_t start = 0;
  // The bound is <= so that the empty piece after a trailing backslash is looked at too. For "A\"
  // start goes from 0 to 2, which is the size, and the second pass finds an empty component and
  // fails. For "A\B" start goes 0, 2, 4 and the loop ends.
  while (start <= name.size()) {
    std::size_t end = name.find('\\', start);
    if (end == std::string::npos) {
      end = name.size();
    }
    std::string_view component(name.data() + start, end - start);
    if (component.empty() || component == "." || component == "..") {
      return reader.Fail(where, "\"name\" \"" + platform::Utf8FromAnsi(name) +
                                    "\" must be a file name inside the source folder");
    }
    start = end + 1;
  }
  for (char c : name) {
    if (IsReservedNameChar(c)) {
      return reader.Fail(where, "\"name\" \"" + platform::Utf8FromAnsi(name) +
                                    "\" holds a character Windows does not allow in file names");
    }
  }
  return true;
}

bool ReadPart(Reader& reader, const json& object, const std::string& where, std::uint16_t diskCount,
              ManifestPart& part) {
  std::string source;
  auto it = object.find("source");
  if (it == object.end()) {
    return reader.Fail(where, "\"source\" is missing");
  }
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    return reader.Fail(where, "\"source\" must be a non-empty path");
  }
  // The source stays a host path and skips the Windows-1252 check that installed names get. An
  // absolute source replaces the base folder, as operator/ does for paths.
  part.source = reader.baseDir() / std::filesystem::path(it->get<std::string>());
  std::uint64_t disk = 0;
  if (!ReadNumber(reader, object, where, "disk", 1, diskCount, 1, disk)) {
    return false;
  }
  part.disk = static_cast<std::uint16_t>(disk);
  part.where = where;
  return true;
}

bool ReadParts(Reader& reader, const json& object, const std::string& where, std::uint16_t diskCount,
               ManifestFile& file) {
  const bool hasSource = object.contains("source");
  const bool hasParts = object.contains("parts");
  // Equal flags mean both fields or neither; exactly one of them has to say where the payload
  // comes from.
  if (hasSource == hasParts) {
    return reader.Fail(where, "give either \"source\" (with \"disk\") or \"parts\"");
  }
  if (hasSource) {
    ManifestPart part;
    if (!ReadPart(reader, object, where, diskCount, part)) {
      return false;
    }
    file.parts.push_back(std::move(part));
    return true;
  }
  // ReadFile accepts "disk" as a known field, so without this check one beside "parts" would have
  // no effect and no message.
  if (object.contains("disk")) {
    return reader.Fail(where, "\"disk\" belongs to each of the \"parts\"");
  }
  const json& parts = object.at("parts");
  if (!parts.is_array() || parts.empty() || parts.size() > kMaxFileParts) {
    return reader.Fail(where, "\"parts\" must be a list of 1 to " + std::to_string(kMaxFileParts) +
                                  " parts");
  }
  // Comparing each part with the last accepted one keeps the whole list in disk order. Equal disks
  // are allowed: 1, 1, 2 passes, while 2, 1 fails at the second part.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string partWhere = where + ".parts[" + std::to_string(i) + "]";
    if (!parts[i].is_object()) {
      return reader.Fail(partWhere, "a part must be an object with \"source\" and \"disk\"");
    }
    if (!CheckFields(reader, parts[i], partWhere, {"source", "disk"})) {
      return false;
    }
    ManifestPart part;
    if (!ReadPart(reader, parts[i], partWhere, diskCount, part)) {
      return false;
    }
    // The setup program installs disk by disk, so a later part on an earlier
    // disk would be appended before the part it follows.
    if (!file.parts.empty() && part.disk < file.parts.back().disk) {
      return reader.Fail(partWhere, "\"disk\" " + std::to_string(part.disk) +
                                        " comes before the disk of the part it follows (" +
                                        std::to_string(file.parts.back().disk) + ")");
    }
    file.parts.push_back(std::move(part));
  }
  return true;
}

bool ReadFile(Reader& reader, const json& object, const std::string& where, std::uint16_t diskCount,
              ManifestFile& file) {
  if (!CheckFields(reader, object, where, {"name", "destination", "source", "disk", "aux", "parts"})) {
    return false;
  }
  file.where = where;
  if (!ReadText(reader, object, where, "name", true, file.name) ||
      !CheckFileName(reader, where, file.name) ||
      !ReadText(reader, object, where, "destination", true, file.destination)) {
    return false;
  }
  // Has to come before the backslash test, because back() is undefined on an empty string.
  if (file.destination.empty()) {
    return reader.Fail(where, "\"destination\" is empty");
  }
  // A pattern that ends with a macro gets the file name appended; one that
  // ends with a backslash would name a folder as the file to write.
  if (file.destination.back() == '\\') {
    return reader.Fail(where, "\"destination\" ends with a backslash: end it with a macro such as "
                              "%TOOLDIR% or with the file name");
  }
  std::uint64_t aux = 0;
  if (!ReadNumber(reader, object, where, "aux", 0, std::numeric_limits<std::uint32_t>::max(), 0, aux)) {
    return false;
  }
  file.aux = static_cast<std::uint32_t>(aux);
  return ReadParts(reader, object, where, diskCount, file);
}

// Only "name" may be left out. "engine" and "dictionary" must be present, but nothing here checks
// that they name a file of the kit.
bool ReadWordKey(Reader& reader, const json& object, const std::string& where, ManifestWordKey& key) {
  if (!object.is_object()) {
    return reader.Fail(where, "a word key must be an object with \"key\", \"engine\" and \"dictionary\"");
  }
  if (!CheckFields(reader, object, where, {"name", "key", "engine", "dictionary"}) ||
      !ReadText(reader, object, where, "name", false, key.name) ||
      !ReadText(reader, object, where, "key", true, key.key) ||
      !ReadText(reader, object, where, "engine", true, key.engine) ||
      !ReadText(reader, object, where, "dictionary", true, key.dictionary)) {
    return false;
  }
  // The setup program takes any other hive name for the current user's; in a
  // manifest that is a typing error, not a choice.
  const std::string upper = platform::AnsiToUpper(key.key);
  // The upper-cased copy makes the comparison ignore case, while key.key keeps the manifest's
  // spelling. Something must follow the backslash: "HKEY_CURRENT_USER\" alone is exactly as long
  // as the prefix and fails.
  for (std::string_view hive : {"HKEY_LOCAL_MACHINE\\", "HKEY_CURRENT_USER\\"}) {
    if (upper.starts_with(hive) && upper.size() > hive.size()) {
      return true;
    }
  }
  return reader.Fail(where, "\"key\" \"" + platform::Utf8FromAnsi(key.key) +
                                "\" must start with HKEY_LOCAL_MACHINE\\ or HKEY_CURRENT_USER\\ "
                                "and name a key below it");
}

// A string in a package's file list stands for the file of that name
// described elsewhere in the manifest.
struct FileReference {
  // Indices rather than a pointer, because the package is later moved into the manifest and its
  // file list may still grow. They hold as long as no entry is inserted or removed before
  // ResolveReferences runs.
  std::size_t package = 0;
  std::size_t position = 0;
  std::string name;  // Windows-1252
  std::string where;
};

// packageIndex must be the place this package will take in manifest.packages, since references are
// resolved through it. Both lists may be left out, which gives an empty package.
bool ReadPackage(Reader& reader, const json& object, const std::string& where, std::uint16_t diskCount,
                 std::size_t packageIndex, ManifestPackage& package,
                 std::vector<FileReference>& references) {
  if (!object.is_object()) {
    return reader.Fail(where, "a package must be an object");
  }
  if (!CheckFields(reader, object, where, {"name", "files", "wordKeys"}) ||
      !ReadText(reader, object, where, "name", true, package.name)) {
    return false;
  }
  if (package.name.empty()) {
    return reader.Fail(where, "\"name\" is empty");
  }
  if (auto files = object.find("files"); files != object.end()) {
    if (!files->is_array()) {
      return reader.Fail(where, "\"files\" must be a list");
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
      const std::string fileWhere = where + ".files[" + std::to_string(i) + "]";
      const json& item = (*files)[i];
      ManifestFile file;
      if (item.is_string()) {
        // ReadText looks a field up in an object, so the bare string is wrapped in one. It then
        // gets the same conversion as a described name, and the two can be compared byte for byte.
        json holder = {{"name", item}};
        FileReference reference{packageIndex, package.files.size(), {}, fileWhere};
        if (!ReadText(reader, holder, fileWhere, "name", true, reference.name)) {
          return false;
        }
        // The default-built file is still pushed after this branch, at the index just noted, so
        // later entries keep their places. Its empty parts mark it as unresolved.
        references.push_back(std::move(reference));
      } else if (!item.is_object()) {
        return reader.Fail(fileWhere, "a file must be an object, or the name of a file described "
                                      "in another entry");
      } else if (!ReadFile(reader, item, fileWhere, diskCount, file)) {
        return false;
      }
      package.files.push_back(std::move(file));
    }
  }
  if (auto keys = object.find("wordKeys"); keys != object.end()) {
    if (!keys->is_array()) {
      return reader.Fail(where, "\"wordKeys\" must be a list");
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
      ManifestWordKey key;
      if (!ReadWordKey(reader, (*keys)[i], where + ".wordKeys[" + std::to_string(i) + "]", key)) {
        return false;
      }
      package.wordKeys.push_back(std::move(key));
    }
  }
  return true;
}

// Replaces each placeholder with a full copy of the file it names, searching all packages, the
// reference's own included. It must run after the last package has been read, as a description may
// come later than the name that stands for it.
bool ResolveReferences(Reader& reader, const std::vector<FileReference>& references,
                       KitManifest& manifest) {
  for (const FileReference& reference : references) {
    const ManifestFile* found = nullptr;
    for (const ManifestPackage& package : manifest.packages) {
      for (const ManifestFile& file : package.files) {
        // Skips placeholders still to be filled. One filled earlier does take part, but being a
        // copy it agrees with its original and causes no conflict.
        if (file.parts.empty() || file.name != reference.name) {
          continue;
        }
        // Several descriptions are fine while they agree. If X goes to %TOOLDIR% in one entry and
        // to %WORDDIR% in another, a bare "X" has no single meaning.
        if (found != nullptr && !DescribeSameFile(*found, file)) {
          return reader.Fail(reference.where, "\"" + platform::Utf8FromAnsi(reference.name) +
                                                  "\" is described more than once (" + found->where +
                                                  ", " + file.where + "); describe the file here");
        }
        if (found == nullptr) {
          found = &file;
        }
      }
    }
    if (found == nullptr) {
      return reader.Fail(reference.where, "no file named \"" + platform::Utf8FromAnsi(reference.name) +
                                              "\" is described in the manifest");
    }
    // The copy keeps the where texts of the describing entry, so a message built from them leads
    // to the description and not to the bare name.
    ManifestFile copy = *found;
    manifest.packages[reference.package].files[reference.position] = std::move(copy);
  }
  return true;
}

// Runs on the raw text, before parsing. Brackets inside strings are not counted; a depth of 32
// passes and the 33rd open bracket is refused.
bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) {
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error
// at line 3, column 5: ..."; the tag means nothing to a user.
std::string ParseErrorText(const char* what) {
  std::string text(what);
  const std::size_t tag = text.find("] ");
  if (text.starts_with("[json.exception.") && tag != std::string::npos) {
    text.erase(0, tag + 2);
  }
  return text;
}

}  // namespace

// The order of the parts counts. Sources are compared as normalised text, without touching the
// disk: "a/../x.bin" equals "x.bin", but two paths that meet through a link stay different.
bool DescribeSameFile(const ManifestFile& a, const ManifestFile& b) {
  if (a.name != b.name || a.destination != b.destination || a.aux != b.aux ||
      a.parts.size() != b.parts.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.parts.size(); ++i) {
    if (a.parts[i].disk != b.parts[i].disk ||
        a.parts[i].source.lexically_normal() != b.parts[i].source.lexically_normal()) {
      return false;
    }
  }
  return true;
}

bool ParseKitManifest(std::string_view text, const std::string& displayName,
                      const std::filesystem::path& baseDir, KitManifest& manifest,
                      std::string& error) {
  Reader reader(displayName, baseDir);
  // Drops old contents, so an object can be reused. After a false return it may be partly filled.
  manifest = KitManifest{};
  if (NestsTooDeeply(text)) {
    error = displayName + ": the JSON is nested more than " + std::to_string(kMaxNesting) + " levels deep";
    return false;
  }
  json root;
  try {
    // Comments (// and /* */) are allowed, so a manifest can explain itself.
    root = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception& e) {
    error = displayName + ": " + ParseErrorText(e.what());
    return false;
  }
  if (!root.is_object()) {
    error = displayName + ": the manifest must be a JSON object";
    return false;
  }
  std::uint64_t value = 0;
  std::vector<FileReference> references;
  // The chain stops at the first failure, so a misspelt "pakages" is reported as an unknown field
  // before the missing "packages" is noticed.
  bool ok = CheckFields(reader, root, "", {"name", "value", "disks", "packages"}) &&
            ReadText(reader, root, "", "name", true, manifest.name) &&
            ReadNumber(reader, root, "", "value", 0, 0xFFFF, 0, value);
  manifest.value = static_cast<std::uint16_t>(value);
  if (ok) {
    auto disks = root.find("disks");
    if (disks == root.end()) {
      manifest.disks.push_back("Disk 1");
    } else if (!disks->is_array() || disks->empty() || disks->size() > 0xFFFF) {
      ok = reader.Fail("", "\"disks\" must be a list of 1 to 65535 disk labels");
    } else {
      for (std::size_t i = 0; ok && i < disks->size(); ++i) {
        // Wrapped for ReadText like the bare file names, which is why messages speak of a "label"
        // field that the manifest does not have.
        json holder = {{"label", (*disks)[i]}};
        std::string label;
        ok = ReadText(reader, holder, "disks[" + std::to_string(i) + "]", "label", true, label);
        manifest.disks.push_back(std::move(label));
      }
    }
  }
  if (ok) {
    // Disks are read before packages because each part's disk is checked against this count. The
    // limit of 65535 labels keeps the cast exact.
    const auto diskCount = static_cast<std::uint16_t>(manifest.disks.size());
    auto packages = root.find("packages");
    if (packages == root.end()) {
      ok = reader.Fail("", "\"packages\" is missing");
    } else if (!packages->is_array()) {
      ok = reader.Fail("", "\"packages\" must be a list");
    } else {
      for (std::size_t i = 0; ok && i < packages->size(); ++i) {
        ManifestPackage package;
        // i is also the index that push_back gives the package, which the file references rely on.
        ok = ReadPackage(reader, (*packages)[i], "packages[" + std::to_string(i) + "]", diskCount, i,
                         package, references);
        manifest.packages.push_back(std::move(package));
      }
    }
  }
  ok = ok && ResolveReferences(reader, references, manifest);
  if (!ok) {
    error = reader.error();
  }
  return ok;
}

bool ReadKitManifest(const std::filesystem::path& path, KitManifest& manifest, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path.string() + ": cannot be read";
    return false;
  }
  // For a bare file name parent_path() is empty, so payload paths are then relative to the current
  // folder, where the manifest lies as well.
  return ParseKitManifest(text, path.string(), path.parent_path(), manifest, error);
}

}  // namespace lexkit
