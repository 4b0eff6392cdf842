#pragma once

namespace platform {

// The mouse pointer's position now, in pixels of the virtual desktop, where windows and
// balloon tips are placed; read afresh by each call.
[[nodiscard]] int MouseScreenX();
[[nodiscard]] int MouseScreenY();

}  // namespace platform
