#pragma once

#include <png.h>

namespace platform {

enum class PngDirection { kRead, kWrite };

// One libpng read or write struct with its info struct, made and destroyed together. IsReady()
// is false when either could not be made. Errors and warnings go to the given functions, or to
// libpng's own when none is given.
template <PngDirection direction>
class PngStructs {
 public:
  explicit PngStructs(png_error_ptr onError = nullptr, png_error_ptr onWarning = nullptr)
      : png_(direction == PngDirection::kRead
                 ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)
                 : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
  PngStructs(const PngStructs&) = delete;
  PngStructs& operator=(const PngStructs&) = delete;
  ~PngStructs() {
    if constexpr (direction == PngDirection::kRead) {
      png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
    } else {
      png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
    }
  }

  [[nodiscard]] bool IsReady() const { return info_ != nullptr; }
  [[nodiscard]] png_structp Png() const { return png_; }
  [[nodiscard]] png_infop Info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

using PngReadStructs = PngStructs<PngDirection::kRead>;
using PngWriteStructs = PngStructs<PngDirection::kWrite>;

}  // namespace platform
