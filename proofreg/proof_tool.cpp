#include "proofreg/proof_tool.h"

namespace {

// Language keys named 19 are skipped by the walk as well; a record built by
// hand must not slip through either.
constexpr int kDutchPreferred = 19;

}  // namespace

bool CProofTool::IsValid() const {
  return m_nTool >= 0 && m_nTool <= 3 && m_nVariant >= 0 && m_nVariant <= 4 &&
         m_nLanguage != kDutchPreferred && !m_strDictionary.empty() && !m_strEngine.empty();
}
