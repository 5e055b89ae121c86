// A kit saved to and loaded from bytes in memory, for the kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/setup_kit.h"

namespace kit_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Saved(CSetupKit& kit) {
  platform::MemorySink stream;
  EXPECT_TRUE(kit.SaveTo(stream));
  return stream.Written();
}

inline bool LoadBytes(CSetupKit& kit, const Bytes& bytes) {
  platform::MemorySource stream(bytes.data(), bytes.size());
  return kit.LoadFrom(stream);
}

}  // namespace kit_test
