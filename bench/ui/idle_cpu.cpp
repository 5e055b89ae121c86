// Processor time the message loop spends while a program polls a worker
// from its idle processing (the install progress page does this for the
// whole copy). OnIdle keeps returning true for as long as the worker runs;
// the loop must not turn that into a busy wait.
//
//   ui_idle_cpu [seconds]     (default 3)
// Prints the CPU time used over the wait as a share of one core, and exits
// non-zero when it exceeds 3 %.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/core/worker_thread.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Job {
  double seconds = 3;
  std::atomic<bool> done{false};
};

std::uint32_t SleepingWorker(void* parameter) {
  auto* job = static_cast<Job*>(parameter);
  std::this_thread::sleep_for(std::chrono::duration<double>(job->seconds));
  job->done = true;
  return 0;
}

class PollingApp : public platform::Application {
 public:
  explicit PollingApp(Job& job) : job_(job) {}
  bool OnIdle(long) override {
    if (job_.done) {
      PostQuitMessage(0);
      return false;
    }
    return true;  // the poll flag is set: keep being called
  }

 private:
  Job& job_;
};

}  // namespace

int main(int argc, char** argv) {
  Job job;
  if (argc > 1) job.seconds = std::atof(argv[1]);
  platform::EnsureQtApplication();
  PollingApp app(job);
  auto worker = platform::WorkerThread::CreateSuspended(&SleepingWorker, &job);

  auto wallStart = std::chrono::steady_clock::now();
  double cpuStart = CpuSeconds();
  worker->ResumeThread();
  app.RunMessageLoop();
  double cpu = CpuSeconds() - cpuStart;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  worker->WaitForSingleObject(platform::INFINITE);

  double share = 100.0 * cpu / wall;
  std::printf("idle polling for %.2f s: %.3f s CPU = %.2f %% of one core, %ld idle calls (%.0f per second)\n", wall,
              cpu, share, app.IdleCalls(), static_cast<double>(app.IdleCalls()) / wall);
  return share < 3.0 ? 0 : 1;
}
