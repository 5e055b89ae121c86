// How lexkit's work grows with the size of a kit. A real kit has tens of
// entries; these kits have thousands, so that a step that is quadratic in the
// number of entries shows up at once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/lexkit/kit_manifest.h"
#include "tools/lexkit/kit_medium.h"
#include "tools/lexkit/kit_plan.h"
#include "tools/lexkit/kit_verify.h"

namespace {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexkit-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : "/tmp";
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A manifest of `files` entries over ten packages and two disks; every
// payload is the same 1 KB file, stored under its own name.
std::string ManifestText(int files) {
  std::string text = R"({"name": "Bench", "disks": ["1", "2"], "packages": [)";
  for (int p = 0; p < 10; ++p) {
    text += (p ? "," : "") + std::string(R"({"name": "P)") + std::to_string(p) + R"(", "files": [)";
    for (int f = p; f < files; f += 10) {
      text += (f != p ? "," : "") + std::string(R"({"name": "F)") + std::to_string(f) +
              R"(.LEX", "destination": "%TOOLDIR%", "source": "payload.bin", "disk": )" +
              std::to_string(1 + f % 2) + "}";
    }
    text += R"(], "wordKeys": [{"key": "HKEY_LOCAL_MACHINE\\Spelling\\1033\\Normal", "engine": "E.DLL", "dictionary": "F0.LEX"}]})";
  }
  return text + "]}";
}

void BM_ParseManifest(benchmark::State& state) {
  const std::string text = ManifestText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lexkit::KitManifest manifest;
    std::string error;
    benchmark::DoNotOptimize(lexkit::ParseKitManifest(text, "bench.json", "/tmp", manifest, error));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseManifest)->Arg(1000)->Arg(8000);

void BM_BuildAndVerify(benchmark::State& state) {
  BenchFolder folder;
  std::ofstream(folder.path / "payload.bin") << std::string(1024, 'x');
  lexkit::KitManifest manifest;
  std::string error;
  if (!lexkit::ParseKitManifest(ManifestText(static_cast<int>(state.range(0))), "bench.json", folder.path,
                                manifest, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool compress = state.range(1) != 0;
  for (auto _ : state) {
    lexkit::KitPlan plan;
    lexkit::KitVerifyReport report;
    const bool ok = lexkit::PlanKit(manifest, "bench.json", lexkit::PlanOptions{compress}, plan, error) &&
                    lexkit::WriteKitMedium(plan, folder.path / "out", error) &&
                    lexkit::VerifyKitMedium(folder.path / "out", report, error) && report.problems.empty();
    if (!ok) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndVerify)->Args({500, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
