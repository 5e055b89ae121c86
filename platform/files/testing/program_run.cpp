/*
 * Both functions hand a command line to the shell and decode its wait status alike: the exit code
 * after a normal end, else -1.
 */
#include "platform/files/testing/program_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "platform/files/testing/file_text.h"

namespace platform::testing {

ProgramRun RunShell(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  // pclose gives a wait status, not the exit code: on Linux "exit 3" arrives as 0x300, which
  // WEXITSTATUS turns into 3.
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

RunResult RunCapturing(const std::string& command, const std::filesystem::path& folder) {
  const std::filesystem::path out = folder / "stdout.txt";
  const std::filesystem::path err = folder / "stderr.txt";
  const std::string line = command + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
  const int status = std::system(line.c_str());
  // Both files must be read here, before the removals below.
  RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
  std::filesystem::remove(err, ignored);
  return result;
}

}  // namespace platform::testing
