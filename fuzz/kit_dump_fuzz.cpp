// Dumps whatever kit arbitrary bytes load as, the way lexkit dump does: the
// JSON written directly must be the document's own dump(2), and both forms
// must read the same whether the entries come from the kit's stored form or
// from the built file array (the writer copies whole lines into its buffer,
// so a wrong size shows here).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MemorySource in(data, size);
  CSetupKit kit;
  if (!kit.LoadFrom(in)) return 0;
  const std::string storedText = lexkit::DumpKitText(kit);
  const std::string storedJson = lexkit::DumpKitJsonText(kit);
  if (storedJson != lexkit::DumpKitJson(kit).dump(2)) std::abort();  // builds the file array
  if (lexkit::DumpKitText(kit) != storedText) std::abort();
  if (lexkit::DumpKitJsonText(kit) != storedJson) std::abort();
  return 0;
}
