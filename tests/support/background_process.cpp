/*
 * Starts a program with fork and execve, and ends and reaps it when the object goes. WaitForExit
 * polls without blocking and stores the exit code, which tells the destructor whether anything is
 * left to stop: first SIGTERM, then after five seconds SIGKILL.
 */
#include "background_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "environment.h"
#include "poll_until.h"

namespace test_support {

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment, const Options& options) {
  // The pointer arrays refer into env and args, so these must stay alive and unchanged until
  // execve.
  std::vector<std::string> env = EnvironmentWith(environment);
  std::vector<char*> envp = NullTerminated(env);
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = NullTerminated(args);
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for " + program);
  if (pid_ == 0) {
    // Only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no death signal would come.
    if (getppid() != parent) _exit(127);
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(127);
    // dup2 clears close-on-exec, except on a descriptor that already is 3.
    if (options.descriptorForChild == 3) {
      if (fcntl(3, F_SETFD, 0) < 0) _exit(127);
    } else if (options.descriptorForChild >= 0 && dup2(options.descriptorForChild, 3) < 0) {
      _exit(127);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
}

BackgroundProcess::~BackgroundProcess() {
  if (exitCode_.has_value()) return;
  kill(pid_, SIGTERM);
  if (!WaitForExit(std::chrono::seconds(5)).has_value()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> BackgroundProcess::WaitForExit(std::chrono::milliseconds timeout) {
  PollUntil(
      [this] {
        int status = 0;
        if (!exitCode_.has_value() && waitpid(pid_, &status, WNOHANG) == pid_) {
          // Stored because a reaped pid cannot be waited for again; -1 stands for an end by
          // signal.
          exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exitCode_.has_value();
      },
      timeout, std::chrono::milliseconds(10));
  return exitCode_;
}

}  // namespace test_support
