/*
 * Reads a kit file and checks its file entries against the files stored on the kit's disks.
 * CheckEntry takes one entry, has DiskFolders find the folder of its disk, and has Examine work
 * out how many bytes the stored file gives, expanding a compressed one into a sink that just
 * counts. CheckContinuations then works from the kit data alone, to see whether an appended part
 * has a file to be appended to. VerifyKitMedium loads the kit, runs these checks in turn, adds the
 * confinement problems last, and gathers the messages in one report.
 */
#include "tools/lexkit/kit_verify.h"

#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "platform/files/host/byte_stream.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"
#include "platform/text/ansi.h"
#include "setup/engine/kit_confinement.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_confinement_report.h"
#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_medium_open.h"
#include "tools/lexkit/kit_names.h"
#include "tools/lexkit/kit_plan.h"

namespace lexkit {
namespace {

class StreamSource : public platform::ByteSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override {
    in_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
    // A short read at the end of the file sets failbit, which is no error here: gcount still tells
    // how many bytes came, and gives 0 on the next call. Only badbit makes the read fail.
    if (in_.bad()) {
      return -1;
    }
    return static_cast<long>(in_.gcount());
  }

 private:
  std::istream& in_;
};

// Counts what the expander produces instead of keeping it.
class CountingSink : public platform::ByteSink {
 public:
  bool Write(const std::uint8_t*, std::size_t size) override {
    count_ += size;
    return true;
  }

 private:
  std::uint64_t count_ = 0;
};

struct StoredFile {
  bool compressed = false;
  long long bytes = -1;  // what it gives when installed; negative: LZ error code
};

// Gives no value when the file cannot be opened. Otherwise the length is the file's own, or for an
// SZDD file the result of a trial expansion, so damage shows up as a negative length.
std::optional<StoredFile> Examine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::uint8_t header[platform::kSzddHeaderSize] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  StoredFile stored;
  stored.compressed = platform::HasSzddSignature(header, static_cast<std::size_t>(in.gcount()));
  if (!stored.compressed) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    stored.bytes = failure ? -1 : static_cast<long long>(size);
    return stored;
  }
  // The read above leaves failbit set when the file is shorter than the header, and seekg does not
  // move a failed stream. The expander must start at the first byte, header included.
  in.clear();
  in.seekg(0);
  StreamSource source(in);
  CountingSink sink;
  stored.bytes = platform::ExpandSzdd(source, sink);
  return stored;
}

std::string Describe(std::size_t index, const CSetupFile& file) {
  return "files[" + std::to_string(index) + "] \"" + platform::Utf8FromAnsi(file.GetName()) + "\"";
}

// Where a kit's disks are: beside SETUP.KIT for one disk; DISK1 ... DISKn
// below the parent of the DISK1 folder that holds SETUP.KIT otherwise.
class DiskFolders {
 public:
  // With two disks and the kit in out/DISK1, root_ becomes out, and disk 2 is looked for as
  // out/DISK2. If the kit's folder has another name, the DISKn folders are expected inside it.
  DiskFolders(const std::filesystem::path& kitFolder, std::size_t diskCount) : diskCount_(diskCount) {
    const std::string folderName = platform::AnsiFromUtf8(kitFolder.filename().string());
    root_ = (diskCount > 1 && platform::AnsiEqualNoCase(folderName, "DISK1")) ? kitFolder.parent_path()
                                                                              : kitFolder;
    kitFolder_ = kitFolder;
  }
  // Gives no value when the disk's folder is not there. For a kit of one disk the number is
  // ignored, so callers check its range first.
  std::optional<std::filesystem::path> Folder(std::size_t disk) const {
    if (diskCount_ <= 1) {
      return kitFolder_;
    }
    return FindNoCase(root_, "DISK" + std::to_string(disk));
  }

 private:
  std::size_t diskCount_;
  std::filesystem::path root_;
  std::filesystem::path kitFolder_;
};

// Installation visits disk 1 for every package, then disk 2, and so on; a
// continuation needs its file created earlier in that order.
using InstallOrder = std::tuple<std::uint16_t, std::size_t, std::size_t>;

// Maps each file index that a package uses to the place of its first use. Tuples compare from left
// to right, so (1, 1, 0), disk 1 of the second package, comes before (2, 0, 0), disk 2 of the
// first. Files that no package names are absent.
std::map<std::size_t, InstallOrder> FirstUseOfEachFile(const CSetupKit& kit) {
  std::map<std::size_t, InstallOrder> order;
  const CSetupFileArray& files = kit.GetFiles();
  for (std::size_t p = 0; p < kit.GetPackages().size(); ++p) {
    const CSetupPackage& package = kit.GetPackages()[p];
    for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
      const std::size_t index = package.GetFileIndex(i);
      if (index < files.size()) {
        // try_emplace keeps the entry already there. An index has the same disk at each use and
        // packages are walked in order, so the first one met is also the smallest.
        order.try_emplace(index, InstallOrder{files[index].GetDisk(), p, i});
      }
    }
  }
  return order;
}

