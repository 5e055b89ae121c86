// One file of a kit: its name on the source disk, the destination pattern it
// is installed to, its installed size and the disk that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/kit/setup_atom.h"
#include "setup/kit/setup_collection.h"

class CSetupFile : public CSetupAtom {
 public:
  // Smallest record in a kit file: two empty strings, two DWORDs, a WORD.
  static constexpr std::size_t kMinimumRecordBytes = 1 + 1 + 4 + 4 + 2;

  CSetupFile() = default;
  CSetupFile(std::string name, std::string destination, std::uint32_t size, std::uint32_t aux,
             std::uint16_t disk);

  // Name, destination, size, aux value, disk number.
  void Serialize(KitArchive& archive) override;

  // Path and file operations follow here.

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

 protected:
  std::uint32_t m_dwSize = 0;     // expected installed size in bytes
  std::uint32_t m_dwAux = 0;      // carried along, never interpreted
  std::string m_strDestination;   // pattern with path macros
  std::uint16_t m_wDisk = 0;      // 1 = first disk
};

class CSetupFileArray : public std::vector<CSetupFile> {
 public:
  using std::vector<CSetupFile>::vector;
  bool ForEach(const ForEachCallback<CSetupFile>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
