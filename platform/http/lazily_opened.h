#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace platform {

// An object opened by its first use and kept open until the holder goes. A failed open
// leaves it closed, and the next use tries again.
template <typename T>
class LazilyOpened {
 public:
  using Opener = std::function<std::optional<T>()>;
  explicit LazilyOpened(Opener open) : open_(std::move(open)) {}
  LazilyOpened(const LazilyOpened&) = delete;
  LazilyOpened& operator=(const LazilyOpened&) = delete;

  // The open object, or nullptr when it cannot be opened now.
  [[nodiscard]] T* Get() {
    if (!value_) value_ = open_();
    return value_ ? &*value_ : nullptr;
  }

 private:
  Opener open_;
  std::optional<T> value_;
};

}  // namespace platform
