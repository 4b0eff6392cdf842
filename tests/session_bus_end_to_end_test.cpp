// The real program in a session that has no D-Bus session bus, as under a bare X server or
// ssh -X: it must start none, and leave nothing behind once it has ended.
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "background_process.h"
#include "x_display.h"

namespace {

using test_support::XDisplay;

std::string ValueOf(const std::vector<std::string>& environment, const std::string& name) {
  for (const std::string& entry : environment) {
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  }
  return {};
}

// Takes the variable out of the program's environment, also when the test has it.
void Unset(std::vector<std::string>& environment, const std::string& name) {
  std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name + "="); });
  environment.push_back(name);
}

std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.insert(entry.path());
  return files;
}

// The names of the running processes whose environment holds this entry, such as a bus
// daemon that was started for the program and kept its HOME. They are ended, so that a
// failing run leaves none of them behind either.
std::vector<std::string> EndProcessesWith(const std::string& entry) {
  std::vector<std::string> names;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    std::ifstream environ(process.path() / "environ", std::ios::binary);
    const std::string variables = '\0' + std::string{std::istreambuf_iterator<char>(environ), {}};
    if (variables.find('\0' + entry + '\0') == std::string::npos) continue;
    std::ifstream comm(process.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
    kill(std::stoi(process.path().filename().string()), SIGKILL);
  }
  return names;
}

TEST(WithoutASessionBus, TheProgramStartsNoneAndLeavesNothingInItsHome) {
  struct Case {
    const char* session;
    bool runtimeDirectory;
  } cases[] = {{"with a runtime directory that holds no bus", true}, {"without a runtime directory", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.session);
    const XDisplay display(XDisplay::WindowManager::kNone);
    std::vector<std::string> environment = display.Environment();
    Unset(environment, "DBUS_SESSION_BUS_ADDRESS");
    if (!c.runtimeDirectory) Unset(environment, "XDG_RUNTIME_DIR");
    const std::string home = ValueOf(environment, "HOME");
    const std::set<std::filesystem::path> before = FilesUnder(home);
    {
      test_support::BackgroundProcess program(RESOLVER_EXECUTABLE, {}, environment, {});
      const std::string window = display.RunClient({"/usr/bin/xdotool", "search", "--sync", "--onlyvisible",
                                                    "--name", "^Orvanta-Varnel"})
                                     .value_or("");
      ASSERT_FALSE(window.empty());
      static_cast<void>(display.RunClient({"/usr/bin/xdotool", "windowfocus", "--sync", window.substr(0, window.find('\n')), "key",
                                           "Escape"}));
      EXPECT_EQ(program.WaitForExit(std::chrono::seconds(20)), 0);
    }
    EXPECT_EQ(FilesUnder(home), before);
    EXPECT_EQ(EndProcessesWith("HOME=" + home), std::vector<std::string>{});
  }
}

}  // namespace
