// One source disk of a kit. Only the number of disks matters to
// installation; the label is carried along.
#pragma once

#include <string>
#include <vector>

#include "setup/kit/setup_atom.h"
#include "setup/kit/setup_collection.h"

class CSetupDisk : public CSetupAtom {
 public:
  // Smallest record in a kit file: the empty label.
  static constexpr std::size_t kMinimumRecordBytes = 1;

  CSetupDisk() = default;
  explicit CSetupDisk(std::string label) : CSetupAtom(std::move(label)) {}

  void Serialize(KitArchive& archive) override;

  virtual void SetLabel(const std::string& label);
  virtual void CopyFrom(const CSetupDisk& other);
};

class CSetupDiskArray : public std::vector<CSetupDisk> {
 public:
  using std::vector<CSetupDisk>::vector;
  bool ForEach(const ForEachCallback<CSetupDisk>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
