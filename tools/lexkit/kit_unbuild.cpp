/*
 * Turns a built kit back into a JSON manifest and payload files. UnbuildKit opens the medium and
 * gives it to an Unbuilder, whose Build walks the packages in order: Package makes the file items,
 * Find writes each payload on first meeting it, and ChooseNames then settles the manifest names.
 * The map of stored files lasts for the whole kit, while three vectors run parallel to the current
 * package's file items and are cleared after it. Payloads are written during the walk and kit.json
 * at the end, so a failure can leave payloads without a manifest.
 */
#include "tools/lexkit/kit_unbuild.h"

#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/lz/host_file.h"
#include "platform/lz/lz_error.h"
#include "platform/lz/szdd_header.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_medium_open.h"
#include "tools/lexkit/kit_names.h"
#include "tools/lexkit/kit_plan.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Kit strings are ANSI, while the JSON library throws on dumping text that is not valid UTF-8, so
// kit text goes through here on its way into the manifest.
std::string Utf8(std::string_view ansi) { return platform::Utf8FromAnsi(ansi); }

// With one disk, everything lies beside the kit file. With more, the other disks are looked for
// beside a kit folder named DISK1, otherwise below the kit folder: a kit in OUT/DISK1 finds disk 2
// in OUT/DISK2. The result is empty when no such folder is found.
std::optional<fs::path> DiskFolderOf(const fs::path& kitFolder, std::size_t diskCount, std::size_t disk) {
  if (diskCount <= 1) return kitFolder;
  const std::string folderName = platform::AnsiFromUtf8(kitFolder.filename().string());
  const fs::path root = platform::AnsiEqualNoCase(folderName, "DISK1") ? kitFolder.parent_path() : kitFolder;
  return FindNoCase(root, "DISK" + std::to_string(disk));
}

// The file name a destination pattern ends with, after its last backslash
// and its last macro ("%TOOLDIR%ESSPELL.DLL" -> ESSPELL.DLL).
std::string InstalledName(std::string_view destination) {
  std::string_view name = LastComponent(destination);
  // A destination that ends with its macro, such as %TOOLDIR%, gives an empty name.
  if (const std::size_t macro = name.rfind('%'); macro != std::string_view::npos) name = name.substr(macro + 1);
  return std::string(name);
}

// Keeps the trailing backslash, so that a file name can be appended directly: SUB\A.LE_ gives
// SUB\, and a bare name gives an empty string.
std::string FolderPart(std::string_view name) { return std::string(name.substr(0, name.size() - LastComponent(name).size())); }

// A stored file as the walk meets it.
struct Stored {
  fs::path host;            // on the medium
  // Decided by the file's header, not by an underscore in its name.
  bool compressed = false;
  char lastNameChar = 0;    // recorded in the SZDD header
  std::string payload;      // relative to the manifest, once written
};

// Meant for one Build per object, since the counters and flags are not reset. It holds a reference
// to the kit, which must outlive it.
class Unbuilder {
 public:
  Unbuilder(const CSetupKit& kit, const fs::path& kitFolder, const fs::path& outDir)
      : kit_(kit), kitFolder_(kitFolder), outDir_(outDir) {}

  // Returns false so that a caller can record the fault and leave in one statement. Unless told
  // otherwise it blames the kit, not the output folder.
  bool Fail(const std::string& message, bool outputFault = false) {
    error_ = message;
    outputFault_ = outputFault;
    return false;
  }
  bool outputFault() const { return outputFault_; }
  const std::string& error() const { return error_; }
  bool compressed() const { return anyCompressed_; }
  std::size_t files() const { return written_; }

  bool Build(json& manifest) {
    manifest["name"] = Utf8(kit_.GetKitName());
    manifest["value"] = kit_.GetKitValue();
    json disks = json::array();
    for (const CSetupDisk& disk : kit_.GetDisks()) disks.push_back(Utf8(disk.GetName()));
    manifest["disks"] = disks;
    json packages = json::array();
    for (const CSetupPackage& package : kit_.GetPackages()) {
      json item;
      if (!Package(package, item)) return false;
      packages.push_back(std::move(item));
    }
    manifest["packages"] = packages;
    // Checked after the walk because the two kinds may sit in different packages. Continuations
    // are not counted, as a compressed build stores them plain: X.TA_ beside X.TA2 is no mixture.
    if (anyCompressed_ && anyPlain_) {
      return Fail("the kit holds compressed and plain files side by side, which one lexkit build does not make");
    }
    return true;
  }

