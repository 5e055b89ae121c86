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

// Files made are recorded in order with the parts appended to them: a file
// made again after parts were appended to it starts with none, whatever
// case each call spells the destination in, and a reset forgets them all.
TEST(CSetupStatus, SplitFilesRecordFollowsTheOrderOfMadeFilesAndParts) {
  CSetupStatus status;
  status.NoteFileMade("C:\\Tools\\Big.lex");
  status.NoteFileMade("C:\\Tools\\Other.lex");
  EXPECT_TRUE(status.WasFileMade("c:\\tools\\BIG.LEX"));
  EXPECT_FALSE(status.WasFileMade("C:\\Tools\\Missing.lex"));
  status.NotePartAppended("C:\\TOOLS\\BIG.LEX", "big.ta2");
  EXPECT_TRUE(status.WasPartAppended("c:\\tools\\big.lex", "BIG.TA2"));
  EXPECT_FALSE(status.WasPartAppended("C:\\Tools\\Other.lex", "BIG.TA2"));
  status.NoteFileMade("C:\\Tools\\big.lex");  // made afresh: no parts yet
  EXPECT_FALSE(status.WasPartAppended("C:\\Tools\\Big.lex", "BIG.TA2"));
  EXPECT_TRUE(status.WasFileMade("C:\\Tools\\Big.lex"));
  status.NotePartAppended("C:\\Tools\\Big.lex", "BIG.TA2");
  status.NoteFileMade("C:\\Tools\\Big.lex");  // not asked about in between
  EXPECT_FALSE(status.WasPartAppended("C:\\Tools\\Big.lex", "BIG.TA2"));
  status.NoteFileMade("C:\\Tools\\Late.lex");
  status.NotePartAppended("C:\\Tools\\Late.lex", "LATE.TA2");  // not asked about in between either
  EXPECT_TRUE(status.WasPartAppended("C:\\Tools\\Late.lex", "LATE.TA2"));
  status.Reset(true);
  EXPECT_FALSE(status.WasFileMade("C:\\Tools\\Big.lex"));
  EXPECT_FALSE(status.WasFileMade("C:\\Tools\\Late.lex"));
}

}  // namespace
