/*
 * Starts a program with posix_spawn, gathers what it prints through one pipe and hands that back
 * with its exit status. The environment and argument strings are built first, then viewed as
 * null-ended pointer arrays. The call blocks until the pipe has ended and the child is reaped.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "environment.h"

namespace test_support {

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
  // env and args own the characters that envp and argv point into, so neither may change before
  // posix_spawn returns.
  std::vector<std::string> env = EnvironmentWith(environment);
  std::vector<char*> envp = NullTerminated(env);

  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = NullTerminated(args);

  // Close-on-exec, so that only the child's standard output and error hold the pipe: a
  // program that leaves a process behind must not keep it open.
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the reading starts, or read would never report the end.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    throw std::runtime_error("cannot start " + program);
  }

  ChildResult result;
  std::array<char, 4096> buffer;
  // Draining comes before waitpid: a child facing a full pipe blocks in its write and cannot exit.
  for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
    result.output.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace test_support
