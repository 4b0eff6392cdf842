/*
 * Checks the embedded PNG pictures and the code that decodes and draws them. FactsOf reads the
 * storage details of a PNG through libpng, with MemoryReader feeding it from memory, while the
 * pixel tests go through QtDecoded, a second decoder to hold the program's own against. SamePixels
 * compares the two decoders, and also the committed pictures with what a generator program draws
 * into a temporary folder. The drawing tests then check how a picture is laid over a background
 * colour and shrunk for displays of different colour depth.
 */
#include <png.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "app/art/embedded_art.h"
#include "child_process.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/png_decoder.h"
#include "platform/controls/png_structs.h"

namespace {

// A picture decoded by Qt's own PNG reader, apart from the program's decoder.
QImage QtDecoded(std::span<const unsigned char> png) {
  // Bytes that Qt cannot decode give a null image of size 0 by 0, which differs in size from a
  // real picture.
  return QImage::fromData(png.data(), static_cast<int>(png.size())).convertToFormat(QImage::Format_RGBA8888);
}

// The chunks of a PNG that say how it is stored, read with libpng.
// Same size and the same RGBA bytes, whatever else the images carry (a colour space, a resolution).
bool SamePixels(const QImage& a, const QImage& b) {
  // Equal sizes keep the row comparison below inside both images.
  if (a.size() != b.size()) return false;
  const QImage left = a.convertToFormat(QImage::Format_RGBA8888);
  const QImage right = b.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < left.height(); ++y) {
    // RGBA8888 takes four bytes a pixel, so a row 16 pixels wide compares 64 bytes.
    if (!std::equal(left.constScanLine(y), left.constScanLine(y) + left.width() * 4, right.constScanLine(y))) {
      return false;
    }
  }
  return true;
}

// A field keeps its default when the PNG lacks the chunk. The unit starts at -1 because libpng's
// own "unknown" unit is 0, so a missing resolution stays distinct from one without a unit.
struct PngFacts {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  int interlace = 0;
  png_uint_32 xPerMetre = 0;
  png_uint_32 yPerMetre = 0;
  int resolutionUnit = -1;
  png_uint_32 profileLength = 0;
  bool hasChromaticity = false;
  double whiteX = 0;
  double whiteY = 0;
};

// The bytes are borrowed and must outlive the reading. The offset of the next unread byte never
// passes their end.
struct MemoryReader {
  std::span<const unsigned char> bytes;
  std::size_t at = 0;
};

// libpng calls this for its input and expects exactly the requested length; a short read has to
// end in png_error.
void ReadMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // With 8 of 10 bytes read, a request for 4 gives 12 > 10. png_error does not return but jumps to
  // the setjmp in ReadFacts, so the copy is not reached.
  if (reader->at + length > reader->bytes.size()) png_error(png, "truncated");
  std::copy_n(reader->bytes.data() + reader->at, length, out);
  reader->at += length;
}

// A libpng error leaves by longjmp, which runs no destructors. Keep objects that need one out of
// this function; the caller owns the structs and the reader.
bool ReadFacts(png_structp png, png_infop info, MemoryReader* reader, PngFacts* facts) {
  // This must stand before the libpng calls that can fail, since they jump back here with a
  // nonzero value.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, reader, &ReadMemory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &facts->width, &facts->height, &facts->bitDepth, &facts->colourType, &facts->interlace,
               nullptr, nullptr);
  png_get_pHYs(png, info, &facts->xPerMetre, &facts->yPerMetre, &facts->resolutionUnit);
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  // The name and profile pointers refer to memory that the info struct owns, so they are not freed
  // here; the length is what is kept.
  png_get_iCCP(png, info, &name, &compression, &profile, &facts->profileLength);
  double r[6];
  // The getter returns 0 when the chunk is absent. The array takes the red, green and blue points,
  // which no test looks at.
  facts->hasChromaticity =
      png_get_cHRM(png, info, &facts->whiteX, &facts->whiteY, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]) != 0;
  return true;
}

