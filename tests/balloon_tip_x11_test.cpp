#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "child_process.h"
#include "colour_checks.h"
#include "platform/controls/balloon_tip_placement.h"
#include "platform/controls/balloon_tip_shape.h"
#include "x_display.h"

namespace platform {
namespace {

const QRect kScreen{0, 0, 1024, 768};  // the test display's

// One step of the probe as it reported it.
struct Step {
  bool shown = false;
  bool active = false;
  bool focus = false;
  QPoint pointer;
  QRect window;
};

QPoint PointOf(const QString& text) {
  const QStringList parts = text.split(',');
  return parts.size() == 2 ? QPoint(parts[0].toInt(), parts[1].toInt()) : QPoint();
}

QRect RectOf(const QString& text) {
  const QStringList parts = text.split(',');
  return parts.size() == 4 ? QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()) : QRect();
}

// What the probe reported and left behind in its folder.
class ProbeRun {
 public:
  ProbeRun(const QString& output, QString folder) : output_(output.toStdString()), folder_(std::move(folder)) {
    for (const QString& line : output.split('\n')) {
      const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
      if (fields.isEmpty()) continue;
      Step step;
      for (const QString& field : fields.mid(1)) {
        const QString key = field.section('=', 0, 0);
        const QString value = field.section('=', 1);
        if (key == "shown") step.shown = value == "1";
        if (key == "active") step.active = value == "1";
        if (key == "focus") step.focus = value == "1";
        if (key == "pointer") step.pointer = PointOf(value);
        if (key == "window") step.window = RectOf(value);
        if (key == "body") body = QColor(value);
        if (key == "border") border = QColor(value);
      }
      steps_[fields[0].toStdString()] = step;
    }
  }

  const Step& At(const std::string& name) const {
    static const Step none;
    const auto found = steps_.find(name);
    EXPECT_NE(found, steps_.end()) << name << " missing from:\n" << output_;
    return found == steps_.end() ? none : found->second;
  }

  QImage Shot(const std::string& name) const {
    return QImage(folder_ + "/" + QString::fromStdString(name) + ".png").convertToFormat(QImage::Format_RGB32);
  }

  // Every tip shows the same text: the body's size follows from the first, whose stem is below it.
  BalloonTipPlacement PlacementOf(const std::string& name) const {
    const QRect first = At("icon").window;
    const QSize bodySize(first.width() - kShadowOffset.x(), first.height() - kShadowOffset.y() - 17);
    return PlaceBalloonTip(At(name).pointer, bodySize, kScreen);
  }

  QColor body;
  QColor border;

 private:
  std::string output_;
  QString folder_;
  std::map<std::string, Step> steps_;
};

void ExpectBlendedOverTheScreen(const ProbeRun& run, const std::string& name) {
  SCOPED_TRACE(name);
  const QImage before = run.Shot(name + "-before");
  const QImage after = run.Shot(name + "-after");
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  const QRect body = run.PlacementOf(name).body;
  const auto expect = [&](QPoint at, QColor colour) {
    const QColor beneath = before.pixelColor(at);
    const QColor expected = colour.isValid() ? test_support::NineToOne(colour, beneath) : beneath;
    EXPECT_TRUE(test_support::NearColour(after.pixelColor(at), expected))
        << at.x() << "," << at.y() << ": " << after.pixelColor(at).name().toStdString() << " for "
        << expected.name().toStdString();
  };
  expect(body.topLeft() + QPoint(10, 1), run.body);
  expect(body.topLeft() + QPoint(50, 0), run.border);
  expect(run.At(name).pointer, QColor());  // the pixel at the point lets presses through
  expect(body.topLeft(), QColor());  // beyond the rounded corner the screen shows through

  const QRect window = run.At(name).window;
  const QRect around = window.adjusted(-4, -4, 4, 4) & kScreen;
  int changed = 0;
  for (int y = around.top(); y <= around.bottom(); ++y) {
    for (int x = around.left(); x <= around.right(); ++x) {
      changed += !window.contains(x, y) && before.pixel(x, y) != after.pixel(x, y);
    }
  }
  EXPECT_EQ(changed, 0) << "pixels changed around the tip's window";
}

// The probe shows tips at the pointer over the stand-in window, again over the first, at the
// right edge and at the top of the screen; it takes each away by a real key or click, and
// last turns to another program. The screenshots stay in the build tree to be looked at.
TEST(BalloonTipOnX, ShowsPlacesBlendsAndHidesOnARealScreen) {
  const QString folder = QStringLiteral(BALLOON_TIP_SCREENSHOTS);
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  const test_support::XDisplay display(test_support::XDisplay::WindowManager::kNone);
  const test_support::ChildResult probe =
      test_support::RunChild(BALLOON_TIP_X11_PROBE, {folder.toStdString()}, display.Environment());
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const QString output = QString::fromStdString(probe.output);
  const ProbeRun run(output, folder);

  for (const char* name : {"icon", "again", "right", "top"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(run.At(name).shown);
    EXPECT_TRUE(run.At(name).active);  // showing took neither activation nor focus
    EXPECT_TRUE(run.At(name).focus);
  }

  const struct {
    const char* name;
    StemEdge edge;
    StemEnd end;
  } places[] = {
      {"icon", StemEdge::Lower, StemEnd::Left},
      {"right", StemEdge::Lower, StemEnd::Right},
      {"top", StemEdge::Upper, StemEnd::Left},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    const BalloonTipPlacement placement = run.PlacementOf(place.name);
    EXPECT_EQ(placement.edge, place.edge);
    EXPECT_EQ(placement.end, place.end);
    EXPECT_EQ(run.At(place.name).window, ShapeBalloonTip(placement).window);
    ExpectBlendedOverTheScreen(run, place.name);
  }

  // Shown again over itself, the tip blends over what lay beneath the first, not over the first.
  const QRect window = run.At("again").window;
  ASSERT_EQ(window, run.At("icon").window);
  EXPECT_EQ(run.Shot("icon-after").copy(window), run.Shot("again-after").copy(window));

  EXPECT_FALSE(run.At("key").shown);
  EXPECT_FALSE(run.At("click").shown);
  EXPECT_FALSE(run.At("deactivated").shown);
  EXPECT_FALSE(run.At("deactivated").active);
}

}  // namespace
}  // namespace platform
