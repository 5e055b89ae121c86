// The temporaries a killed writer left behind. ReplaceFile writes beside its
// destination, under a name of the form "~LX<pid>-<n>.TMP" where the file
// system cannot keep the file nameless (no O_TMPFILE), and briefly before the
// rename of a replaced file; a writer killed then leaves that file. Every
// writer holds a lock on its temporary (flock) from its creation to its end,
// which the system releases when the writer dies, so a later run can tell a
// leftover from a file another run is writing right now.
#pragma once

#include <string>

namespace platform {

// Whether `name` (a file name without folder) has the form of ReplaceFile's
// temporaries, exactly.
bool IsReplaceTemporaryName(const std::string& name);

// Removes from `folder` (not below it) every regular file of the
// temporaries' name whose writer has gone: no other name form, no link, no
// folder or device, and no file whose lock a living writer holds. The
// number removed; a folder that cannot be read removes nothing.
int RemoveStrayTemporaries(const std::string& folder);

}  // namespace platform
