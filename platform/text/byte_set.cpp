/*
 * Keeps a run of bytes in one heap block that carries its own count. The builder grows the block
 * as bytes are appended; Finish then writes the count and hands the block itself to a ByteSet, so
 * nothing is copied at that step.
 */
#include "platform/text/byte_set.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/text/constant_area.h"
#include "platform/text/runtime_heap.h"

namespace platform {
namespace {

constexpr std::int64_t kHeaderSize = 2 * sizeof(std::int32_t);
// Header and bytes together must fit the 32-bit size given to RuntimeAlloc: 2147483647 - 8 =
// 2147483639.
constexpr std::int64_t kMaxBytes = std::numeric_limits<std::int32_t>::max() - kHeaderSize;

char* BytesOf(std::int32_t* block) { return reinterpret_cast<char*>(block + 2); }

}  // namespace

ByteSet::ByteSet(ByteSet&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

ByteSet& ByteSet::operator=(ByteSet&& other) noexcept {
  // Without this test a self-move would free the block and keep the pointer to it.
  if (this != &other) {
    RuntimeFree(block_);
    block_ = std::exchange(other.block_, nullptr);
  }
  return *this;
}

ByteSet::~ByteSet() { RuntimeFree(block_); }

ByteSet ByteSet::ConstantEmpty() noexcept {
  return ByteSet(static_cast<const std::int32_t*>(EmptyByteSetBlock()));
}

std::string_view ByteSet::View() const noexcept {
  if (block_ == nullptr) return {};
  return {reinterpret_cast<const char*>(block_ + 2), static_cast<std::size_t>(block_[1])};
}

ByteSetBuilder::~ByteSetBuilder() { RuntimeFree(block_); }

void ByteSetBuilder::Reserve(std::int64_t capacity) {
  capacity = std::min(capacity, kMaxBytes);
  if (capacity <= capacity_) return;
  auto* grown = static_cast<std::int32_t*>(RuntimeAlloc(static_cast<std::int32_t>(kHeaderSize + capacity)));
  grown[0] = 1;
  if (size_ > 0) std::memcpy(BytesOf(grown), BytesOf(block_), static_cast<std::size_t>(size_));
  RuntimeFree(block_);
  block_ = grown;
  capacity_ = capacity;
}

bool ByteSetBuilder::Append(std::string_view bytes) {
  const std::int64_t needed = static_cast<std::int64_t>(size_) + static_cast<std::int64_t>(bytes.size());
  if (needed > kMaxBytes) return false;
  // Doubling keeps repeated appends cheap: with capacity 10 and 8 bytes held, 5 more need 13 and
  // get room for 20. Reserve cuts a doubled value back to kMaxBytes, which still covers needed.
  if (needed > capacity_) Reserve(std::max(needed, 2 * capacity_));
  if (!bytes.empty()) std::memcpy(BytesOf(block_) + size_, bytes.data(), bytes.size());
  size_ = static_cast<std::int32_t>(needed);
  return true;
}

ByteSet ByteSetBuilder::Finish() && {
  // A block that was reserved but never filled stays with the builder, whose destructor releases
  // it.
  if (size_ == 0) return ByteSet();
  block_[1] = size_;
  ByteSet result(std::exchange(block_, nullptr));
  size_ = 0;
  capacity_ = 0;
  return result;
}

}  // namespace platform
