// The registered tools one inventory walk found, in the order the registry
// enumeration met them. Only valid records are kept.
#pragma once

#include <cstddef>
#include <vector>

#include "proofreg/proof_tool.h"

class CProofToolList {
 public:
  // Appends a copy at the end; false (and nothing added) for an invalid record.
  bool Add(const CProofTool& tool);
  int GetCount() const { return static_cast<int>(m_tools.size()); }
  bool IsEmpty() const { return m_tools.empty(); }
  // The record at `index`, 0 <= index < GetCount().
  const CProofTool& GetAt(int index) const { return m_tools[static_cast<std::size_t>(index)]; }
  void RemoveAll() { m_tools.clear(); }

  // First to last.
  std::vector<CProofTool>::const_iterator begin() const { return m_tools.begin(); }
  std::vector<CProofTool>::const_iterator end() const { return m_tools.end(); }

 private:
  std::vector<CProofTool> m_tools;
};
