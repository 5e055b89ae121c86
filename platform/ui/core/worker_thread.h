// A worker thread with the lifecycle of a Windows thread: created suspended
// with a start routine and one argument, started by ResumeThread, alive
// (exit code STILL_ACTIVE) until the routine returns, then holding the
// routine's result as its exit code. The object outlives the thread: it is
// deleted by its owner, never by itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

inline constexpr std::uint32_t INFINITE = 0xFFFFFFFF;
inline constexpr std::uint32_t WAIT_OBJECT_0 = 0;
inline constexpr std::uint32_t WAIT_TIMEOUT = 258;
inline constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFF;

class WorkerThread {
 public:
  using StartRoutine = std::uint32_t (*)(void* parameter);

  // Null when routine is null. Nothing runs until ResumeThread.
  static std::unique_ptr<WorkerThread> CreateSuspended(StartRoutine routine, void* parameter);

  // Waits for a running thread to end: a thread object never abandons its thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Returns the previous suspend count (1 for the first call on a new
  // thread, 0 once it runs). The thread starts when the count reaches 0.
  std::uint32_t ResumeThread();

  // Always true for a live object; `exitCode` is STILL_ACTIVE while the
  // thread is suspended or running, else the routine's result.
  bool GetExitCodeThread(std::uint32_t& exitCode) const;

  // WAIT_OBJECT_0 once the routine has returned, WAIT_TIMEOUT when it has not
  // within `milliseconds` (INFINITE waits for ever; a suspended thread that
  // is never resumed never ends). Blocks without spinning.
  std::uint32_t WaitForSingleObject(std::uint32_t milliseconds) const;

 private:
  WorkerThread(StartRoutine routine, void* parameter);
  void Run();

  StartRoutine routine_;
  void* parameter_;
  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  bool started_ = false;
  bool finished_ = false;
  std::uint32_t exitCode_ = 0;
  std::thread thread_;
};

}  // namespace platform
