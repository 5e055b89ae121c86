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

// How `lexmachine tools` prints: as one table row per tool (width 0: the
// full paths, however wide), within `width` columns (each tool's paths on
// lines of their own below its row, shortened from the left with "..." when
// still too long), or as JSON.
struct ToolsListing {
  std::size_t width = 0;
  bool json = false;
};

// The table of `tools`, as UTF-8 text with aligned columns; a line saying
// that none are registered when the list is empty.
std::string FormatProofToolTable(const CProofToolList& tools, std::size_t width = 0);

// [{"tool", "language", "lcid", "variant", "engine", "dictionary",
//   "engineExists", "dictionaryExists"}], UTF-8.
std::string FormatProofToolJson(const CProofToolList& tools);

Outcome ListProofingTools(const ToolsListing& listing = {});

}  // namespace lexmachine
