// The packages an installation run visits, in order: the selected tool
// packages (Spelling, Thesaurus, Hyphenation, Grammar), the manual package
// when any tool is selected, then "Network" in administrative mode or the
// selector's "LexTool" otherwise. The same list gives the progress total, the
// worker's walk and the space check.
#pragma once

#include <string>
#include <vector>

struct RunContext;

// `withManual` false leaves the manual package out (the worker does so when
// there is no Word folder to put it in).
std::vector<std::string> RunPackageNames(const RunContext& run, bool withManual = true);

// The selector's package, installed with every workstation run.
inline constexpr const char* kSelectorPackage = "LexTool";
