// The wizard demonstration program's command line: the input is split into
// arguments at zero bytes. Parsing must accept or reject without crashing,
// and a rejection must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "setup/wizard/demo/demo_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = fuzz_input::ArgumentsOf(data, size);
  DemoOptions options;
  std::string error;
  if (!ParseDemoOptions(args, options, error) && error.empty()) std::abort();
  return 0;
}
