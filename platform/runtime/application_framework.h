#pragma once

#include <QApplication>
#include <memory>

// Qt's application object stands in for the platform's application framework.
namespace platform {

// A new application object that never sees the command line: no Qt option given to
// the program takes effect; the platform comes from Qt's environment as usual. Memory that
// runs out while it delivers an event is a fatal error ("分配内存失败!", 0, 0), and libdbus
// is kept from starting a session bus of its own.
[[nodiscard]] std::unique_ptr<QApplication> CreateApplicationObject();

// Constructs the application object, calls the entry routine once, then runs the exit
// processing (ShutdownRuntime, then the application object goes). Returns the exit code.
// Memory that runs out in the entry routine outside the loop is the same fatal error.
[[nodiscard]] int RunApplicationFramework(int (*entryRoutine)());

}  // namespace platform
