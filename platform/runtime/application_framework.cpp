#include "platform/runtime/application_framework.h"

#include "platform/runtime/runtime.h"

namespace platform {

std::unique_ptr<QApplication> CreateApplicationObject() {
  // Qt keeps references to these for the application object's lifetime.
  static int argc = 1;
  static char programName[] = "share-link-resolver";
  static char* argv[] = {programName, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

int RunApplicationFramework(int (*entryRoutine)()) {
  std::unique_ptr<QApplication> application = CreateApplicationObject();
  // The entry routine runs the message loop itself; its result only says so.
  static_cast<void>(entryRoutine());
  ShutdownRuntime();
  application.reset();
  return kQuitValue;
}

}  // namespace platform
