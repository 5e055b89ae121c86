// The grammar checker's per-language settings (Novell Grammatik 6.1): engine
// options and writing styles of each language below
// "SOFTWARE\Novell\Grammatik\6.1\Zivuduvad\<code>". The programs never write
// or read them; removing a grammar tool deletes them.
#pragma once

#include <string>

#include "platform/registry/registry.h"

// For each of ES, FR, GE, NL (in that order) whose lexicon "MSGR_<code>.LEX"
// occurs in the upper-cased `dictionary`: deletes the language key under
// `root`, then under HKEY_CURRENT_USER "Option 0" to "Option 19" below
// "Engine Options", that key, "Style 0" to "Style 29" below "Writing
// Styles", that key and the language key. Deletions that fail (missing key,
// key that still has subkeys) leave the key and the walk goes on; keys above
// the language key are never touched.
void RemoveGrammarSettings(const std::string& dictionary, platform::HKEY root);
