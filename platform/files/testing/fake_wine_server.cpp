/*
 * Forks a child that takes the lock and then waits, with one pipe to report back and another to be
 * told to stop. The constructor returns after that report, so Running() is settled by then, and
 * Stop() can be called early or left to the destructor.
 */
#include "platform/files/testing/fake_wine_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace platform::testing {

FakeWineServer::FakeWineServer(const std::string& folder) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  // Wine trusts a server folder only below a private parent.
  ::chmod(std::filesystem::path(folder_).parent_path().c_str(), 0700);
  int ready[2];
  if (::pipe(ready) != 0 || ::pipe(stop_) != 0) return;
  pid_ = ::fork();
  // The child must lock for itself, since POSIX record locks are not inherited across fork. It
  // leaves through _exit, so the test program's exit handlers do not run twice.
  if (pid_ == 0) {
    const int fd = ::open((folder_ + "/lock").c_str(), O_RDWR | O_CREAT, 0600);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    const char ok = ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
    [[maybe_unused]] auto written = ::write(ready[1], &ok, 1);
    char any;
    [[maybe_unused]] auto got = ::read(stop_[0], &any, 1);
    ::_exit(0);
  }
  char ok = 'n';
  // Blocks until the child has tried the lock.
  [[maybe_unused]] auto got = ::read(ready[0], &ok, 1);
  running_ = ok == 'y';
  ::close(ready[0]);
  ::close(ready[1]);
}

FakeWineServer::~FakeWineServer() { Stop(); }

void FakeWineServer::Stop() {
  if (pid_ > 0) {
    [[maybe_unused]] auto written = ::write(stop_[1], "x", 1);
    ::waitpid(pid_, nullptr, 0);
    // Makes a second Stop(), such as the destructor's, skip the child and its pipe.
    pid_ = -1;
    ::close(stop_[0]);
    ::close(stop_[1]);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace platform::testing
