// Zezivi's list of spelling clients, which tells which Zezivi applications
// are installed.
#pragma once

#include <string>

// Whether a value name of HKEY_LOCAL_MACHINE "SOFTWARE\Zivuduvad\Shared
// Tools\Proofing Tools\Spelling\Vendor\Clients" contains `executable`, both
// upper-cased ("EXCEL.EXE", "POWERPNT.EXE", ...). False without the key.
bool IsVendorClient(const std::string& executable);
