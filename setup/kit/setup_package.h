// An installable unit of a kit: the files it installs, named by index into
// the kit's file array, and the proofing-tool registrations it makes. A
// package does not own files; its operations reach the kit's array through
// m_pFiles (the kit's own walks hand the array over with the package instead,
// package_in_run.h). A copy of a package takes the name, indexes and word
// keys, never m_pFiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "setup/kit/setup_atom.h"
#include "setup/kit/setup_collection.h"
#include "setup/kit/setup_file.h"
#include "setup/kit/setup_word_key.h"

class CSetupStatus;
class KitEntryServices;

class CSetupPackage : public CSetupAtom {
 public:
  // Smallest record in a kit file: empty name, two zero counts.
  static constexpr std::size_t kMinimumRecordBytes = 1 + 2 + 2;
  // What GetFileIndex answers for a position past the end.
  static constexpr std::uint16_t kNoFileIndex = 0xFFFF;

  CSetupPackage() = default;
  explicit CSetupPackage(std::string name) : CSetupAtom(std::move(name)) {}
  CSetupPackage(const CSetupPackage& other);
  CSetupPackage& operator=(const CSetupPackage& other);  // keeps this m_pFiles
  CSetupPackage(CSetupPackage&& other) noexcept;
  CSetupPackage& operator=(CSetupPackage&& other) noexcept;  // keeps this m_pFiles

  // Name, file indexes, word keys. Loading appends the word keys read to
  // those the package already has.
  void Serialize(KitArchive& archive) override;

  virtual void CopyFrom(const CSetupPackage& other);

  // Installation operations, on the files m_pFiles points at (the kit's walks
  // do the same work on its packages in place, package_in_run.h); each entry
  // is worked on as a copy, the word keys only read.

  // Installs the entries that lie on `disk`, registering the word keys after
  // each one (or once when the package has no entries); false at the first
  // entry that fails. A failed registration sets stateRegisterFailed.
  virtual bool InstallDisk(std::uint16_t disk, CSetupStatus& status);
  // Space total of the entries (32-bit, wrapping); a package without entries
  // counts 1 with `full` so that it exists, else 0.
  virtual std::uint32_t GetSize(bool full);
  virtual bool HasFilePresent();
  // Unregisters every word key and removes every entry, whatever fails.
  virtual bool Remove();
  // A word key is registered, or an entry is in place.
  virtual bool IsInstalled();
  // LCIDs from the keys ...\<LCID>\Normal or ...\<LCID>\Complete: the
  // first in `first`, the last later one in `second`. False, outputs
  // untouched, when no key matches.
  virtual bool GetSpellingLanguages(std::uint32_t& first, std::uint32_t& second);


  // The word key at `position` in place; null when position >= the count.
  virtual CSetupWordKey* GetWordKey(std::size_t position);
  // The word key at `position` becomes a copy of `key`; false when out of range.
  virtual bool SetWordKey(std::size_t position, const CSetupWordKey& key);
  virtual bool RemoveWordKeyAt(std::size_t position);
  // Appends a copy at the tail.
  virtual void AddWordKey(const CSetupWordKey& key);
  virtual std::size_t GetFileIndexCount() const;
  // kNoFileIndex when position >= the count.
  virtual std::uint16_t GetFileIndex(std::size_t position) const;
  virtual void RemoveAllFileIndexes();
  virtual void AddFileIndex(std::uint16_t index);
  virtual void SetFileArray(const CSetupFileArray* files);
  // Kit file `removed` is about to go: indexes above it move down one, and
  // indexes equal to it are taken out.
  virtual void OnFileRemoved(std::size_t removed);
  virtual bool ForEachWordKey(const ForEachCallback<CSetupWordKey>& callback,
                              void* callerValue) const;

  // The run the entries and word keys serve; set by the kit with m_pFiles,
  // never copied.
  void SetEntryServices(const KitEntryServices* services) { m_pServices = services; }

  std::size_t GetWordKeyCount() const { return m_wordKeys.size(); }
  // The word keys in order, for a walk that only reads them (GetWordKey
  // counts its way from the first key every time).
  const CSetupWordKeyList& GetWordKeys() const { return m_wordKeys; }
  const std::vector<std::uint16_t>& GetFileIndexes() const { return m_fileIndexes; }
  const CSetupFileArray* GetFileArray() const { return m_pFiles; }

 protected:
  std::vector<std::uint16_t> m_fileIndexes;  // into the kit's m_files, install order
  CSetupWordKeyList m_wordKeys;
  const CSetupFileArray* m_pFiles = nullptr;  // the kit's files; not owned, not copied
  const KitEntryServices* m_pServices = nullptr;  // not owned, not copied
};

class CSetupPackageArray : public std::vector<CSetupPackage> {
 public:
  using std::vector<CSetupPackage>::vector;
  bool ForEach(const ForEachCallback<CSetupPackage>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