// Empty when the libpng structs could not be made or when libpng reported an error while reading
// up to the pixel data.
std::optional<PngFacts> FactsOf(std::span<const unsigned char> bytes) {
  const platform::PngReadStructs structs;
  if (!structs.IsReady()) return std::nullopt;
  MemoryReader reader{bytes};
  PngFacts facts;
  if (!ReadFacts(structs.Png(), structs.Info(), &reader, &facts)) return std::nullopt;
  return facts;
}

TEST(CopyIconPicture, IsA512SquareRgbaPngWithResolutionProfileAndChromaticity) {
  const std::optional<PngFacts> facts = FactsOf(app::CopyIconPng());
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->width, 512u);
  EXPECT_EQ(facts->height, 512u);
  EXPECT_EQ(facts->bitDepth, 8);
  EXPECT_EQ(facts->colourType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(facts->interlace, PNG_INTERLACE_NONE);
  // 72 dots per inch.
  EXPECT_EQ(facts->resolutionUnit, PNG_RESOLUTION_METER);
  // PNG stores pixels per metre: 72 / 0.0254 = 2834.6, rounded to 2835.
  EXPECT_EQ(facts->xPerMetre, 2835u);
  EXPECT_EQ(facts->yPerMetre, 2835u);
  EXPECT_GT(facts->profileLength, 128u);
  EXPECT_TRUE(facts->hasChromaticity);
  EXPECT_NEAR(facts->whiteX, 0.3127, 1e-4);
  EXPECT_NEAR(facts->whiteY, 0.3290, 1e-4);
}

TEST(CopyIconPicture, HasOnlyOpaqueBlackAndClearPixels) {
  const QImage picture = QtDecoded(app::CopyIconPng());
  int opaque = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // A clear pixel passes whatever its colour; a half-transparent one goes on to the comparison
      // and fails.
      if (pixel.alpha() == 0) continue;
      ASSERT_EQ(pixel, QColor(0, 0, 0, 255)) << x << "," << y;
      ++opaque;
    }
  }
  // An entirely clear picture would pass the loop, so more than 43008 of the 262144 pixels must be
  // ink.
  EXPECT_GT(opaque, 512 * 21 * 4);
}

TEST(CopyIconPicture, ShowsTheFrontSheetLowerLeftAndTheBackSheetBehindIt) {
  // Positions count from the top left corner, with y growing downwards. Points without ink sit
  // beside the lines as well, so a filled or shifted drawing fails too.
  struct Probe {
    int x;
    int y;
    bool ink;
    const char* where;
  } probes[] = {
      {5, 300, true, "front sheet, left edge"},
      {150, 500, true, "front sheet, bottom edge"},
      {100, 92, true, "front sheet, top edge"},
      {306, 400, true, "front sheet, right edge"},
      {150, 300, false, "inside the front sheet"},
      {5, 40, false, "above the front sheet"},
      {330, 300, false, "the gap between the front sheet and the back one"},
      {205, 30, true, "back sheet, left edge above the front sheet"},
      {205, 70, false, "back sheet, left edge stopping short of the front sheet"},
      {300, 10, true, "back sheet, top edge"},
      {501, 300, true, "back sheet, right edge"},
      {450, 419, true, "back sheet, bottom edge beside the front sheet"},
      {450, 470, false, "below the back sheet"},
      {505, 5, false, "the back sheet's folded corner"},
  };
  const QImage picture = QtDecoded(app::CopyIconPng());
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.where);
    EXPECT_EQ(picture.pixelColor(probe.x, probe.y).alpha() == 255, probe.ink);
  }
}

