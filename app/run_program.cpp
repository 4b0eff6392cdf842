/*
 * Hands over the window definition before loading a window from it by id, then stays in the
 * message loop.
 */
#include "app/run_program.h"

#include "app/main_window_definition.h"
#include "platform/runtime/runtime.h"
#include "resolver/main_window.h"

namespace app {

int RunProgram() {
  platform::StartRuntime(WindowDefinition());
  platform::LoadStartWindow(resolver::kMainWindowId);
  platform::RunMessageLoop();
  return 0;
}

}  // namespace app
