/*
 * Tells whether a record is complete; a default one, with both indices -1, is not.
 */
#include "proofreg/proof_tool.h"

bool CProofTool::IsValid() const {
  return m_nTool >= 0 && m_nTool <= 3 && m_nVariant >= 0 && m_nVariant <= 4 &&
         m_nLanguage != kDutchPreferredLcid && !m_strDictionary.empty() && !m_strEngine.empty();
}
