/*
 * Runs a start routine on a std::thread that is created by the first ResumeThread. Run stores the
 * result and sets finished_ under the mutex, then wakes the waiters, while the exit-code query and
 * the waits read that state under the same mutex.
 */
#include "platform/ui/core/worker_thread.h"

#include <chrono>

#include "platform/win_types.h"

namespace platform {

std::unique_ptr<WorkerThread> WorkerThread::CreateSuspended(StartRoutine routine, void* parameter) {
  if (routine == nullptr) return nullptr;
  return std::unique_ptr<WorkerThread>(new WorkerThread(routine, parameter));
}

WorkerThread::WorkerThread(StartRoutine routine, void* parameter) : routine_(routine), parameter_(parameter) {}

WorkerThread::~WorkerThread() {
  // A thread that was never resumed is not joinable, so there is nothing to wait for.
  if (thread_.joinable()) thread_.join();
}

std::uint32_t WorkerThread::ResumeThread() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (started_) return 0;
  started_ = true;
  thread_ = std::thread([this] { Run(); });
  return 1;
}

void WorkerThread::Run() {
  // Called without the mutex, so queries and timed waits are not held up while the routine works.
  std::uint32_t code = routine_(parameter_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exitCode_ = code;
    finished_ = true;
  }
  // ended_ still exists here, because the destructor joins this thread before the members go.
  ended_.notify_all();
}

bool WorkerThread::GetExitCodeThread(std::uint32_t& exitCode) const {
  std::lock_guard<std::mutex> lock(mutex_);
  exitCode = finished_ ? exitCode_ : STILL_ACTIVE;
  return true;
}

std::uint32_t WorkerThread::WaitForSingleObject(std::uint32_t milliseconds) const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (milliseconds == INFINITE) {
    ended_.wait(lock, [this] { return finished_; });
    return WAIT_OBJECT_0;
  }
  bool done = ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return finished_; });
  return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

}  // namespace platform
