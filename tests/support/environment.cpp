/*
 * Builds the environment for a child process and the pointer arrays that exec-style calls take.
 */
#include "environment.h"

#include <algorithm>
#include <iterator>
#include <string_view>

extern char** environ;

namespace test_support {
namespace {

// Without '=' find gives npos and the whole entry is the name, so "LANG" and "LANG=C" both yield
// "LANG".
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const bool replaced = std::ranges::any_of(entries, [&](const std::string& entry) { return NameOf(entry) == NameOf(*e); });
    if (!replaced) environment.emplace_back(*e);
  }
  // Bare names have done their work in the loop above by dropping the inherited entry; only
  // "NAME=value" entries are added.
  std::ranges::copy_if(entries, std::back_inserter(environment),
                       [](const std::string& entry) { return entry.find('=') != std::string::npos; });
  return environment;
}

std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace test_support
