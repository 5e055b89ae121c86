// The drives and shares of the current machine image: how an installation
// medium or a network share is put into it.
#pragma once

#include <optional>
#include <string>

#include "tools/lexmachine/outcome.h"

namespace lexmachine {

// Links dosdevices/x: to `hostPath` (made absolute). `letter` is "D" or
// "D:"; `typeName` one of hd, cdrom, floppy, network, or empty to keep the
// drive's type as it is. A letter that has a link is refused unless
// `replace` (changing the medium of a drive). A missing host folder is
// refused except for cdrom and floppy drives, which may be without a medium.
Outcome AddDrive(const std::string& letter, const std::string& hostPath, const std::string& typeName,
                 bool replace);

// One line per drive: letter, type, link target and, for a network drive,
// its remote name; "(no medium)" when the target is missing. As JSON:
// [{"drive", "type", "target" (null when not a link), "remote" (network
// drives), "medium"}].
Outcome ListDrives(bool asJson = false);

// Makes the share `remote` ("\\SERVER\SHARE") the folder `hostPath` by the
// link dosdevices/unc/server/share. With `driveLetter`, also maps that drive
// to the share as a persistent network connection (HKCU\Network\<Letter>).
Outcome AddShare(const std::string& remote, const std::string& hostPath,
                 const std::optional<std::string>& driveLetter, bool replace);

}  // namespace lexmachine
