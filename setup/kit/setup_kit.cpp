/*
 * Reads, writes and edits one kit record: name, kit value, packages, files and source disks.
 * Serialize walks the record in either direction; the stream and path functions wrap it, so a load
 * goes from Load through LoadFrom to Serialize, and a save from Save through SaveTo. Loaded file
 * entries first sit in a compact store, and m_bFilesBuilt tells whether m_files has been filled
 * from it. Code that touches m_files must call BuildFileEntries first, while counting works on
 * either form. Packages refer to files by index into that array, so removing a file renumbers
 * them, and both loading and saving check the range.
 */
#include "setup/kit/setup_kit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"
#include "setup/kit/archive.h"

// The order of these calls is the file format, and both directions share it. Nothing is returned:
// a caller learns of a read or write error from archive.Close().
void CSetupKit::Serialize(KitArchive& archive) {
  CSetupAtom::Serialize(archive);
  archive.Word(m_wKitValue);
  SerializeRecords(archive, m_packages, CSetupPackage::kMinimumRecordBytes);
  if (archive.IsLoading()) {
    LoadFileEntries(archive);
  } else {
    // SerializeRecords writes from m_files, so a kit loaded but never queried would otherwise be
    // saved without its files.
    BuildFileEntries();
    SerializeRecords(archive, m_files, CSetupFile::kMinimumRecordBytes);
  }
  SerializeRecords(archive, m_disks, CSetupDisk::kMinimumRecordBytes);
}

// The records go to the compact store (stored_file_entries.h); the file
// array is built from it when first asked for. Read as SerializeRecords
// reads an array: the result is exactly the records of the file.
void CSetupKit::LoadFileEntries(KitArchive& archive) {
  std::size_t count = 0;
  if (!archive.Count(count, CSetupFile::kMinimumRecordBytes)) return;
  StoredFileEntries stored;
  stored.Load(archive, count);
  m_files.clear();
  m_storedFiles = std::move(stored);
  // With no entries there is nothing to build and the array was just cleared, so it already counts
  // as built.
  m_bFilesBuilt.store(m_storedFiles.Size() == 0, std::memory_order_release);
}

