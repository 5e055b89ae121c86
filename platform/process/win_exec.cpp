/*
 * Starts a command line's program through Wine, detached, and reports whether the exec succeeded.
 * WinExec splits the line, needs a current machine image and a wine on PATH, then builds the
 * argument and environment arrays before StartDetached forks, so that the children allocate
 * nothing. A middle child forks the grandchild that becomes Wine and exits at once. The
 * grandchild's errno comes back over a pipe only if its exec fails.
 */
#include "platform/process/win_exec.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/process/command_line_split.h"

extern char** environ;

namespace platform {

namespace {

// The caller's environment with WINEPREFIX naming the image.
std::vector<std::string> WineEnvironment(const std::string& prefix) {
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // The 11 characters include the equals sign, so a longer name such as WINEPREFIX2 is kept. An
    // inherited WINEPREFIX is dropped so that the one added below is the only one.
    if (std::strncmp(*entry, "WINEPREFIX=", 11) != 0) variables.emplace_back(*entry);
  }
  variables.push_back("WINEPREFIX=" + prefix);
  return variables;
}

// The pointers reach into `texts`, which must outlive them unchanged; execve needs the closing
// null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the grandchild, between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunDetached(const char* program, char* const argv[], char* const envp[], int reportFd) {
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // With a standard stream closed in the caller, open may return 0, 1 or 2, which must stay
    // open.
    if (null > 2) close(null);
  }
  execve(program, argv, envp);
  // Saved first, as write may change errno.
  const int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// Forks twice so that the program belongs to no one here and leaves no
// zombie; a close-on-exec pipe tells whether the exec itself succeeded.
bool StartDetached(const char* program, char* const argv[], char* const envp[]) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) RunDetached(program, argv, envp, report[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  // While this copy of the write end stayed open, the read below would never see the end of the
  // pipe.
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  // A successful exec closes the pipe, so read gives 0; a failed one gives the bytes of errno.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || name.empty()) return std::string();
  std::string folders = path;
  // Using <= lets a trailing colon count: for "/bin:" the second round has start 5, equal to the
  // size, and tries "./" plus the name.
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry is the current folder, as for the shell.
    const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::string();
}

std::uint32_t WinExec(const std::string& commandLine, int /*showCommand*/) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty() || arguments.front().empty()) return kWinExecBadFormat;
  const MachineImage* image = MachineImage::Current();
  if (image == nullptr) return kWinExecPathNotFound;
  std::string wine = FindOnPath("wine");
  if (wine.empty()) return kWinExecFileNotFound;

  arguments.insert(arguments.begin(), "wine");
  std::vector<std::string> environment = WineEnvironment(image->Root());
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  return StartDetached(wine.c_str(), argv.data(), envp.data()) ? kWinExecStarted : kWinExecFileNotFound;
}

}  // namespace platform
