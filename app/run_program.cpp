#include "run_program.h"

#include "main_window.h"
#include "main_window_definition.h"
#include "runtime.h"

namespace app {

int RunProgram() {
  platform::StartRuntime(WindowDefinition());
  platform::LoadStartWindow(resolver::kMainWindowId);
  platform::RunMessageLoop();
  return 0;
}

}  // namespace app
