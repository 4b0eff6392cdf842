// Draws the program's pictures and writes them as PNG files into the folder it is given:
// copy-icon.png (the copy icon of the main window) and app-icon-32.png, app-icon-16.png
// (the application icon). The files it wrote are kept next to this source and built into
// the program; after changing a drawing, run it as: build/app/make_art app/art
#include <png.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/art/icc_profile.h"
#include "platform/controls/png_structs.h"

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

struct PngRows {
  png_uint_32 width;
  png_uint_32 height;
  png_bytepp rows;
};

// libpng reports errors by longjmp: nothing here needs destroying.
bool WriteRgba(png_structp png, png_infop info, const PngRows& image, const std::vector<unsigned char>& profile,
               std::vector<unsigned char>* out) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, out, &AppendToVector, nullptr);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // 72 dots per inch.
  png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
  png_set_iCCP(png, info, "Display profile", PNG_COMPRESSION_TYPE_BASE, profile.data(),
               static_cast<png_uint_32>(profile.size()));
  png_set_cHRM(png, info, 0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06);
  png_write_info(png, info);
  png_write_image(png, image.rows);
  png_write_end(png, info);
  return true;
}

bool SavePng(const QImage& picture, const std::string& path) {
  QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  std::vector<png_bytep> rows(static_cast<std::size_t>(rgba.height()));
  for (int y = 0; y < rgba.height(); ++y) rows[static_cast<std::size_t>(y)] = rgba.scanLine(y);
  platform::PngWriteStructs writer;
  std::vector<unsigned char> bytes;
  const PngRows image{static_cast<png_uint_32>(rgba.width()), static_cast<png_uint_32>(rgba.height()), rows.data()};
  if (!writer.IsReady() || !WriteRgba(writer.Png(), writer.Info(), image, art::DisplayIccProfile(), &bytes)) {
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// A sheet of paper with its top-right corner folded over: the outline of the sheet and
// the fold's two edges, all as one path along the middle of the stroke.
QPainterPath FoldedSheet(const QRectF& sheet, qreal stroke) {
  const QRectF line = sheet.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  const qreal fold = sheet.width() * 0.3;
  QPainterPath path;
  path.moveTo(line.left(), line.top());
  path.lineTo(line.right() - fold, line.top());
  path.lineTo(line.right(), line.top() + fold);
  path.lineTo(line.right(), line.bottom());
  path.lineTo(line.left(), line.bottom());
  path.closeSubpath();
  path.moveTo(line.right() - fold, line.top());
  path.lineTo(line.right() - fold, line.top() + fold);
  path.lineTo(line.right(), line.top() + fold);
  return path;
}

// Two sheets, the front one at the lower left, in opaque black on a transparent ground.
QImage CopyIcon() {
  constexpr int kSize = 512;
  constexpr qreal kStroke = kSize / 24.0;
  const QRectF front(0, kSize * 0.16, kSize * 0.62, kSize * 0.84);
  const QRectF back = front.translated(kSize * 0.38, -kSize * 0.16);

  QImage icon(kSize, kSize, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QPen pen(Qt::black, kStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  painter.strokePath(FoldedSheet(back, kStroke), pen);

  // The back sheet's outline stops a stroke short of the front sheet.
  QPainterPath frontArea;
  frontArea.addRect(front);
  QPainterPathStroker margin;
  margin.setWidth(kStroke * 2);
  margin.setJoinStyle(Qt::MiterJoin);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.fillPath(frontArea.united(margin.createStroke(frontArea)), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  painter.strokePath(FoldedSheet(front, kStroke), pen);
  return icon;
}

// A blue tile with a white arrow pointing down into a tray.
QImage AppIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x6f, 0xd8));
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(13.5, 6, 5, 10));
  painter.drawPolygon(QPolygonF({QPointF(8, 15), QPointF(24, 15), QPointF(16, 23)}));
  painter.drawRect(QRectF(7, 24.5, 18, 2.5));
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = SavePng(CopyIcon(), folder + "/copy-icon.png") &&
                       SavePng(AppIcon(32), folder + "/app-icon-32.png") &&
                       SavePng(AppIcon(16), folder + "/app-icon-16.png");
  if (!written) std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
  return written ? 0 : 1;
}
