// The wizard demonstration program's command line: the input is split into
// arguments at zero bytes. Parsing must accept or reject without crashing,
// and a rejection must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "setup/wizard/demo/demo_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(current);
  DemoOptions options;
  std::string error;
  if (!ParseDemoOptions(args, options, error) && error.empty()) std::abort();
  return 0;
}
