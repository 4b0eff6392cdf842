#pragma once

#include <cstdint>

namespace platform {

// The one allocation path for Texts and Byte sets. Never returns without memory:
// a failed allocation goes to HandleAllocationFailure and ends the process.
[[nodiscard]] void* RuntimeAlloc(std::int32_t size);

// Gives a block from RuntimeAlloc back. Does nothing for nullptr or a constant.
void RuntimeFree(const void* block) noexcept;

}  // namespace platform
