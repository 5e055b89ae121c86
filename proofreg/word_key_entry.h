// A proofing-tool registration as a kit's word key describes it: a key path
// ("HKEY_LOCAL_MACHINE\Spelling\1036\Normal", or a full path holding
// "SOFTWARE"), an engine file and a dictionary file. These are the key's
// registry operations; the kit's word keys (setup/kit/setup_word_key.h)
// forward to them.
#pragma once

#include <string>
#include <string_view>

namespace platform {
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
}  // namespace platform

// The hive the key path names: HKEY_LOCAL_MACHINE when the upper-cased path
// contains that name, else HKEY_CURRENT_USER.
platform::HKEY WordKeyRoot(const std::string& keyPath);

// The key path below its hive, upper-cased; a path without "SOFTWARE" gets
// the hive's proofing-tools root put in after the hive name. Empty when the
// path names the hive itself.
std::string WordKeySubKey(const std::string& keyPath);
// Both at once (the path upper-cased once).
std::string WordKeySubKey(const std::string& keyPath, platform::HKEY& root);
// The same into `subKey`, whose storage is reused (a kit may register
// thousands of keys); `keyPath` must not lie inside `subKey`.
void WordKeySubKeyInto(std::string_view keyPath, std::string& subKey, platform::HKEY& root);

// Writes the tool's Engine and Dictionary values (the file names placed in
// `proofFolder`, which ends in a backslash), or the one named value of a
// Morphologic or language key. False when the engine is one of Zezivi's own
// and no registered copy of it exists (the values are still written), and
// when the registry refused the values (proofreg/registration_failure.h
// keeps the cause).
bool RegisterWordKey(const std::string& keyPath, const std::string& engine, const std::string& dictionary,
                     const std::string& proofFolder);

// Deletes the entry's key with its Clients subkey, its LCID key unless that
// is 1033 or 2057, and a grammar lexicon's settings; a key that holds more
// than the registration wrote (other values, other subkeys) stays. False
// when the registry refused a deletion.
bool UnregisterWordKey(const std::string& keyPath, const std::string& engine, const std::string& dictionary);

// Whether the entry's key exists.
bool IsWordKeyRegistered(const std::string& keyPath);
