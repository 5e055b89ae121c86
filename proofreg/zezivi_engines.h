// Zezivi's own engine files. A kit that names one registers the copy that
// Zezivi (or an earlier registration) already put on the machine, wherever it
// lies, rather than a file in the shared proofing folder.
#pragma once

#include <string>

// For an upper-cased engine name: the file to look for among the registered
// tools ("MSSP232.DLL", "MSTH32.DLL", "MSHY32.DLL" for HYPH32.DLL and
// MSHY32.DLL, "MSGREN32.DLL" for GRAM32.DLL and MSGREN32.DLL); nullptr for
// any other engine.
const char* ZeziviEngineFileFor(const std::string& upperEngine);

// The name a registration writes for an upper-cased engine name when no
// registered copy of it is found: Zezivi installs its hyphenator under the
// newer name, so HYPH32.DLL becomes "mshy32.dll"; empty for any other.
std::string ZeziviRenamedEngine(const std::string& upperEngine);
