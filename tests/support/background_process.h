#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A program running beside the test, ended (SIGTERM, then SIGKILL) when the object goes
// and killed by the system should the test itself die. Its output goes to the test's.
class BackgroundProcess {
 public:
  struct Options {
    std::string workingDirectory{};  // empty: the test's own
    int descriptorForChild = -1;   // when set, the child has it as descriptor 3
  };

  BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, const Options& options);
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;
  ~BackgroundProcess();

  [[nodiscard]] pid_t Pid() const { return pid_; }

  // The exit status once the process has ended, -1 when it did not exit normally;
  // nothing when it is still running after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

}  // namespace test_support
