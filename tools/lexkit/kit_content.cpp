#include "tools/lexkit/kit_content.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/files/host/byte_stream.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_names.h"
#include "tools/lexkit/sha256.h"

namespace lexkit {
namespace {

class FileSource : public platform::ByteSource {
 public:
  explicit FileSource(std::istream& in) : in_(in) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override {
    in_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
    return in_.bad() ? -1 : static_cast<long>(in_.gcount());
  }

 private:
  std::istream& in_;
};

// An installed file while the walk builds it.
struct Building {
  Sha256 sha;
  std::uint64_t size = 0;
  std::size_t parts = 0;
  std::string destination;  // UTF-8, as the entry that created it spells it
};

class DigestSink : public platform::ByteSink {
 public:
  explicit DigestSink(Building& file) : file_(file) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    file_.sha.Add(data, size);
    file_.size += size;
    return true;
  }

 private:
  Building& file_;
};

// Feeds the stored file into `file`: expanded when `expand` and it is
// SZDD-compressed, as it is otherwise. A negative LZ code on failure.
long Feed(const std::filesystem::path& path, bool expand, Building& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  std::uint8_t header[platform::kSzddHeaderSize] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const bool compressed = platform::HasSzddSignature(header, static_cast<std::size_t>(in.gcount()));
  in.clear();
  in.seekg(0);
  FileSource source(in);
  DigestSink sink(file);
  if (expand && compressed) return platform::ExpandSzdd(source, sink);
  std::uint8_t buffer[65536];
  long total = 0;
  for (long got; (got = source.Read(buffer, sizeof buffer)) > 0; total += got) {
    sink.Write(buffer, static_cast<std::size_t>(got));
  }
  return in.bad() ? -1 : total;
}

std::optional<std::filesystem::path> DiskFolderOf(const std::filesystem::path& kitFolder, std::size_t diskCount,
                                                  std::size_t disk) {
  if (diskCount <= 1) return kitFolder;
  const std::string folderName = platform::AnsiFromUtf8(kitFolder.filename().string());
  const std::filesystem::path root =
      platform::AnsiEqualNoCase(folderName, "DISK1") ? kitFolder.parent_path() : kitFolder;
  return FindNoCase(root, "DISK" + std::to_string(disk));
}

}  // namespace

bool ReadInstalledFiles(const std::filesystem::path& kitFile, std::vector<InstalledFile>& files,
                        std::vector<std::string>& problems, std::string& error) {
  files.clear();
  CSetupKit kit;
  if (!kit.Load(kitFile.string())) {
    error = kitFile.string() + ": not a readable kit file";
    return false;
  }
  const CSetupFileArray& entries = kit.GetFiles();
  std::map<std::string, Building> building;
  std::vector<std::string> order;  // installed paths, upper-cased, by first creation
  std::set<std::size_t> visited;
  for (std::size_t disk = 1; disk <= kit.GetDiskCount(); ++disk) {
    const std::optional<std::filesystem::path> folder = DiskFolderOf(kitFile.parent_path(), kit.GetDiskCount(), disk);
    for (const CSetupPackage& package : kit.GetPackages()) {
      for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
        const std::size_t index = package.GetFileIndex(i);
        if (index >= entries.size() || entries[index].GetDisk() != disk || !visited.insert(index).second) continue;
        const CSetupFile& entry = entries[index];
        const std::string installed = DestinationWithName(entry.GetDestination(), entry.GetName());
        const std::string key = platform::AnsiToUpper(installed);
        const std::string extension = PathExtension(entry.GetName());
        const bool appended = IsContinuationExtension(extension) && extension != PathExtension(installed);
        const std::optional<std::filesystem::path> stored =
            folder ? FindNoCase(*folder, entry.GetName()) : std::nullopt;
        const std::string what = "\"" + platform::Utf8FromAnsi(entry.GetName()) + "\" (disk " +
                                 std::to_string(disk) + ")";
        if (!stored) {
          problems.push_back(what + ": missing, so " + platform::Utf8FromAnsi(installed) + " is not checked");
          continue;
        }
        if (!appended || building.count(key) == 0) {
          if (building.count(key) == 0) order.push_back(key);
          building[key] = Building{};
        }
        Building& file = building[key];
        ++file.parts;
        if (const long result = Feed(*stored, !appended, file); result < 0) {
          problems.push_back(what + ": cannot be read or expanded (LZ error " + std::to_string(result) + ")");
        }
        if (file.destination.empty()) file.destination = platform::Utf8FromAnsi(installed);
      }
    }
  }
  for (const std::string& key : order) {
    Building& file = building[key];
    files.push_back(InstalledFile{file.destination, file.size, file.sha.HexDigest(), file.parts});
  }
  return true;
}

}  // namespace lexkit
