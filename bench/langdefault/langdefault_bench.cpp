// Times what opening a default-language chooser costs on a machine with
// every named language registered in all five variants (310 spelling tools):
// the two display lists and the four applications' reads, each of which
// walks the registration tree again. Also the name lookups on their own and
// one written default (the hive is saved before the write returns).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "langdefault/app_language.h"
#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/variant_names.h"
#include "langdefault/language_test_image.h"
#include "langdefault/parse_language_name.h"
#include "proofreg/proof_tool_inventory.h"

namespace {

std::string EveryLanguageInEveryVariant() {
  std::string keys = langtest::AllClients();
  for (const LanguageNameEntry& language : LanguageNameTable()) {
    for (int variant = 0; variant < kVariantCount; ++variant) {
      keys += langtest::Speller(language.lcid, GetVariantKeyName(variant));
    }
  }
  return keys;
}

// The stored defaults are languages that are gone, so every read also takes
// the fallback: the slowest path.
std::string StaleDefaults() {
  return langtest::Join(
      {langtest::HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker").String("Speller", "1061\\Legal"),
       langtest::HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options").Dword("Language ID", 1061),
       langtest::HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Outlook\\Options\\Spelling")
           .String("Speller", "1061\\Normal")});
}

void BM_LanguageNames(benchmark::State& state) {
  langtest::UseEnglishNames();
  std::string name;
  for (auto _ : state) {
    for (const LanguageNameEntry& language : LanguageNameTable()) {
      GetLanguageName(language.lcid, kVariantLegal, name);
      benchmark::DoNotOptimize(name);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LanguageNameTable().size()));
}
BENCHMARK(BM_LanguageNames);

void BM_OpenChooser(benchmark::State& state) {
  langtest::UseEnglishNames();
  platform::testing::TestImage image(EveryLanguageInEveryVariant(), StaleDefaults());
  for (auto _ : state) {
    CProofToolList all;
    CProofToolList normal;
    std::vector<std::string> allNames;
    std::vector<std::string> normalNames;
    EnumSpellers(all, &allNames, false);
    EnumSpellers(normal, &normalNames, true);
    for (ZeziviApp app : kAppRefreshOrder) {
      std::string name;
      int lcid = 0;
      int variant = -1;
      benchmark::DoNotOptimize(ReadAppLanguage(app, name, lcid, variant));
    }
  }
}
BENCHMARK(BM_OpenChooser)->Unit(benchmark::kMillisecond);

void BM_ParseLastName(benchmark::State& state) {
  langtest::UseEnglishNames();
  platform::testing::TestImage image(EveryLanguageInEveryVariant());
  std::string last;
  GetLanguageName(15370, kVariantLegal, last);
  for (auto _ : state) {
    int lcid = 0;
    int variant = -1;
    benchmark::DoNotOptimize(ParseLanguageName(last, lcid, variant));
  }
}
BENCHMARK(BM_ParseLastName)->Unit(benchmark::kMillisecond);

void BM_WriteDefault(benchmark::State& state) {
  platform::testing::TestImage image(EveryLanguageInEveryVariant(), StaleDefaults());
  int round = 0;
  for (auto _ : state) WriteAppLanguage(ZeziviApp::Excel, 1033, ++round % kVariantCount);
}
BENCHMARK(BM_WriteDefault)->Unit(benchmark::kMillisecond);

}  // namespace
