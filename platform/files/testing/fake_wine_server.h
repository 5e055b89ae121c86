// Stands in for a running wineserver: a child process holds the POSIX lock
// on the first byte of the lock file in a server folder until told to go,
// as Wine does while it runs for a prefix.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::testing {

class FakeWineServer {
 public:
  // `folder` is the prefix's server folder (upstream's or Debian's place).
  explicit FakeWineServer(const std::string& folder);
  ~FakeWineServer();
  FakeWineServer(const FakeWineServer&) = delete;
  FakeWineServer& operator=(const FakeWineServer&) = delete;

  // Ends the child, which lets go of the lock, and removes the folder.
  void Stop();
  bool Running() const { return running_; }
  pid_t Pid() const { return pid_; }

 private:
  std::string folder_;
  int stop_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace platform::testing