 private:
  bool Package(const CSetupPackage& package, json& item) {
    item["name"] = Utf8(package.GetName());
    const CSetupFileArray& entries = kit_.GetFiles();
    json files = json::array();
    // The upper-case destination of the last file item, against which a later part is matched.
    std::string lastInstalled;
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      const std::size_t index = package.GetFileIndex(i);
      // The index comes from the kit file, so it is checked before it is used on the file list.
      if (index >= entries.size()) return Fail("a package names file " + std::to_string(index) + ", which the kit lacks");
      const CSetupFile& entry = entries[index];
      const std::string installed = DestinationWithName(entry.GetDestination(), entry.GetName());
      const std::string extension = PathExtension(entry.GetName());
      // A part extension alone does not decide. MSSPES.TA2 installed as MSSPES.LEX is a
      // continuation, but a file that also installs with the extension .TA2 is a whole file.
      const bool continuation = IsContinuationExtension(extension) && extension != PathExtension(installed);
      Stored* stored = Find(entry);
      if (stored == nullptr) return false;
      json part{{"source", stored->payload}, {"disk", entry.GetDisk()}};
      if (continuation) {
        // A later part must follow its file within the same package and share its destination,
        // whatever the case. lastInstalled is not changed by a continuation, so a third part is
        // matched the same way as the second.
        if (files.empty() || lastInstalled != platform::AnsiToUpper(installed)) {
          return Fail("\"" + Utf8(entry.GetName()) + "\" is a later part of a split file without the part before it");
        }
        json& file = files.back();
        // The item was written as a whole file. Its first continuation moves "source" and "disk"
        // into parts[0] before the new part is added, so an item has either "parts" or a source of
        // its own, not both.
        if (!file.contains("parts")) {
          file["parts"] = json::array({{{"source", file["source"]}, {"disk", file["disk"]}}});
          file.erase("source");
          file.erase("disk");
        }
        file["parts"].push_back(part);
        // Keeps the stored names in part order; ChooseNames compares the complete list.
        parts_.back().push_back(entry.GetName());
        continue;
      }
      (stored->compressed ? anyCompressed_ : anyPlain_) = true;
      json file;
      // Set now to hold its place, because ordered_json writes keys in the order they were
      // inserted.
      file["name"] = "";  // chosen once the file's parts are known
      file["destination"] = Utf8(entry.GetDestination());
      file["source"] = part["source"];
      file["disk"] = part["disk"];
      if (entry.GetAux() != 0) file["aux"] = entry.GetAux();
      files.push_back(std::move(file));
      // The three vectors grow together with files, so one index serves all four.
      parts_.push_back({entry.GetName()});
      compressedOf_.push_back(stored->compressed);
      lastCharOf_.push_back(stored->lastNameChar);
      lastInstalled = platform::AnsiToUpper(installed);
    }
    // Has to wait for the end of the loop, since the number of parts affects the names a build
    // would give.
    if (!ChooseNames(files)) return false;
    if (!files.empty()) item["files"] = files;
    json keys = json::array();
    package.ForEachWordKey(
        [&keys](CSetupWordKey& key, void*) {
          keys.push_back({{"key", Utf8(key.GetKey())}, {"engine", Utf8(key.GetEngine())},
                          {"dictionary", Utf8(key.GetDictionary())}});
          return 1;
        },
        nullptr);
    if (!keys.empty()) item["wordKeys"] = keys;
    // The next package's items count from zero again. stored_ is kept, so a payload shared between
    // packages is written once.
    parts_.clear();
    compressedOf_.clear();
    lastCharOf_.clear();
    return true;
  }

  // The entry names a build gives a file of manifest name `name`.
  static std::vector<std::string> StoredNamesOf(const std::string& name, std::size_t parts, bool compressed) {
    std::vector<std::string> names;
    for (std::size_t p = 0; p < parts; ++p) {
      // X.LEX in two parts with compression gives X.TA_ and X.TA2.
      std::string stored = parts > 1 ? SplitPartName(name, static_cast<int>(p) + 1) : name;
      if (p == 0 && compressed) {
        // Only the last component is renamed and the folder is put back in front: SUB\A.LEX
        // becomes SUB\A.LE_.
        stored = FolderPart(stored) + platform::CompressedFileName(std::string(LastComponent(stored)));
      }
      names.push_back(std::move(stored));
    }
    return names;
  }

  // Each file's manifest name: one from which a build gives exactly the
  // entry names the kit has. The kit keeps the installed name in a spelled
  // out destination, and a compressed file's header its last character.
  bool ChooseNames(json& files) {
    // Works by trial: it lists likely names, runs each through StoredNamesOf and keeps the first
    // that gives back exactly the stored names.
    for (std::size_t f = 0; f < files.size(); ++f) {
      const std::vector<std::string>& stored = parts_[f];
      // Back to ANSI, as the stored names it is compared with are ANSI.
      const std::string destination = platform::AnsiFromUtf8(files[f]["destination"].get<std::string>());
      const std::string folder = FolderPart(stored.front());
      // A plain whole file keeps its own name; a compressed or split one is
      // best named as it installs.
      std::vector<std::string> candidates{stored.front(), folder + InstalledName(destination)};
      if (stored.size() > 1 || compressedOf_[f]) std::swap(candidates[0], candidates[1]);
      std::string base(LastComponent(stored.front()));
      // These come last, for a compressed file whose destination does not give the name. With base
      // A.LE_ and a recorded X, they try A.LE and then A.LEX.
      if (compressedOf_[f] && lastCharOf_[f] != 0 && !base.empty()) {
        const char last = platform::AnsiToUpper(std::string(1, lastCharOf_[f]))[0];
        // A base that ends in a dot and underscore may come from a name without extension, so
        // README._ also tries README.
        if (base.size() >= 2 && base.compare(base.size() - 2, 2, "._") == 0) {
          candidates.push_back(folder + base.substr(0, base.size() - 2));
        }
        candidates.push_back(folder + base.substr(0, base.size() - 1));
        candidates.push_back(folder + base.substr(0, base.size() - 1) + last);
      }
      bool chosen = false;
      for (const std::string& name : candidates) {
        // The comparison is exact, case included, as the rebuilt entries must carry the same
        // names.
        if (!name.empty() && name.back() != '%' && StoredNamesOf(name, stored.size(), compressedOf_[f]) == stored) {
          files[f]["name"] = Utf8(name);
          chosen = true;
          break;
        }
      }
      if (!chosen) {
        return Fail("\"" + Utf8(stored.front()) + "\" is stored under a name lexkit build does not give a file");
      }
    }
    return true;
  }

  // Returns the stored file for an entry, writing its payload on the first request. Null means
  // that the fault has been recorded through Fail, so callers just leave.
  Stored* Find(const CSetupFile& entry) {
    // The name is upper-cased so that entries differing only in case share one payload. The disk
    // belongs to the key because two disks may hold files of the same name.
    const auto key = std::make_pair(entry.GetDisk(), platform::AnsiToUpper(entry.GetName()));
    // Pointers into a std::map stay valid when more elements are added, so the result can be used
    // after later calls.
    if (auto known = stored_.find(key); known != stored_.end()) return &known->second;
    const std::optional<fs::path> folder = DiskFolderOf(kitFolder_, kit_.GetDiskCount(), entry.GetDisk());
    // A missing disk folder leaves host empty too, and is reported as the missing file.
    const std::optional<fs::path> host = folder ? FindNoCase(*folder, entry.GetName()) : std::nullopt;
    if (!host) {
      Fail("\"" + Utf8(entry.GetName()) + "\" (disk " + std::to_string(entry.GetDisk()) + ") is missing");
      return nullptr;
    }
    Stored stored;
    stored.host = *host;
    std::uint8_t header[platform::kSzddHeaderSize] = {};
    std::ifstream in(*host, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    platform::SzddHeader decoded;
    // A file counts as compressed only if the signature matches and the header parses; otherwise
    // it is copied as it is. decoded is read below only in the first case.
    stored.compressed = platform::HasSzddSignature(header, static_cast<std::size_t>(in.gcount())) &&
                        platform::ParseSzddHeader(header, sizeof header, decoded);
    stored.lastNameChar = stored.compressed ? static_cast<char>(decoded.lastNameChar) : 0;
    // The build records the last character of the payload's name.
    std::string base = Utf8(LastComponent(entry.GetName()));
    // A stored A.LE_ with a recorded X becomes the payload A.LE_.X, whose last character is again
    // X when the build compresses it.
    if (stored.compressed && stored.lastNameChar != 0) base += std::string(".") + stored.lastNameChar;
    const std::string relative = "payload/DISK" + std::to_string(entry.GetDisk()) + "/" + Utf8(FolderPart(entry.GetName()));
    std::string folderPart = relative;
    // The folder part of a stored name uses backslashes, while the manifest and the host path use
    // forward slashes.
    for (char& c : folderPart) {
      if (c == '\\') c = '/';
    }
    stored.payload = folderPart + base;
    const fs::path target = outDir_ / stored.payload;
    std::error_code failure;
    fs::create_directories(target.parent_path(), failure);
    // The copy is mapped to 0 or -1 so that one test for a negative result serves both ways.
    const long result = stored.compressed ? platform::ExpandFile(host->string(), target.string())
                                          : (fs::copy_file(*host, target, fs::copy_options::overwrite_existing, failure) ? 0 : -1);
    if (result < 0 || failure) {
      // The two LZ codes for a bad output handle and a failed write point to the output folder;
      // other expansion errors leave the blame on the kit.
      const bool outputFault = result == platform::LZERROR_BADOUTHANDLE || result == platform::LZERROR_WRITE ||
                               (!stored.compressed && failure);
      Fail(host->string() + ": cannot be " + (stored.compressed ? "expanded" : "copied") + " into " + target.string(),
           outputFault);
      return nullptr;
    }
    ++written_;
    // Entered in the map only after the payload is written, so a failed file is not taken for a
    // finished one.
    return &stored_.emplace(key, std::move(stored)).first->second;
  }

  const CSetupKit& kit_;
  fs::path kitFolder_;
  fs::path outDir_;
  // Keyed by disk number and upper-case stored name.
  std::map<std::pair<std::uint16_t, std::string>, Stored> stored_;
  std::vector<std::vector<std::string>> parts_;  // per file of the current package: its stored names
  std::vector<bool> compressedOf_;
  std::vector<char> lastCharOf_;
  bool anyCompressed_ = false;
  bool anyPlain_ = false;
  bool outputFault_ = false;
  std::size_t written_ = 0;
  std::string error_;
};

}  // namespace

