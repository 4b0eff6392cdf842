#include "platform/runtime/application_framework.h"

#include <new>

#include "platform/runtime/fatal_error.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/session_bus.h"
#include "platform/text/constant_area.h"

namespace platform {
namespace {

// Memory that runs out in Qt's or the standard library's allocations ends the program
// as a failed RuntimeAlloc does; only the size is not known.
[[noreturn]] void ReportMemoryExhausted() { ReportFatalError(Constants().memoryExhausted, 0, 0); }

// Every event of the program, and so every handler and all window code in the loop,
// is delivered through notify: the one place to catch what would otherwise end in
// std::terminate.
class ApplicationObject : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      ReportMemoryExhausted();
    }
  }
};

}  // namespace

std::unique_ptr<QApplication> CreateApplicationObject() {
  KeepDbusFromStartingASessionBus();
  // Qt keeps references to these for the application object's lifetime.
  static int argc = 1;
  static char programName[] = "share-link-resolver";
  static char* argv[] = {programName, nullptr};
  return std::make_unique<ApplicationObject>(argc, argv);
}

int RunApplicationFramework(int (*entryRoutine)()) {
  std::unique_ptr<QApplication> application = CreateApplicationObject();
  // The entry routine runs the message loop itself; its result only says so. What it
  // does outside the loop, such as building the window, is not under notify.
  try {
    static_cast<void>(entryRoutine());
  } catch (const std::bad_alloc&) {
    ReportMemoryExhausted();
  }
  ShutdownRuntime();
  application.reset();
  return kQuitValue;
}

}  // namespace platform
