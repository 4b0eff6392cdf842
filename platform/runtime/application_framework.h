#pragma once

#include <QApplication>
#include <memory>

// Qt's application object stands in for the platform's application framework.
namespace platform {

// A new application object that never sees the command line: no Qt option given to
// the program takes effect; the platform comes from Qt's environment as usual.
[[nodiscard]] std::unique_ptr<QApplication> CreateApplicationObject();

// Constructs the application object, calls the entry routine once, then runs the exit
// processing (ShutdownRuntime, then the application object goes). Returns the exit code.
[[nodiscard]] int RunApplicationFramework(int (*entryRoutine)());

}  // namespace platform
