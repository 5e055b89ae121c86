// The checks an interactive run makes before it changes anything, the same
// the unattended run makes: a kit entry that leaves its folder (or, for an
// installation, a source name that leaves the medium or is not a regular
// file) and a registry that cannot take the registrations (Wine running for
// the image, a damaged hive, a hive that cannot be written). Either stops the
// run before its first file is copied or deleted, with its own message.
#pragma once

#include <cstdint>

struct RunContext;
class CSetupKit;

namespace wizard {

// The message (a string id) that stops an installation, or with `install`
// false a removal, of `kit` before it begins; 0 when it may go on. `disk`
// names the disk whose source files are judged now. An administrative copy
// registers nothing, so the registry does not stop it.
std::uint32_t RunRefusalTextId(RunContext& run, const CSetupKit& kit, bool install, std::uint16_t disk);

// The check for the wizard's own run (its application state): when the run
// is refused the message box has been shown and the caller goes on to the
// end page. True when refused. For the removal page as for the progress page.
bool RefuseWizardRun(bool install, std::uint16_t disk = 1);

}  // namespace wizard
