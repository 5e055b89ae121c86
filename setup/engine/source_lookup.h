// Where a kit's source file lies on the host, found as the LZ calls find it
// for reading (the name without regard to case, else its compressed name:
// README.TX_ for README.TXT), but with the source folder resolved once per
// folder (FolderNameIndex::Sources) instead of level by level for every
// file. The copy and the check of the medium both look through here, so they
// judge and read the same file.
#pragma once

#include <string>

#include "setup/engine/folder_name_index.h"

// The host folder of the Windows folder `windowsFolder`, when it exists.
bool FindHostSourceFolder(const std::string& windowsFolder, std::string& hostFolder);

// The host file behind the Windows path `source`, and the Windows path it
// was found under (`source` or its compressed name); false when neither name
// is there (or its folder is not).
bool FindHostSource(const std::string& source, std::string& hostPath, std::string* foundAs = nullptr);

// The same, with its folder held open: the file is `found.onDisk` there.
bool LocateHostSource(const std::string& source, LocatedName& found, std::string* foundAs = nullptr);
