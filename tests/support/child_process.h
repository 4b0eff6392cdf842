#pragma once

#include <string>
#include <vector>

namespace test_support {

struct ChildResult {
  int exitCode = -1;  // the exit status, or -1 when the child did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs a program to its end with extra environment entries ("NAME=value", replacing one of the same
// name) and collects what it printed.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});

}  // namespace test_support
