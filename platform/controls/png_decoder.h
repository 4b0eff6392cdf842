#pragma once

#include <QImage>
#include <optional>
#include <span>

namespace platform {

// Decodes a PNG held in memory into 8-bit RGBA (not premultiplied); nothing when the
// bytes are no complete PNG.
[[nodiscard]] std::optional<QImage> DecodePng(std::span<const unsigned char> png);

}  // namespace platform
