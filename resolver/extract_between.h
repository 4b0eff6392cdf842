#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/text.h"

namespace resolver {

// The part of `text` between the first match of the left marker at or after `start` and
// the first match of the right marker after it; empty when either is missing. In both
// markers every "#引号" stands for one double quote.
// ExtractBetween("a\"http:q\",b", "http", "\",", 0, false) == ":q".
[[nodiscard]] platform::Text ExtractBetween(std::string_view text, std::string_view leftMarker,
                                            std::string_view rightMarker, std::int32_t start, bool ignoreCase);

}  // namespace resolver
