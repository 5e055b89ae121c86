// `lexkit manifest KIT -o DIR`: turns a built kit medium back into a
// manifest and its payloads, from which `lexkit build` makes the same medium
// again byte for byte (the same SETUP.KIT, the same stored files). For a
// kit whose manifest is lost, or one made by other tools, to be changed and
// rebuilt.
//
// DIR/kit.json names payloads below DIR/payload/DISKn/: each stored file
// expanded (a compressed one is recompressed by the build, so its payload
// keeps the name character the compressed file's header records), a later
// part of a split file as it is stored.
#pragma once

#include <filesystem>
#include <string>

namespace lexkit {

struct UnbuiltKit {
  bool outputFault = false;        // on failure: writing DIR failed (else the kit is at fault)
  std::filesystem::path manifest;  // DIR/kit.json
  bool compressed = false;         // rebuild with --compress
  std::size_t files = 0;           // payload files written
};

// `kitDir` as `lexkit verify` takes it. Fails with one line in `error` when
// the kit cannot be read, a stored file is missing or does not expand, or
// the kit has a shape `lexkit build` cannot make (compressed and plain
// files mixed, stored names that differ from the ones a build gives).
bool UnbuildKit(const std::filesystem::path& kitDir, const std::filesystem::path& outDir, UnbuiltKit& result,
                std::string& error);

}  // namespace lexkit
