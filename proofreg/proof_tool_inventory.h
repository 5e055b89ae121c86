// The inventory of registered proofing tools, read afresh from the registry
// on every call (nothing is cached): the registration tree below
// HKEY_LOCAL_MACHINE "SOFTWARE\Zivuduvad\Shared Tools\Proofing Tools", as
// this program's registration, Zezivi's own setup and other vendors' setups
// write it. Both programs link it.
#pragma once

#include <string>
#include <vector>

#include "proofreg/proof_tool_list.h"

// Appends every valid registration of every tool kind to `list`, in the
// order the registry enumerates them. Without the registration tree nothing
// is added.
//
// The walk goes tool key, LCID key, variant key. At every level it ends at
// the first index whose name cannot be read or whose key cannot be opened.
// Unknown tool and variant names and the language key 19 are passed over. A
// recognised variant whose "Dictionary" or "Engine" value cannot be read
// (missing, or not fitting 256 bytes) ends the walk of that LCID's variants.
void EnumProofTools(CProofToolList& list);

// The same walk restricted to the "Spelling" key. When `displayNames` is
// given, appends the display name of every tool found (with `normalOnly`,
// only of the Normal variants) and then sorts the array without regard to
// letter case, keeping the order of names that compare equal.
void EnumSpellers(CProofToolList& list, std::vector<std::string>* displayNames = nullptr,
                  bool normalOnly = false);

// Whether a spelling tool of exactly this LCID and variant is registered.
bool IsSpellerInstalled(int lcid, int variant);

// How many spelling tools are registered.
int CountSpellers();

// For the first registered tool (any kind) whose upper-cased Engine path
// contains `engineName` (given upper-case, e.g. "MSSP232.DLL") and names an
// existing file: sets `path` to that upper-cased path and returns true.
// False, and `path` untouched, when no tool qualifies.
bool FindInstalledEngine(std::string& path, const std::string& engineName);

// Whether `fileName`, upper-cased, occurs in the upper-cased Engine or
// Dictionary path of any registered tool. Removal keeps a file that is.
bool IsFileRegistered(const std::string& fileName);
