// The default proofing language of each Zezivi application: read and checked
// against the installed spelling tools, replaced by an installed one when
// the stored language is gone, and written back. A setting is the triple
// (display name, LCID, variant index); the empty setting is ("", 0, -1).
// Nothing here reports an error: missing keys and values lead to the
// fallback or to false, and write failures leave the old value.
#pragma once

#include <string>

#include "langdefault/zezivi_apps.h"

// True when the outputs hold an installed language: the per-user setting,
// else the new-user one, else (when either key exists) the first installed
// spelling language in display order, Normal variants only for PowerPoint
// and Access. False, with the empty setting, when Zezivi does not list the
// application as a spelling client, when neither key exists, or when no
// installed language fits.
bool ReadAppLanguage(ZeziviApp app, std::string& name, int& lcid, int& variant);

// The first installed spelling language in display order (sorted without
// regard to letter case), with `normalOnly` among the Normal variants only.
// False, with the empty setting, when there is none.
bool PickFirstSpeller(std::string& name, int& lcid, int& variant, bool normalOnly);

// Stores (lcid, variant) as the application's default in its per-user key
// (Access: its one key), creating the key when needed. Applications that
// store a bare LCID ignore the variant. Does nothing for LCID 0.
void WriteAppLanguage(ZeziviApp app, int lcid, int variant);

// After tools were removed: for Excel, Access, Outlook and PowerPoint in
// turn, writes back what ReadAppLanguage finds, so a default that is no
// longer installed is replaced by one that is.
void RefreshAppLanguages();