// Double-checked: the user-interface thread and the worker may both be the
// first to ask.
void CSetupKit::BuildFileEntries() const {
  // The acquire pairs with the release store at the end: a thread that reads true here also sees
  // the filled array and needs no lock.
  if (m_bFilesBuilt.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(m_filesBuildLock);
  // A thread that waited for the lock finds the work done. Without this second look it would clear
  // and refill an array others are already reading.
  if (m_bFilesBuilt.load(std::memory_order_relaxed)) return;
  m_files.clear();
  m_storedFiles.BuildInto(m_files);
  m_bFilesBuilt.store(true, std::memory_order_release);
}

std::size_t CSetupKit::GetFileEntryCount() const {
  // Edits reach only m_files, so once the array is built the store's size is out of date and must
  // not be used.
  return m_bFilesBuilt.load(std::memory_order_acquire) ? m_files.size() : m_storedFiles.Size();
}

// The kit is read into a fresh kit and taken over only when complete and
// well formed: a failed load leaves no partial content behind, and loading
// over a filled kit cannot add the new word keys to the old ones.
bool CSetupKit::LoadFrom(platform::ByteSource& source) {
  try {
    CSetupKit loaded;
    KitArchive archive(source, KitArchive::kLargestBufferSize);
    loaded.Serialize(archive);
    // The index check has to wait for the whole record, because the packages come before the files
    // they refer to.
    if (!archive.Close() || !loaded.FileIndexesInRange()) return false;
    TakeRecordFrom(loaded);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// A kit naming a file it does not have is refused here as Load refuses it,
// so a saved kit always loads.
bool CSetupKit::SaveTo(platform::ByteSink& sink) {
  // Checked before the archive exists, so a refused kit leaves the sink untouched.
  if (!FileIndexesInRange()) return false;
  try {
    KitArchive archive(sink);
    Serialize(archive);
    return archive.Close();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CSetupKit::Load(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  platform::FdSource file(fd);
  // A folder can be opened for reading too, so the file type is tested before anything is read
  // from it.
  const bool loaded = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && LoadFrom(file);
  ::close(fd);
  if (!loaded) return false;
  m_strPath = path;
  return true;
}

// Written beside the target and renamed over it once complete, so that a
// failed save (a full disk, say) never destroys the kit that was there.
bool CSetupKit::Save(const std::string& path) {
  const std::string target = path.empty() ? m_strPath : path;
  if (target.empty()) return false;
  const bool saved = platform::ReplaceFile(target, [this](int fd) {
    platform::FdSink file(fd);
    // The result travels back through ReplaceFile, so a kit that SaveTo refuses makes the save
    // fail.
    return SaveTo(file);
  });
  if (!saved) return false;
  m_strPath = target;
  return true;
}

void CSetupKit::AppendFiles(const CSetupFileArray& files) {
  // The build must come first, since it clears m_files and would drop entries appended before it.
  BuildFileEntries();
  m_files.insert(m_files.end(), files.begin(), files.end());
}

const std::string& CSetupKit::GetKitName() const { return m_strName; }
void CSetupKit::SetKitName(const std::string& name) { m_strName = name; }
const std::string& CSetupKit::GetPath() const { return m_strPath; }
void CSetupKit::SetPath(const std::string& path) { m_strPath = path; }
std::uint16_t CSetupKit::GetKitValue() const { return m_wKitValue; }
void CSetupKit::SetKitValue(std::uint16_t value) { m_wKitValue = value; }

// The pointer leads into the vector, so adding or removing packages, or loading again, can leave
// it dangling.
CSetupPackage* CSetupKit::GetPackage(std::size_t index) {
  return index < m_packages.size() ? &m_packages[index] : nullptr;
}

bool CSetupKit::SetPackage(std::size_t index, const CSetupPackage& package) {
  if (index >= m_packages.size()) return false;
  m_packages[index].CopyFrom(package);
  return true;
}

std::size_t CSetupKit::AddPackage(const CSetupPackage& package) {
  m_packages.push_back(package);
  return m_packages.size() - 1;
}

bool CSetupKit::RemovePackageAt(std::size_t index) {
  if (index >= m_packages.size()) return false;
  m_packages.erase(m_packages.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

// Changes made through the pointer stay in the kit. It holds until files are appended or removed
// or the kit is loaded again.
CSetupFile* CSetupKit::GetFile(std::size_t index) {
  BuildFileEntries();
  return index < m_files.size() ? &m_files[index] : nullptr;
}

bool CSetupKit::SetFile(std::size_t index, const CSetupFile& file) {
  BuildFileEntries();
  if (index >= m_files.size()) return false;
  m_files[index].CopyFrom(file);
  return true;
}

bool CSetupKit::RemoveFile(std::size_t index) {
  BuildFileEntries();
  if (index >= m_files.size()) return false;
  // In a kit of four files, removing file 2 turns the indexes 1 2 3 2 into 1 2: references to the
  // file go, higher ones drop by one.
  for (CSetupPackage& package : m_packages) package.OnFileRemoved(index);
  m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

std::uint16_t CSetupKit::GetFileCount() const {
  const std::size_t count = GetFileEntryCount();
  // The value stops at the top rather than wrapping: 70000 files give 65535, not 4464.
  return count < 0xFFFF ? static_cast<std::uint16_t>(count) : 0xFFFF;
}

CSetupDisk* CSetupKit::GetDisk(std::size_t index) {
  return index < m_disks.size() ? &m_disks[index] : nullptr;
}

bool CSetupKit::SetDisk(std::size_t index, const CSetupDisk& disk) {
  if (index >= m_disks.size()) return false;
  m_disks[index].CopyFrom(disk);
  return true;
}

std::size_t CSetupKit::AddDiskNamed(const std::string& label) {
  return AddDisk(CSetupDisk(label));
}

std::size_t CSetupKit::AddDisk(const CSetupDisk& disk) {
  m_disks.push_back(disk);
  return m_disks.size() - 1;
}

// Later disks move down one place, but the disk numbers held by the file entries stay as they are.
bool CSetupKit::RemoveDiskAt(std::size_t index) {
  if (index >= m_disks.size()) return false;
  m_disks.erase(m_disks.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

void CSetupKit::RemoveAllDisks() { m_disks.clear(); }

std::size_t CSetupKit::GetDiskCount() const { return m_disks.size(); }

bool CSetupKit::ForEachFile(const ForEachCallback<CSetupFile>& callback,
                            void* callerValue) const {
  return GetFiles().ForEach(callback, callerValue);
}

bool CSetupKit::ForEachPackage(const ForEachCallback<CSetupPackage>& callback,
                               void* callerValue) const {
  return m_packages.ForEach(callback, callerValue);
}

bool CSetupKit::ForEachDisk(const ForEachCallback<CSetupDisk>& callback,
                            void* callerValue) const {
  return m_disks.ForEach(callback, callerValue);
}

bool CSetupKit::SetFileInfo(std::size_t index, std::uint16_t disk, std::uint32_t size,
                            std::uint32_t aux, const std::string& destination) {
  // GetFile builds the array and checks the index. The entry's name is not changed.
  CSetupFile* file = GetFile(index);
  if (file == nullptr) return false;
  file->SetDisk(disk);
  file->SetSize(size);
  file->SetAux(aux);
  file->SetDestination(destination);
  return true;
}

bool CSetupKit::FileIndexesInRange() const {
  const std::size_t files = GetFileEntryCount();
  for (const CSetupPackage& package : m_packages) {
    for (std::uint16_t index : package.GetFileIndexes()) {
      // An index equal to the count is already out of range: with one file, only 0 passes. The
      // count comes without building the array.
      if (index >= files) return false;
    }
  }
  return true;
}

// Leaves the path and the entry services as they were. The two file containers and the flag belong
// together and must move as one. No lock is taken, so no other thread may be using either kit
// meanwhile.
void CSetupKit::TakeRecordFrom(CSetupKit& other) {
  m_strName = std::move(other.m_strName);
  m_wKitValue = other.m_wKitValue;
  m_packages = std::move(other.m_packages);
  m_files = std::move(other.m_files);
  m_storedFiles = std::move(other.m_storedFiles);
  m_bFilesBuilt.store(other.m_bFilesBuilt.load(std::memory_order_acquire), std::memory_order_release);
  m_disks = std::move(other.m_disks);
}
