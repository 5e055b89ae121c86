// `lexkit diff A B`: what changed from kit A to kit B, one line each:
//   name "Old" -> "New"             the kit's name, value, disks
//   + package "Grammar"             a package only B has (- only A)
//   package "Spelling": + file %TOOLDIR%ESSPELL.DLL      a file entry only B has
//   package "Spelling": ~ file %TOOLDIR%ESSPELL.LEX: size 1508 -> 1600
//   package "Spelling": - word key HKEY_... (ENGINE, DICTIONARY)
//   ~ content %TOOLDIR%ESSPELL.LEX  the installed file's bytes differ (when
//                                   both media hold their files)
// Files are matched by the path they install to, packages by name in kit
// order; the kit files' own order of entries does not count.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lexkit {

// A and B are each a SETUP.KIT or a folder `lexkit verify` takes. False,
// with `error`, when either cannot be read; else `differences` is empty
// exactly when the kits install the same.
bool DiffKits(const std::filesystem::path& a, const std::filesystem::path& b, std::vector<std::string>& differences,
              std::string& error);

}  // namespace lexkit
