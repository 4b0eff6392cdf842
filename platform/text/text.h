#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

// A GBK byte string ending in one zero byte, or the missing text, which every
// operation takes as the empty text. Owns its block from RuntimeAlloc and frees it
// once; a Text over a constant frees nothing.
class Text {
 public:
  Text() noexcept = default;  // the missing text
  Text(Text&& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text();

  // A Text standing for one of the constants; releasing it does nothing.
  [[nodiscard]] static Text Constant(std::string_view constant) noexcept;

  [[nodiscard]] bool IsMissing() const noexcept { return bytes_ == nullptr; }
  // nullptr for the missing text.
  [[nodiscard]] const char* Address() const noexcept { return bytes_; }
  // "" for the missing text.
  [[nodiscard]] const char* CStr() const noexcept { return bytes_ != nullptr ? bytes_ : ""; }
  [[nodiscard]] std::string_view View() const noexcept { return {CStr(), static_cast<std::size_t>(length_)}; }
  operator std::string_view() const noexcept { return View(); }  // NOLINT: Texts read as bytes everywhere

 private:
  friend Text ConcatTexts(std::initializer_list<std::string_view> parts);
  Text(const char* bytes, std::int32_t length) noexcept : bytes_(bytes), length_(length) {}

  const char* bytes_ = nullptr;
  std::int32_t length_ = 0;
};

// A new Text of the parts one after another, allocated once at its final size, even when empty.
// The parts hold no zero byte.
[[nodiscard]] Text ConcatTexts(std::initializer_list<std::string_view> parts);

// A new Text holding a copy of the bytes, or the missing text when there are none.
// The bytes hold no zero byte.
[[nodiscard]] Text CopyText(std::string_view bytes);

}  // namespace platform