bool UnbuildKit(const fs::path& kitDir, const fs::path& outDir, UnbuiltKit& result, std::string& error) {
  // Clears what an earlier call may have left, so outputFault is false unless this call sets it.
  result = UnbuiltKit{};
  CSetupKit kit;
  fs::path kitFile;
  if (!OpenKitMedium(kitDir, kit, kitFile, error)) return false;
  // Stored files are looked up from the folder that holds the kit file found by OpenKitMedium,
  // which need not be kitDir itself.
  Unbuilder unbuilder(kit, kitFile.parent_path(), outDir);
  json manifest;
  if (!unbuilder.Build(manifest)) {
    result.outputFault = unbuilder.outputFault();
    // The walk's messages do not say which kit they concern, so the path is put in front here.
    error = kitFile.string() + ": " + unbuilder.error();
    return false;
  }
  // Filled in before kit.json is written, so these fields are set even if that write fails.
  result.manifest = outDir / "kit.json";
  result.compressed = unbuilder.compressed();
  result.files = unbuilder.files();
  std::ofstream out(result.manifest, std::ios::binary | std::ios::trunc);
  out << manifest.dump(2) << "\n";
  // Flushed explicitly because the stream's destructor would not report a failed write.
  if (!out.flush()) {
    result.outputFault = true;
    error = result.manifest.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace lexkit
