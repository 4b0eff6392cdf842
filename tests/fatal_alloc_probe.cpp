// Runs out of memory with a test watching the error box. A number asks the runtime heap for
// that many bytes, with "without-runtime" after it before the runtime has started; "in-handler"
// runs MainWindow whose resolve button asks Qt for a text larger than memory allows, and
// "at-start" asks for it while the program starts, before the loop.
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "edited_main_window.h"
#include "message_box_reader.h"
#include "platform/runtime/application_framework.h"
#include "platform/runtime/runtime.h"
#include "platform/text/constant_area.h"
#include "platform/text/runtime_heap.h"
#include "resolver/main_window.h"

namespace {

// Under the address sanitizer the allocator's own limits make the allocation fail;
// elsewhere a limit on the address space does.
void LimitAddressSpace() {
#if !defined(__SANITIZE_ADDRESS__)
  std::ifstream status("/proc/self/statm");
  unsigned long pages = 0;
  status >> pages;
  const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (512UL << 20);
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
#endif
}

// Beyond both limits above: Qt's allocation fails and Qt throws std::bad_alloc.
void AskQtForTooLargeAText() {
  constexpr qsizetype kCharacters = qsizetype{700} << 20;
  const QString text(kCharacters, u'x');
  std::printf("made a text of %lld characters\n", static_cast<long long>(text.size()));
}

// MainWindow as the program has it, but for a resolve button that asks for too large a text.
void StartMainWindowRuntime() {
  test_support::DismissNextMessageBox(test_support::PrintMessageBox);
  // Kept for the runtime, which holds the definition until it shuts down.
  static const test_support::EditedMainWindow window([](platform::ControlRecord& control) {
    if (control.name == platform::Constants().resolveButtonName) control.events.clicked = &AskQtForTooLargeAText;
  });
  platform::StartRuntime(window.Definition());
}

int RunClickingTheResolveButton() {
  StartMainWindowRuntime();
  platform::LoadStartWindow(resolver::kMainWindowId);
  QTimer::singleShot(0, [] {
    auto* button = qobject_cast<QAbstractButton*>(
        platform::FindControl(resolver::kMainWindowId, platform::Constants().resolveButtonName));
    if (button != nullptr) button->click();
  });
  platform::RunMessageLoop();
  return 0;
}

int RunAskingBeforeTheWindowIsLoaded() {
  StartMainWindowRuntime();
  AskQtForTooLargeAText();
  platform::LoadStartWindow(resolver::kMainWindowId);
  platform::RunMessageLoop();
  return 0;
}

}  // namespace

// Lets the sanitizer's allocator refuse a block the way the system's heap would.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

int main(int argc, char* argv[]) {
  const std::string_view mode = argc > 1 ? argv[1] : "2147483647";
  if (mode == "in-handler" || mode == "at-start") {
    LimitAddressSpace();
    const int exitCode = platform::RunApplicationFramework(mode == "in-handler" ? &RunClickingTheResolveButton
                                                                                : &RunAskingBeforeTheWindowIsLoaded);
    std::printf("ended with %d\n", exitCode);
    return exitCode;
  }
  QApplication application(argc, argv);
  test_support::DismissNextMessageBox(test_support::PrintMessageBox);
  if (argc > 2 && std::string_view(argv[2]) == "without-runtime") {
    const rlimit noCoreFile{0, 0};  // the abort leaves nothing behind
    setrlimit(RLIMIT_CORE, &noCoreFile);
  } else {
    platform::StartRuntime({});
  }
  LimitAddressSpace();
  void* block = platform::RuntimeAlloc(std::stoi(std::string(mode)));
  std::printf("allocated %p\n", block);
  return 0;
}
