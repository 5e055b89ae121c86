// `lexkit compress` and `lexkit expand` on whole files: the result appears
// under its name only when it is complete, so a failed run leaves no
// half-written file behind (and an older file of that name as it was).
#pragma once

#include <string>

namespace lexkit {

// As platform::ExpandFile and platform::CompressFile (bytes written or a
// negative LZERROR_* code), writing into a temporary file beside `hostOut`
// that is renamed to `hostOut` on success and removed on failure.
long ExpandFileWhole(const std::string& hostIn, const std::string& hostOut);
long CompressFileWhole(const std::string& hostIn, const std::string& hostOut);

}  // namespace lexkit
