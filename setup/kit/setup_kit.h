// The kit: everything a setup can install, as read from "SETUP.KIT". Owns the
// packages, the files of all packages and the source disks. The file is one
// kit record: name, kit value, packages, files, disks. A kit is never copied.
//
// A loaded kit keeps its file entries in their stored form and builds the
// CSetupFile objects the first time anything asks for the file array (see
// stored_file_entries.h); the load itself has read and checked every entry.
// The building is safe while several threads query the kit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "setup/kit/setup_atom.h"
#include "setup/kit/setup_disk.h"
#include "setup/kit/setup_file.h"
#include "setup/kit/setup_package.h"
#include "setup/kit/stored_file_entries.h"

namespace platform {
class ByteSource;
class ByteSink;
}  // namespace platform

class CSetupStatus;
class KitEntryServices;

class CSetupKit : public CSetupAtom {
 public:
  CSetupKit() = default;
  explicit CSetupKit(std::string name) : CSetupAtom(std::move(name)) {}
  CSetupKit(const CSetupKit&) = delete;
  CSetupKit& operator=(const CSetupKit&) = delete;

  void Serialize(KitArchive& archive) override;

  // Reads the kit file at the host path `path`. True when a whole, well-formed
  // kit was read; then the kit holds it and m_strPath is `path`. On false the
  // kit is unchanged (a missing file, a short or malformed one, a file index
  // beyond the file array). Never throws.
  virtual bool Load(const std::string& path);
  // Writes the kit to `path`, or to m_strPath when `path` is empty. True when
  // the whole kit was written; then m_strPath is the path used. On false
  // m_strPath is unchanged and an existing file at the path is left as it was.
  // A kit with a file index beyond its files is not written (Load would
  // refuse it).
  virtual bool Save(const std::string& path = std::string());
  // Appends a copy of every file of `files`, in order.
  virtual void AppendFiles(const CSetupFileArray& files);

  // Installation, removal, sizing and presence. Each visits the packages in
  // order, reading them in place, so the kit itself never changes; those
  // taking a name visit every package of exactly that name.

  // Installs what lies on source disk `disk` in every package; false at the
  // first package that fails (later ones are not visited).
  virtual bool InstallDisk(std::uint16_t disk, CSetupStatus& status) const;
  virtual bool InstallPackageDisk(const std::string& name, std::uint16_t disk,
                                  CSetupStatus& status) const;
  // False at the first package whose removal failed.
  virtual bool RemoveAll() const;
  virtual bool RemovePackage(const std::string& name) const;
  // Sum over the packages of that name; non-zero is the test that the kit
  // has such a package (with `full`).
  virtual std::uint32_t GetPackageSize(const std::string& name, bool full) const;
  virtual std::uint32_t GetTotalSize(bool full) const;
  virtual bool PackageHasFilePresent(const std::string& name) const;
  virtual bool AnyFilePresent() const;
  virtual bool IsPackageInstalled(const std::string& name) const;
  // The languages of the first package called "Spelling"; false without one.
  virtual bool GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second) const;


  virtual const std::string& GetKitName() const;
  virtual void SetKitName(const std::string& name);
  virtual const std::string& GetPath() const;
  virtual void SetPath(const std::string& path);
  virtual std::uint16_t GetKitValue() const;
  virtual void SetKitValue(std::uint16_t value);
  // The element itself, in place; null when index >= the count.
  virtual CSetupPackage* GetPackage(std::size_t index);
  // The element at `index` becomes a copy of `package`; false when out of range.
  virtual bool SetPackage(std::size_t index, const CSetupPackage& package);
  // Appends a copy; returns its index.
  virtual std::size_t AddPackage(const CSetupPackage& package);
  // Later packages move down one place; false when out of range.
  virtual bool RemovePackageAt(std::size_t index);
  virtual CSetupFile* GetFile(std::size_t index);
  virtual bool SetFile(std::size_t index, const CSetupFile& file);
  // Every package renumbers its file indexes first (OnFileRemoved), then the
  // file goes; false when out of range.
  virtual bool RemoveFile(std::size_t index);
  // As a 16-bit value, the width of a file index (0xFFFF for more files).
  virtual std::uint16_t GetFileCount() const;
  virtual CSetupDisk* GetDisk(std::size_t index);
  virtual bool SetDisk(std::size_t index, const CSetupDisk& disk);
  // Appends a new disk with that label; returns its index.
  virtual std::size_t AddDiskNamed(const std::string& label);
  virtual std::size_t AddDisk(const CSetupDisk& disk);
  virtual bool RemoveDiskAt(std::size_t index);
  virtual void RemoveAllDisks();
  // Disk numbers run from 1 to this count.
  virtual std::size_t GetDiskCount() const;
  virtual bool ForEachFile(const ForEachCallback<CSetupFile>& callback, void* callerValue) const;
  virtual bool ForEachPackage(const ForEachCallback<CSetupPackage>& callback,
                              void* callerValue) const;
  virtual bool ForEachDisk(const ForEachCallback<CSetupDisk>& callback, void* callerValue) const;
  // Sets disk number, size, aux value and destination of file `index`; false
  // when out of range.
  virtual bool SetFileInfo(std::size_t index, std::uint16_t disk, std::uint32_t size,
                           std::uint32_t aux, const std::string& destination);

  // Load and Save on any stream (memory for the fuzzer and tests); the same
  // rules, without the path.
  bool LoadFrom(platform::ByteSource& source);
  bool SaveTo(platform::ByteSink& sink);

  std::size_t GetPackageCount() const { return m_packages.size(); }
  const CSetupPackageArray& GetPackages() const { return m_packages; }
  const CSetupFileArray& GetFiles() const {
    BuildFileEntries();
    return m_files;
  }
  // The number of file entries and one entry's fields, without building the
  // file array (for a dump of a large kit). The texts live as long as the
  // kit is not changed.
  std::size_t GetFileEntryCount() const;
  StoredFileEntry GetFileEntry(std::size_t index) const;
  const CSetupDiskArray& GetDisks() const { return m_disks; }

  // The run the kit's entries serve (kit_entry_services.h); every walk hands
  // it to the entries and word keys it works on. Null, the
  // default, leaves the entries without folders or file work.
  void SetEntryServices(const KitEntryServices* services) { m_pServices = services; }
  const KitEntryServices* GetEntryServices() const { return m_pServices; }

 protected:
  std::uint16_t m_wKitValue = 0;  // stored after the name, never interpreted
  CSetupPackageArray m_packages;
  mutable CSetupFileArray m_files;  // built from m_storedFiles when first asked for
  CSetupDiskArray m_disks;
  std::string m_strPath;  // last loaded or saved; not part of the file
  const KitEntryServices* m_pServices = nullptr;  // not owned, not part of the file

 private:
  bool FileIndexesInRange() const;
  void TakeRecordFrom(CSetupKit& other);
  void LoadFileEntries(KitArchive& archive);
  void BuildFileEntries() const;

  StoredFileEntries m_storedFiles;  // as loaded; m_files once built
  mutable std::atomic<bool> m_bFilesBuilt{true};
  mutable std::mutex m_filesBuildLock;
};

// Inline: a dump reads every entry twice.
inline StoredFileEntry CSetupKit::GetFileEntry(std::size_t index) const {
  if (!m_bFilesBuilt.load(std::memory_order_acquire)) return m_storedFiles.At(index);
  const CSetupFile& file = m_files[index];
  return {file.GetName(), file.GetDestination(), file.GetSize(), file.GetAux(), file.GetDisk()};
}
