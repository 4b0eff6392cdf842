/*
 * Moves, frees and builds Texts. CopyText goes through ConcatTexts, which measures the parts,
 * allocates once, then copies them in order.
 */
#include "platform/text/text.h"

#include <cstring>
#include <limits>
#include <utility>

#include "platform/text/runtime_heap.h"

namespace platform {

Text::Text(Text&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), length_(std::exchange(other.length_, 0)) {}

Text& Text::operator=(Text&& other) noexcept {
  // Without this check, a self-move would free the block and then keep its address.
  if (this != &other) {
    RuntimeFree(bytes_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

Text::~Text() { RuntimeFree(bytes_); }

Text Text::Constant(std::string_view constant) noexcept {
  return Text(constant.data(), static_cast<std::int32_t>(constant.size()));
}

Text ConcatTexts(std::initializer_list<std::string_view> parts) {
  // Summed in 64 bits so the range check sees the true total; parts of 2 and 3 bytes ask for 6.
  std::int64_t total = 0;
  for (std::string_view part : parts) total += static_cast<std::int64_t>(part.size());
  // A length beyond the 32-bit range cannot be had, like any allocation that fails.
  const std::int32_t blockSize = total < std::numeric_limits<std::int32_t>::max()
                                     ? static_cast<std::int32_t>(total + 1)
                                     : -1;
  auto* block = static_cast<char*>(RuntimeAlloc(blockSize));
  char* out = block;
  for (std::string_view part : parts) {
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!part.empty()) std::memcpy(out, part.data(), part.size());
    out += part.size();
  }
  *out = '\0';
  return Text(block, static_cast<std::int32_t>(total));
}

Text CopyText(std::string_view bytes) {
  if (bytes.empty()) return Text();
  return ConcatTexts({bytes});
}

}  // namespace platform
