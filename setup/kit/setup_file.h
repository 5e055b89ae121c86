// One file of a kit: its name on the source disk, the destination pattern it
// is installed to, its installed size and the disk that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/kit/setup_atom.h"
#include "setup/kit/setup_collection.h"

class CSetupStatus;
class KitEntryServices;

class CSetupFile : public CSetupAtom {
 public:
  // Smallest record in a kit file: two empty strings, two DWORDs, a WORD.
  static constexpr std::size_t kMinimumRecordBytes = 1 + 1 + 4 + 4 + 2;

  CSetupFile() = default;
  CSetupFile(std::string name, std::string destination, std::uint32_t size, std::uint32_t aux,
             std::uint16_t disk);

  // Name, destination, size, aux value, disk number.
  void Serialize(KitArchive& archive) override;

  // Path and file operations. The macros' folders and the file work come
  // from the run the entry serves (kit_entry_services.h), which the kit's
  // walks attach to each copy they make.

  // The next macro span of `path`: `start` at its first '%', `end` at the
  // closing '%' (or at `start` for a lone '%'). False when there is no '%'.
  virtual bool FindMacro(int& start, int& end, const std::string& path) const;
  // path = the characters before `start` + text + the characters after `end`.
  virtual void ReplaceRange(int start, int end, std::string& path, const std::string& text) const;
  // Replaces every macro span by its folder; unknown names vanish.
  virtual void ExpandMacros(std::string& path) const;
  // Copies one file: appends a continuation part (.TA2 to .TA5), or expands
  // or copies the whole file; true when the result is whole.
  virtual bool CopyFile(const std::string& source, const std::string& dest) const;
  // %SRCDIR% + the entry name, expanded. Always true.
  virtual bool GetSourcePath(std::string& out) const;
  // The destination pattern (+ the entry name when it ends with '%'),
  // expanded. Always true.
  virtual bool GetDestPath(std::string& out) const;
  // Installs the entry when it lies on `disk`; false only when a copy failed,
  // with the reason in the status.
  virtual bool Install(std::uint16_t disk, CSetupStatus& status) const;
  // Bytes the entry adds at its destination: all of them with `full`, else
  // those beyond the size of a file already there.
  virtual std::uint32_t SpaceNeeded(bool full) const;
  // The destination can be opened and is not a shared library (".DLL").
  virtual bool IsPresent() const;
  // Removes the installed file; false when deleting it failed.
  virtual bool Remove() const;


  virtual void SetAll(const std::string& name, const std::string& destination,
                      std::uint32_t size, std::uint32_t aux, std::uint16_t disk);
  virtual void CopyFrom(const CSetupFile& other);
  virtual std::uint32_t GetAux() const;
  virtual void SetAux(std::uint32_t aux);
  virtual std::uint32_t GetSize() const;
  virtual void SetSize(std::uint32_t size);
  virtual const std::string& GetDestination() const;
  virtual void SetDestination(const std::string& destination);
  virtual std::uint16_t GetDisk() const;
  virtual void SetDisk(std::uint16_t disk);

  // The run this entry serves; null for none. Not part of the kit file; a
  // copy or an assigned entry serves the same run, while CopyFrom and SetAll
  // leave it alone.
  void SetEntryServices(const KitEntryServices* services) { m_pServices = services; }
  const KitEntryServices* GetEntryServices() const { return m_pServices; }

 protected:
  std::uint32_t m_dwSize = 0;     // expected installed size in bytes
  std::uint32_t m_dwAux = 0;      // carried along, never interpreted
  std::string m_strDestination;   // pattern with path macros
  std::uint16_t m_wDisk = 0;      // 1 = first disk
  const KitEntryServices* m_pServices = nullptr;  // not owned
};

class CSetupFileArray : public std::vector<CSetupFile> {
 public:
  using std::vector<CSetupFile>::vector;
  bool ForEach(const ForEachCallback<CSetupFile>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
