// Where a machine image made with Zezivi 97 (lexmachine init --zezivi) keeps
// Zezivi's programs: the suite's own folder below the folder of 32-bit
// programs. The tests and samples that need a Zezivi program folder use it.
#pragma once

// The folder's name below "Program Files" ("Program Files (x86)" on a
// 64-bit image).
inline constexpr const char* kZeziviFolderName = "Zivuduvad Zezivi";

// The whole folder on a 32-bit image, as its BinDirPath value holds it
// (without a trailing backslash).
inline constexpr const char* kZeziviProgramFolder = "C:\\Program Files\\Zivuduvad Zezivi";
