/*
 * Checks the scan against scripted results instead of a registry, so that endings such as a key
 * deleted midway can be played at will. Each case fixes both the answer and the number of reads,
 * which shows where the scan stopped.
 */
#include "proofreg/value_name_scan.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win_types.h"

namespace {

struct Step {
  long result;
  const char* name;
};

// Answers the steps in order, then `after` at every further index.
ValueNameReader Scripted(std::vector<Step> steps, long after, int& calls) {
  // The steps are copied into the reader, but the counter is held by reference and must outlive
  // it.
  return [steps, after, &calls](std::uint32_t index, std::string& name) {
    ++calls;
    if (index >= steps.size()) return after;
    name = steps[index].name;
    return steps[index].result;
  };
}

TEST(AnyValueNameContains, StopsAtTheEndAndAtEveryFailureButAnOverlongName) {
  using namespace platform;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    long after;
    bool found;
    int calls;
  } const cases[] = {
      {"match in any case", {{ERROR_SUCCESS, "C:\\Z\\Excel.exe"}}, ERROR_NO_MORE_ITEMS, true, 1},
      {"no match", {{ERROR_SUCCESS, "WINWORD.EXE"}}, ERROR_NO_MORE_ITEMS, false, 2},
      {"overlong name passed over", {{ERROR_MORE_DATA, ""}, {ERROR_SUCCESS, "EXCEL.EXE"}}, ERROR_NO_MORE_ITEMS, true, 2},
      {"key deleted meanwhile", {{ERROR_SUCCESS, "WINWORD.EXE"}}, ERROR_KEY_DELETED, false, 2},
      {"access lost", {}, ERROR_ACCESS_DENIED, false, 1},
      {"empty key", {}, ERROR_NO_MORE_ITEMS, false, 1},
  };
  for (const Case& c : cases) {
    int calls = 0;
    EXPECT_EQ(AnyValueNameContains(Scripted(c.steps, c.after, calls), "EXCEL.EXE"), c.found) << c.what;
    // In "no match", index 0 gives WINWORD.EXE and index 1 the end of the list, hence 2 reads.
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

}  // namespace
