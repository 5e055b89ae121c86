// Times the inventory on a machine with every named language registered for
// all four tools in all five variants (1,240 registrations, 1,220 listed, as
// language 19 never is): one full walk, the speller display list, the file
// question a removal asks for every file it deletes, the engine look-up
// registration makes for a Zezivi engine that is not there, and a package's
// registration and removal (Register, IsRegistered, Unregister).
//
// Release build, 15 cores: walk 15.5 ms, display list 4.8 ms, file question
// 13.5 ms, engine look-up 14.5 ms, six word keys registered, tested and
// removed 46 ms (each change saves the 1,240-key hive).
#include <benchmark/benchmark.h>

#include <string>

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/tool_names.h"
#include "langdefault/catalog/variant_names.h"
#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"
#include "proofreg/proof_tool_inventory.h"
#include "resources/embedded_resources.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_word_key.h"

namespace {

// Hive text: key names with doubled backslashes, values quoted.
std::string EveryToolInEveryLanguage() {
  std::string keys;
  for (int tool = 0; tool < kToolCount; ++tool) {
    for (const LanguageNameEntry& language : LanguageNameTable()) {
      for (int variant = 0; variant < kVariantCount; ++variant) {
        const std::string name = std::string(GetToolKeyName(tool)) + std::to_string(language.lcid) +
                                 GetVariantKeyName(variant);
        keys += "[Software\\\\Zivuduvad\\\\Shared Tools\\\\Proofing Tools\\\\" + std::string(GetToolKeyName(tool)) +
                "\\\\" + std::to_string(language.lcid) + "\\\\" + GetVariantKeyName(variant) + "]\n" +
                "\"Dictionary\"=\"C:\\\\Proof\\\\" + name + ".LEX\"\n" + "\"Engine\"=\"C:\\\\Proof\\\\" + name +
                ".DLL\"\n\n";
      }
    }
  }
  return keys;
}

void UseEnglishNames() {
  const auto res = resources::LexinstallResourceData();
  platform::SetProgramResources(res.data(), res.size());
}

void BM_EnumProofTools(benchmark::State& state) {
  platform::testing::TestImage image(EveryToolInEveryLanguage());
  for (auto _ : state) {
    CProofToolList tools;
    EnumProofTools(tools);
    if (tools.GetCount() != 1220) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * 1220);
}
BENCHMARK(BM_EnumProofTools)->Unit(benchmark::kMillisecond);

void BM_SpellerDisplayList(benchmark::State& state) {
  UseEnglishNames();
  platform::testing::TestImage image(EveryToolInEveryLanguage());
  for (auto _ : state) {
    CProofToolList spellers;
    std::vector<std::string> names;
    EnumSpellers(spellers, &names);
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_SpellerDisplayList)->Unit(benchmark::kMillisecond);

// Not registered: every record is looked at.
void BM_IsFileRegisteredMiss(benchmark::State& state) {
  platform::testing::TestImage image(EveryToolInEveryLanguage());
  for (auto _ : state) benchmark::DoNotOptimize(IsFileRegistered("ESSPELL.LEX"));
}
BENCHMARK(BM_IsFileRegisteredMiss)->Unit(benchmark::kMillisecond);

void BM_FindInstalledEngineMiss(benchmark::State& state) {
  platform::testing::TestImage image(EveryToolInEveryLanguage());
  std::string path;
  for (auto _ : state) benchmark::DoNotOptimize(FindInstalledEngine(path, "MSSP232.DLL"));
}
BENCHMARK(BM_FindInstalledEngineMiss)->Unit(benchmark::kMillisecond);

// A spelling package's six word keys, as the Spanish sample kit has them,
// registered, tested and removed on the large machine.
void BM_PackageRegisterAndRemove(benchmark::State& state) {
  platform::testing::TestImage image(EveryToolInEveryLanguage());
  RunContext run;
  const EngineServices services(run);
  CSetupWordKey keys[] = {
      {"HKEY_LOCAL_MACHINE\\Spelling\\1034\\Normal", "ESSPELL.DLL", "ESSPELL.LEX"},
      {"HKEY_CURRENT_USER\\Spelling\\1034\\Normal", "ESSPELL.DLL", "ESSPELL.LEX"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\3082\\Normal",
       "ESSPELL.DLL", "ESSPELL.LEX"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034", "~ID", "ESSPELL.LEX"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034", "~ST", "0xffffffff"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Morphologic\\Speller\\1034", "~SO", "HM"},
  };
  for (CSetupWordKey& key : keys) key.SetEntryServices(&services);
  for (auto _ : state) {
    for (const CSetupWordKey& key : keys) CSetupWordKey(key).Register();
    for (const CSetupWordKey& key : keys) benchmark::DoNotOptimize(CSetupWordKey(key).IsRegistered());
    for (const CSetupWordKey& key : keys) CSetupWordKey(key).Unregister();
  }
}
BENCHMARK(BM_PackageRegisterAndRemove)->Unit(benchmark::kMillisecond);

}  // namespace
