// Loads arbitrary bytes as a kit file. A kit that loads must save, and what
// it saves must load again and save to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/setup_kit.h"

namespace {

std::vector<std::uint8_t> Saved(CSetupKit& kit) {
  platform::MemorySink out;
  if (!kit.SaveTo(out)) std::abort();
  return out.Written();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MemorySource in(data, size);
  CSetupKit kit;
  if (!kit.LoadFrom(in)) return 0;
  const std::vector<std::uint8_t> first = Saved(kit);
  platform::MemorySource again(first.data(), first.size());
  CSetupKit reloaded;
  if (!reloaded.LoadFrom(again)) std::abort();
  if (Saved(reloaded) != first) std::abort();
  return 0;
}
