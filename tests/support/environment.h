#pragma once

#include <string>
#include <vector>

namespace test_support {

// This process's environment with the entries ("NAME=value") put in, each replacing
// an entry of the same name; an entry of a name alone ("NAME") takes that name out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries);

// The strings' characters as an argv or envp array, ending in nullptr; valid while the strings are.
std::vector<char*> NullTerminated(std::vector<std::string>& strings);

}  // namespace test_support
