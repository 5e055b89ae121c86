/*
 * Appends tool records in call order, turning away those that fail IsValid.
 */
#include "proofreg/proof_tool_list.h"

bool CProofToolList::Add(const CProofTool& tool) {
  if (!tool.IsValid()) return false;
  m_tools.push_back(tool);
  return true;
}
