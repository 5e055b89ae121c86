// What lexinstall would refuse in a kit, found without a machine: every file
// entry's destination pattern and source name and every word key, named by
// package and position as lexinstall names them; with a way to find an
// entry's stored file, also the files on the medium (a link leaving it, a
// named pipe, a device or folder in place of a file).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CSetupFile;
class CSetupKit;

namespace lexkit {

// The stored file of `file` and the folder of its disk; false when it is not
// on the medium.
using StoredFileLookup =
    std::function<bool(const CSetupFile& file, std::filesystem::path& stored, std::filesystem::path& diskFolder)>;

// One line per refused entry, in package order. An entry listed by several
// packages is reported once, for the first.
std::vector<std::string> KitConfinementProblems(const CSetupKit& kit, const StoredFileLookup& lookup = {});

}  // namespace lexkit
