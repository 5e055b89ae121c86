/*
 * Takes WorkerThread through its life: suspended, running, ended and deleted. A Gate holds the
 * routine at a known point, so the results do not depend on how fast the thread runs.
 */
#include "platform/ui/core/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/win_types.h"

namespace platform {
namespace {

// `ran` shows that the routine was entered, and setting `open` lets it return `result`. `opened`
// is initialised from `open`, so it must stay declared after it.
struct Gate {
  std::atomic<bool> ran{false};
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::uint32_t result = 0;
};

std::uint32_t WaitAtGate(void* parameter) {
  auto* gate = static_cast<Gate*>(parameter);
  gate->ran = true;
  gate->opened.wait();
  return gate->result;
}

TEST(WorkerThread, RunsOnlyAfterResumeAndKeepsItsExitCode) {
  Gate gate;
  gate.result = 7;
  auto thread = WorkerThread::CreateSuspended(&WaitAtGate, &gate);
  ASSERT_NE(thread, nullptr);
  std::uint32_t code = 0;
  ASSERT_TRUE(thread->GetExitCodeThread(code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_FALSE(gate.ran);
  // A wait of 0 only polls, so it cannot hang on a thread that has not been started.
  EXPECT_EQ(thread->WaitForSingleObject(0), WAIT_TIMEOUT);

  EXPECT_EQ(thread->ResumeThread(), 1u);
  EXPECT_EQ(thread->ResumeThread(), 0u);
  EXPECT_EQ(thread->WaitForSingleObject(20), WAIT_TIMEOUT);  // held at the gate
  ASSERT_TRUE(thread->GetExitCodeThread(code));
  EXPECT_EQ(code, STILL_ACTIVE);

  gate.open.set_value();
  EXPECT_EQ(thread->WaitForSingleObject(INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(gate.ran);
  ASSERT_TRUE(thread->GetExitCodeThread(code));
  EXPECT_EQ(code, 7u);
  // The object stays usable after its thread has ended.
  EXPECT_EQ(thread->WaitForSingleObject(0), WAIT_OBJECT_0);
}

TEST(WorkerThread, ExitCodesAreReportedAsReturned) {
  // 0 and 0xFFFFFFFF are also the values of WAIT_OBJECT_0 and WAIT_FAILED. As exit codes they must
  // come through unchanged.
  for (std::uint32_t result : {0u, 1u, 0xFFFFFFFFu}) {
    Gate gate;
    gate.result = result;
    // The gate is opened before the thread starts, so the routine passes it without blocking.
    gate.open.set_value();
    auto thread = WorkerThread::CreateSuspended(&WaitAtGate, &gate);
    thread->ResumeThread();
    ASSERT_EQ(thread->WaitForSingleObject(INFINITE), WAIT_OBJECT_0);
    std::uint32_t code = 0;
    thread->GetExitCodeThread(code);
    EXPECT_EQ(code, result);
  }
}

TEST(WorkerThread, NullRoutineMakesNoThread) {
  EXPECT_EQ(WorkerThread::CreateSuspended(nullptr, nullptr), nullptr);
}

TEST(WorkerThread, DeletingTheObjectWaitsForARunningThread) {
  Gate gate;
  auto thread = WorkerThread::CreateSuspended(&WaitAtGate, &gate);
  thread->ResumeThread();
  // Started before reset(), which blocks this thread until the gate opens. The opener waits for
  // `ran`, so the routine is already running when it is released.
  auto opener = std::async(std::launch::async, [&] {
    while (!gate.ran) std::this_thread::yield();
    gate.open.set_value();
  });
  thread.reset();  // joins: the routine must not outlive `gate`
  opener.get();
  EXPECT_TRUE(gate.ran);
}

TEST(WorkerThread, NeverResumedThreadIsStillActiveAndCanBeDeleted) {
  Gate gate;
  auto thread = WorkerThread::CreateSuspended(&WaitAtGate, &gate);
  std::uint32_t code = 0;
  thread->GetExitCodeThread(code);
  EXPECT_EQ(code, STILL_ACTIVE);
  // The gate was never opened, so this would hang if the routine had been started.
  thread.reset();
  EXPECT_FALSE(gate.ran);
}

}  // namespace
}  // namespace platform