TEST(Pictures, TheGeneratorDrawsTheCommittedPicturesAgain) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const test_support::ChildResult made = test_support::RunChild(MAKE_ART, {folder.path().toStdString()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  struct Case {
    const char* file;
    std::span<const unsigned char> committed;
  } cases[] = {
      {"copy-icon.png", app::CopyIconPng()},
      {"app-icon-32.png", app::LargeAppIconPng()},
      {"app-icon-16.png", app::SmallAppIconPng()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream file(folder.filePath(c.file).toStdString(), std::ios::binary);
    // A file the generator did not write reads as no bytes, decodes to a null image and fails the
    // comparison below.
    const std::vector<unsigned char> drawn{std::istreambuf_iterator<char>(file), {}};
    // Pixels are compared instead of file bytes, so a different compression of the same drawing
    // still passes.
    EXPECT_TRUE(SamePixels(QtDecoded(drawn), QtDecoded(c.committed)));
  }
  EXPECT_EQ(QtDecoded(app::LargeAppIconPng()).size(), QSize(32, 32));
  EXPECT_EQ(QtDecoded(app::SmallAppIconPng()).size(), QSize(16, 16));
}

TEST(DecodePng, GivesTheSamePixelsAsAnotherDecoder) {
  for (std::span<const unsigned char> png : {app::CopyIconPng(), app::LargeAppIconPng()}) {
    const std::optional<QImage> decoded = platform::DecodePng(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->format(), QImage::Format_RGBA8888);
    EXPECT_TRUE(SamePixels(*decoded, QtDecoded(png)));
  }
}

TEST(DecodePng, RefusesWhatIsNoCompletePng) {
  const std::span<const unsigned char> png = app::CopyIconPng();
  std::vector<unsigned char> corrupt(png.begin(), png.end());
  // Flipping all bits of a byte is sure to change it, whatever it held.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  const unsigned char text[] = "not a picture at all";
  struct Case {
    const char* what;
    std::span<const unsigned char> bytes;
  } cases[] = {
      {"nothing", {}},
      {"a text", text},
      {"the signature alone", png.first(8)},
      {"the first half", png.first(png.size() / 2)},
      {"a damaged middle", corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(platform::DecodePng(c.bytes).has_value());
  }
}

TEST(PictureBoxDrawing, CompositeTruncatesEachChannel) {
  // The three pixels cover partial, full and zero alpha. Rounding would turn the first one's
  // 132.98 and 9.96 into 133 and 10, so its red and green tell truncation apart.
  QImage picture(3, 1, QImage::Format_RGBA8888);
  picture.setPixelColor(0, 0, QColor(255, 0, 100, 128));
  picture.setPixelColor(1, 0, QColor(0, 0, 0, 255));
  picture.setPixelColor(2, 0, QColor(255, 255, 255, 0));
  const QImage composite = platform::CompositeOver(picture, QColor(10, 20, 30));
  // (128 * 255 + 127 * 10) / 255 = 132.98, (127 * 20) / 255 = 9.96, (128 * 100 + 127 * 30) / 255 = 65.14
  EXPECT_EQ(composite.pixelColor(0, 0), QColor(132, 9, 65));
  EXPECT_EQ(composite.pixelColor(1, 0), QColor(0, 0, 0));
  EXPECT_EQ(composite.pixelColor(2, 0), QColor(10, 20, 30));
}

// The icon has just black and clear pixels, so the composite holds two colours, black and the face
// colour. A third colour in the shrunken image can come only from averaging neighbours, which
// makes counting such pixels a test of the method used.
TEST(PictureBoxDrawing, ShallowDisplaysDropPixelsAndDeepOnesAverageThem) {
  const QColor face(0xEF, 0xEF, 0xEF);
  const QImage composite = platform::CompositeOver(QtDecoded(app::CopyIconPng()), face);
  auto greys = [&](int depth) {
    const QImage stretched = platform::StretchComposite(composite, QSize(16, 24), depth);
    EXPECT_EQ(stretched.size(), QSize(16, 24));
    int between = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QColor pixel = stretched.pixelColor(x, y);
        if (pixel != face && pixel != QColor(Qt::black)) ++between;
      }
    }
    return between;
  };
  EXPECT_EQ(greys(16), 0);
  EXPECT_GT(greys(24), 10);
  EXPECT_GT(greys(32), 10);
}

}  // namespace
