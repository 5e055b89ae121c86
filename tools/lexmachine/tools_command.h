// `lexmachine tools`: the proofing tools registered on the current image.
//
// The listing belongs to the installed-tool inventory (EnumProofTools and
// its records), which the registration layer provides; this command prints
// that inventory once it is linked in here, one line per tool: tool kind,
// LCID, variant, dictionary and engine path.
#pragma once

#include "tools/lexmachine/outcome.h"

namespace lexmachine {

Outcome ListProofingTools();

}  // namespace lexmachine
