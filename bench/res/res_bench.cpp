// How long the resource reader takes on a module of the size the programs
// ship (a few hundred strings, a few dozen dialogs) and on one sixteen times
// larger: reading the module, finding strings, decoding dialog templates.
#include <benchmark/benchmark.h>

#include "platform/res/dialog_template_reader.h"
#include "platform/res/module.h"
#include "platform/res/resource_table.h"
#include "platform/res/string_table.h"
#include "platform/res/test_fixtures.h"

namespace {

using platform::testing::Bytes;

// Builds one dialog template in memory order: header, title, font, then `items` buttons. The count
// goes into the header before the items exist, so it must match the number of passes through the
// loop below.
Bytes Dialog(int items) {
  Bytes t;
  platform::testing::PutU32(t, 0x80C800C0u);
  platform::testing::PutU32(t, 0);
  platform::testing::PutU16(t, static_cast<std::uint16_t>(items));
  for (int v : {0, 0, 300, 200}) platform::testing::PutU16(t, static_cast<std::uint16_t>(v));
  platform::testing::PutU16(t, 0);
  platform::testing::PutU16(t, 0);
  platform::testing::PutUtf16(t, u"Proofing Tools Setup", true);
  platform::testing::PutU16(t, 8);
  platform::testing::PutUtf16(t, u"Tahoma", true);
  // Each item starts on a 4-byte boundary counted from the start of the template, so the padding
  // goes before an item and none follows the last one.
  for (int i = 0; i < items; ++i) {
    while (t.size() % 4) t.push_back(0);
    platform::testing::PutU32(t, 0x50010000u);
    platform::testing::PutU32(t, 0);
    for (int v : {7, 7 + 12 * i, 200, 10}) platform::testing::PutU16(t, static_cast<std::uint16_t>(v));
    platform::testing::PutU16(t, static_cast<std::uint16_t>(1000 + i));
    // 0xFFFF says that the class follows as a 16-bit number instead of a zero-terminated name.
    platform::testing::PutU16(t, 0xFFFF);
    platform::testing::PutU16(t, platform::kClassButton);
    platform::testing::PutUtf16(t, u"Install the spelling checker", true);
    platform::testing::PutU16(t, 0);
  }
  return t;
}

// `scale` 1: 512 strings in 32 blocks and 32 dialogs of 20 items.
Bytes Module(int scale) {
  Bytes res = platform::testing::ResFileStart();
  // Blocks count from 1 and hold 16 strings each: block b has ids (b - 1) * 16 to (b - 1) * 16 +
  // 15. Blocks 1 to 32 thus give ids 0 to 511, the range the lookups below step through.
  for (int block = 1; block <= 32 * scale; ++block) {
    std::vector<std::u16string> texts(16, u"Setup cannot find the file named \"Setup.kit\".");
    platform::testing::AddResRecord(res, platform::RT_STRING, static_cast<std::uint16_t>(block), 0x0410,
                                    platform::testing::StringBlock(texts));
  }
  const Bytes dialog = Dialog(20);
  for (int id = 100; id < 100 + 32 * scale; ++id) {
    platform::testing::AddResRecord(res, platform::RT_DIALOG, static_cast<std::uint16_t>(id), 0x0410, dialog);
  }
  return res;
}

// The module is built before the timed loop, so only parsing is measured.
void BM_ReadModule(benchmark::State& state) {
  const Bytes bytes = Module(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ResourceTable::FromBytes(bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadModule)->Arg(1)->Arg(16);

void BM_FindString(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const auto table = platform::ResourceTable::FromBytes(Module(scale));
  std::uint32_t id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::FindString(*table, id, 0x0410));
    // 37 is odd and the id count a power of two (512 or 8192), so every id comes up once before
    // any repeats: 0, 37, ... 481, then 518 % 512 = 6. A step longer than 16 also puts successive
    // lookups in different blocks.
    id = (id + 37) % (512u * scale);
  }
}
BENCHMARK(BM_FindString)->Arg(1)->Arg(16);

// The argument is the number of items in one dialog, not a module scale.
void BM_DecodeDialog(benchmark::State& state) {
  const Bytes dialog = Dialog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::DecodeDialogTemplate(dialog));
  }
}
BENCHMARK(BM_DecodeDialog)->Arg(20)->Arg(200);

void BM_LoadStringA(benchmark::State& state) {
  const Bytes bytes = Module(1);
  // Must come before the loop, which looks its strings up through ProgramModule().
  platform::SetProgramResources(bytes.data(), bytes.size());
  char buffer[256];
  std::uint32_t id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::LoadStringA(platform::ProgramModule(), id, buffer, sizeof buffer));
    id = (id + 37) % 512u;
  }
}
BENCHMARK(BM_LoadStringA);

}  // namespace
