// The space an installation run needs and the free space where it goes.
// Counts are 64-bit: a product of the drive's 32-bit cluster counts wraps
// on any disk of 4 GB or more, and so would a sum of several packages. The
// dialogs still show them in units of 1000 bytes (DisplayKilobytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RunContext;

// Bytes the run's packages need beyond what is already at their
// destinations (RunPackageNames, without the Word-folder rule).
std::uint64_t GetRequiredSpace(RunContext& run);

// Free bytes where the run installs: the administrative folder in
// administrative mode, else the Word folder (from an administrative copy) or
// the shared proofing folder. 0 when the folder cannot be reached or
// measured.
std::uint64_t GetFreeSpace(RunContext& run);

// Free bytes at the administrative destination folder.
std::uint64_t GetDestFreeSpace(const RunContext& run);

// Free bytes at a UNC folder: through a drive mapped to its share, else
// through a connection without a drive letter and the current folder.
// Nothing when it cannot be measured (no drive list, no connection, the
// folder cannot be made current, the share cannot be asked): a failure is no
// full share. GetFreeSpace and GetDestFreeSpace then give 0, the dialogs'
// "cannot be reached".
std::optional<std::uint64_t> GetUncFreeSpace(const std::string& path);

// Free bytes of the drive whose root is `root` ("C:\"); 0 when it cannot be
// asked.
std::uint64_t GetDriveFreeSpace(const std::string& root);

// The folder whose free space GetFreeSpace measures.
std::string GetSpaceFolder(RunContext& run);

// "\\server\share" of a UNC path; as much of it as the path has.
std::string UncShareName(const std::string& path);

// Bytes / 1000 for the "%d K" texts, held at the largest int.
int DisplayKilobytes(std::uint64_t bytes);
