#pragma once

#include <string_view>

#include "platform/text/byte_set.h"

namespace platform {

// Fetches the URL with one HTTP/1.0 GET, redirects followed, and gives the body whatever
// the status: none when not a single byte arrived, else the bytes received in order.
[[nodiscard]] ByteSet HttpGetBytes(std::string_view url);

}  // namespace platform
