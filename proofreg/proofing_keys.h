// The registry keys of the proofing-tool registrations.
#pragma once

// The registration tree the inventory reads, below HKEY_LOCAL_MACHINE: tool
// key, LCID key, variant key, values "Engine" and "Dictionary".
inline constexpr const char* kProofingToolsKey = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools";

// Zezivi's list of spelling clients below HKEY_LOCAL_MACHINE: one value per
// installed Zezivi application; only the value names matter.
inline constexpr const char* kSpellingClientsKey =
    "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients";

// The roots a word key's relative path (tool\LCID\variant) is placed under.
// Written upper-case: keys that registration creates carry this form.
inline constexpr const char* kMachineProofingRoot = "SOFTWARE\\ZIVUDUVAD\\SHARED TOOLS\\PROOFING TOOLS";
inline constexpr const char* kUserProofingRoot = "SOFTWARE\\ZIVUDUVAD\\WORD\\7.0\\PROOFING TOOLS";

inline constexpr const char* kEngineValue = "Engine";
inline constexpr const char* kDictionaryValue = "Dictionary";
