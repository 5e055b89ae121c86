// Runs a file writer in a child process and kills it with SIGKILL in the
// middle of its writing, at a chosen point and without any race: the child's
// file-size limit is set to `bytesBeforeKill`, so the write that crosses it
// raises SIGXFSZ, whose handler kills the process on the spot. Nothing of
// the writer runs after that write: no cleanup, no destructor, no handler
// of its own, as with `kill -9` from outside.
//
//   EXPECT_TRUE(KilledMidWrite([&] { ReplaceHiveFile(path, big, error); }, 4096));
//   // the file holds the old contents or the new ones; nothing else is left
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace platform::testing {

namespace kill_mid_write_detail {
inline void KillSelf(int) { ::kill(::getpid(), SIGKILL); }
}  // namespace kill_mid_write_detail

// True when the child was killed by SIGKILL: `write` reached the limit.
// False when it returned (exit status 0) or ended otherwise.
inline bool KilledMidWrite(const std::function<void()>& write, std::size_t bytesBeforeKill) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::signal(SIGXFSZ, &kill_mid_write_detail::KillSelf);
    const rlimit limit{static_cast<rlim_t>(bytesBeforeKill), static_cast<rlim_t>(bytesBeforeKill)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    write();
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace platform::testing
