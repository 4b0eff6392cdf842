#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// A counted run of bytes of any value, or none. Its block is the 32-bit word 1, the
// 32-bit count, then the bytes; it comes from RuntimeAlloc and is freed once.
class ByteSet {
 public:
  ByteSet() noexcept = default;  // none
  ByteSet(ByteSet&& other) noexcept;
  ByteSet& operator=(ByteSet&& other) noexcept;
  ByteSet(const ByteSet&) = delete;
  ByteSet& operator=(const ByteSet&) = delete;
  ~ByteSet();

  // The constant empty Byte set, standing in for none where a Byte set must be given.
  [[nodiscard]] static ByteSet ConstantEmpty() noexcept;

  [[nodiscard]] bool IsNone() const noexcept { return block_ == nullptr; }
  [[nodiscard]] std::int32_t Size() const noexcept { return block_ != nullptr ? block_[1] : 0; }
  [[nodiscard]] std::string_view View() const noexcept;
  [[nodiscard]] const void* Address() const noexcept { return block_; }

 private:
  friend class ByteSetBuilder;
  explicit ByteSet(const std::int32_t* block) noexcept : block_(block) {}

  const std::int32_t* block_ = nullptr;
};

// Gathers bytes in order into the storage of a future Byte set, growing it as needed.
class ByteSetBuilder {
 public:
  ByteSetBuilder() noexcept = default;
  ByteSetBuilder(const ByteSetBuilder&) = delete;
  ByteSetBuilder& operator=(const ByteSetBuilder&) = delete;
  ~ByteSetBuilder();

  // Makes room for at least this many bytes in all.
  void Reserve(std::int64_t capacity);
  // False, with nothing appended, when the bytes would take the count past its 32-bit range.
  [[nodiscard]] bool Append(std::string_view bytes);
  [[nodiscard]] std::int32_t Size() const noexcept { return size_; }
  // The bytes gathered as a Byte set, or none when there are none.
  [[nodiscard]] ByteSet Finish() &&;

 private:
  std::int32_t* block_ = nullptr;
  std::int32_t size_ = 0;
  std::int64_t capacity_ = 0;
};

}  // namespace platform
