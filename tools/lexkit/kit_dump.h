// What `lexkit dump` shows of a loaded kit: the kit name and value, the
// packages with their file entries and word keys, the file array and the
// disks, as readable text or as JSON. Kit text is Windows-1252; both forms
// are UTF-8.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

class CSetupKit;

namespace lexkit {

// Multi-line text ending with a newline. A package's file index that lies
// beyond the file array is shown as such, never followed.
std::string DumpKitText(const CSetupKit& kit);

// {"name", "value", "packages": [{"name", "files": [indexes],
//  "wordKeys": [{"key", "engine", "dictionary"}]}],
//  "files": [{"name", "destination", "size", "aux", "disk"}], "disks": [labels]}
nlohmann::ordered_json DumpKitJson(const CSetupKit& kit);

// The same JSON as text, indented by two spaces as DumpKitJson(kit).dump(2)
// writes it, ending without a newline; written directly instead of through
// a document tree.
std::string DumpKitJsonText(const CSetupKit& kit);

// Writes the text or the JSON (with a newline after it) to `file` in pieces
// of about 64 KB, as it is made; false when a write fails.
bool WriteKitDump(const CSetupKit& kit, bool asJson, std::FILE* file);

}  // namespace lexkit
