// `lexmachine tools`: the proofing tools registered on the current image, as
// the installed-tool inventory reads them (the same walk both programs make),
// one table row per tool: tool kind, language name, LCID, variant, engine
// and dictionary paths, and whether those files exist on the image.
#pragma once

#include <string>
#include <vector>

#include "proofreg/proof_tool_list.h"
#include "tools/lexmachine/outcome.h"

namespace lexmachine {

// The table of `tools`, as UTF-8 text with aligned columns; a line saying
// that none are registered when the list is empty.
std::string FormatProofToolTable(const CProofToolList& tools);

Outcome ListProofingTools();

}  // namespace lexmachine
