// One registered proofing tool as the inventory reads it from the
// registration tree: which kind of tool, for which language and variant, and
// the paths of its engine and dictionary.
#pragma once

#include <string>

// "Dutch Preferred" has a name but is never offered as an installed
// language: the walk skips its language key and no record of it is valid.
inline constexpr int kDutchPreferredLcid = 19;

class CProofTool {
 public:
  // Tool index 0 to 3 and variant index 0 to 4 (langdefault/catalog), a
  // language other than 19 ("Dutch Preferred" is never offered), and both
  // paths present.
  bool IsValid() const;

  int m_nTool = -1;
  int m_nLanguage = 0;  // LCID, from the decimal key name
  int m_nVariant = -1;
  std::string m_strDictionary;  // data of the "Dictionary" value
  std::string m_strEngine;      // data of the "Engine" value
};
