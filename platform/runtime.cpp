/*
 * Finds empty tags for every window and does nothing at shutdown.
 */
#include "runtime.h"

namespace platform {

WindowTags FindWindowTags(std::int32_t, std::int32_t) { return {}; }

void ShutdownRuntime() {}

}  // namespace platform
