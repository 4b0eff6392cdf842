/*
 * Decodes a PNG from memory in two guarded phases: the first reads the header, sets the
 * conversions and yields the size, the second fills the rows of an image allocated in between.
 * Both phases draw on one reader and one memory source, which keeps its place from the first to
 * the second.
 */
#include "platform/controls/png_decoder.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/controls/png_structs.h"

namespace platform {
namespace {

// An error comes back as a failed read, without libpng's own print-out.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct MemorySource {
  const unsigned char* next;
  std::size_t left;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below never reads past the end.
  if (length > source->left) png_error(png, "truncated");
  std::memcpy(out, source->next, length);
  source->next += length;
  source->left -= length;
}

// libpng reports errors by longjmp, so everything between setjmp and the calls that
// may jump stays trivially destructible: the two phases below own nothing.
bool ReadHeader(png_structp png, png_infop info, MemorySource* source, png_uint_32* width, png_uint_32* height) {
  // A libpng error lands here with a nonzero value. Each phase sets its own jump point, since
  // jumping into a function that has returned is undefined.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, source, &ReadFromMemory);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  // The rows go straight into a 4-byte-per-pixel image: a width of 100 must give 400 bytes.
  return png_get_rowbytes(png, info) == static_cast<png_size_t>(*width) * 4;
}

bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_image(png, rows);
  // Reading on to the end chunk makes a file cut off after its pixels fail too.
  png_read_end(png, info);
  return true;
}

}  // namespace

std::optional<QImage> DecodePng(std::span<const unsigned char> png) {
  if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return std::nullopt;
  PngReadStructs reader(&FailQuietly, &IgnoreWarning);
  if (!reader.IsReady()) return std::nullopt;
  MemorySource source{png.data(), png.size()};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadHeader(reader.Png(), reader.Info(), &source, &width, &height)) return std::nullopt;

  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
  // A size that QImage cannot allocate ends here, before any row pointer is taken.
  if (image.isNull()) return std::nullopt;
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.scanLine(static_cast<int>(y));
  if (!ReadPixels(reader.Png(), reader.Info(), rows.data())) return std::nullopt;
  return image;
}

}  // namespace platform