void CheckContinuations(const CSetupKit& kit, std::vector<std::string>& problems) {
  const CSetupFileArray& files = kit.GetFiles();
  const std::map<std::size_t, InstallOrder> order = FirstUseOfEachFile(kit);
  // Upper case makes two spellings of one destination compare equal when parts are matched to the
  // file they extend.
  auto installedPath = [&](std::size_t i) {
    return platform::AnsiToUpper(DestinationWithName(files[i].GetDestination(), files[i].GetName()));
  };
  for (const auto& [index, when] : order) {
    const std::string extension = PathExtension(files[index].GetName());
    const std::string target = installedPath(index);
    // The extension alone does not make a continuation. SPELL.TA2 installed as SPELL.LEX is
    // appended, but a file whose installed name also ends in .TA2 is a file of its own and is
    // created normally.
    if (!IsContinuationExtension(extension) || extension == PathExtension(target)) {
      continue;
    }
    bool created = false;
    for (const auto& [other, otherWhen] : order) {
      const std::string otherExtension = PathExtension(files[other].GetName());
      // An entry that is itself appended cannot stand in for the first part. The strict comparison
      // of places below also keeps an entry from counting as its own creator.
      const bool creates = !IsContinuationExtension(otherExtension) ||
                           otherExtension == PathExtension(installedPath(other));
      created = created || (creates && otherWhen < when && installedPath(other) == target);
    }
    if (!created) {
      problems.push_back(Describe(index, files[index]) + ": is appended to " +
                         platform::Utf8FromAnsi(DestinationWithName(files[index].GetDestination(),
                                                                    files[index].GetName())) +
                         ", but no entry installed before it creates that file");
    }
  }
}

// Adds at most one problem for an entry, as each failed step ends the check or excludes the later
// ones. The range test comes first because the folder is looked up by disk number.
void CheckEntry(const DiskFolders& disks, std::size_t diskCount, std::size_t index, const CSetupFile& file,
                std::vector<std::string>& problems) {
  const std::string what = Describe(index, file);
  if (file.GetDisk() < 1 || file.GetDisk() > diskCount) {
    problems.push_back(what + ": disk " + std::to_string(file.GetDisk()) + " is not between 1 and " +
                       std::to_string(diskCount));
    return;
  }
  const std::string onDisk = " (disk " + std::to_string(file.GetDisk()) + ")";
  const std::optional<std::filesystem::path> folder = disks.Folder(file.GetDisk());
  if (!folder) {
    problems.push_back(what + onDisk + ": the folder DISK" + std::to_string(file.GetDisk()) + " is missing");
    return;
  }
  // A name or file that leaves the medium, or a named pipe that would block
  // the read, is reported with the confinement problems and not opened.
  if (!SourceNameCheck(file.GetName()).empty()) {
    return;
  }
  const std::optional<std::filesystem::path> path = FindNoCase(*folder, file.GetName());
  if (path && !SourceFileCheck(path->string(), folder->string()).empty()) {
    return;
  }
  // Stays empty both when no file was found and when Examine could not open it; the two share one
  // message.
  std::optional<StoredFile> stored;
  if (path) {
    stored = Examine(*path);
  }
  if (!stored) {
    problems.push_back(what + onDisk + ": missing from " + folder->string());
    return;
  }
  const std::string installed = DestinationWithName(file.GetDestination(), file.GetName());
  const std::string extension = PathExtension(file.GetName());
  const bool appended = IsContinuationExtension(extension) && extension != PathExtension(installed);
  // Tested before the length, because a compressed part could expand to just the expected size and
  // still be wrong: its stored bytes would be appended as they are.
  if (appended && stored->compressed) {
    problems.push_back(what + onDisk + ": is compressed, but a later part of a split file is appended "
                                       "as it is stored");
  } else if (stored->bytes < 0) {
    // Error codes are dealt with before the next branch casts the length to unsigned, where -3
    // would turn into a huge number.
    problems.push_back(what + onDisk + ": cannot be expanded (LZ error " + std::to_string(stored->bytes) + ")");
  } else if (static_cast<unsigned long long>(stored->bytes) != file.GetSize()) {
    problems.push_back(what + onDisk + ": " + (stored->compressed ? "expands to " : "is ") +
                       std::to_string(stored->bytes) + " bytes, the kit expects " +
                       std::to_string(file.GetSize()));
  }
}

}  // namespace

bool VerifyKitMedium(const std::filesystem::path& kitDir, KitVerifyReport& report, std::string& error) {
  report = KitVerifyReport{};
  CSetupKit kit;
  if (!OpenKitMedium(kitDir, kit, report.kitFile, error)) return false;
  const std::size_t diskCount = kit.GetDiskCount();
  if (diskCount == 0) {
    report.problems.push_back("the kit has no disks, so nothing is ever installed");
  }
  const DiskFolders disks(report.kitFile.parent_path(), diskCount);
  const CSetupFileArray& files = kit.GetFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    CheckEntry(disks, diskCount, i, files[i], report.problems);
    ++report.entriesChecked;
  }
  CheckContinuations(kit, report.problems);
  // Finds a stored file for the confinement check. It repeats the tests of CheckEntry because it
  // can be asked about entries that failed there, and it answers false without a message. It
  // refers to local variables, so it must not outlive this call.
  const StoredFileLookup lookup = [&](const CSetupFile& file, std::filesystem::path& stored,
                                      std::filesystem::path& folder) {
    if (file.GetDisk() < 1 || file.GetDisk() > diskCount || !SourceNameCheck(file.GetName()).empty()) {
      return false;
    }
    const std::optional<std::filesystem::path> diskFolder = disks.Folder(file.GetDisk());
    const std::optional<std::filesystem::path> found =
        diskFolder ? FindNoCase(*diskFolder, file.GetName()) : std::nullopt;
    if (!found) {
      return false;
    }
    // Both results are set only once the file is found, so on false the caller's paths are
    // untouched.
    stored = *found;
    folder = *diskFolder;
    return true;
  };
  for (std::string& problem : KitConfinementProblems(kit, lookup)) {
    report.problems.push_back(std::move(problem));
  }
  return true;
}

}  // namespace lexkit
