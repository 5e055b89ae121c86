#include "setup/kit/setup_status.h"

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(CSetupStatus, ResetGivesTheStartValuesOfARun) {
  CSetupStatus status;
  status.m_dwBytesDone = 5;
  status.m_nState = stateNoAccess;
  status.m_bBusy = 1;
  status.SetCurrentFile("C:\\X");
  status.m_nDisk = 3;
  status.m_dwBytesTotal = 9;
  status.Reset(false);
  EXPECT_EQ(status.m_dwBytesDone, 0u);
  EXPECT_EQ(status.m_nState, stateIdle);
  EXPECT_EQ(status.m_bBusy, 0u);
  EXPECT_EQ(status.GetCurrentFile(), "");
  EXPECT_EQ(status.m_nDisk, 1);
  EXPECT_FALSE(status.m_bRecopyFiles);
  EXPECT_EQ(status.m_dwBytesTotal, 0u);
}

// The reader on the user-interface thread must only ever see a whole text,
// never a mixture of the old and the new one.
TEST(CSetupStatus, CurrentFileIsNeverSeenHalfReplaced) {
  CSetupStatus status;
  const std::string first(300, 'a');
  const std::string second(700, 'b');
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) status.SetCurrentFile(i % 2 == 0 ? first : second);
    done = true;
  });
  int torn = 0;
  while (!done) {
    const std::string seen = status.GetCurrentFile();
    if (!seen.empty() && seen != first && seen != second) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
