/*
 * Turns a window record into a live window: the icon is decoded first, the window made with it,
 * then the controls in record order, and the tab order and visibility are set once the controls
 * exist. A failure at any step returns null, and the unique_ptr then destroys the partly built
 * window.
 */
#include "platform/window/window_builder.h"

#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/controls/png_decoder.h"
#include "platform/window/control_kinds.h"

namespace platform {
namespace {

std::optional<QIcon> DecodeIcon(const WindowRecord& record) {
  QIcon icon;
  for (std::span<const unsigned char> png : {record.largeIconPng, record.smallIconPng}) {
    const std::optional<QImage> size = DecodePng(png);
    if (!size.has_value()) return std::nullopt;
    icon.addPixmap(QPixmap::fromImage(*size));
  }
  return icon;
}

struct BuiltControl {
  // Points into the record's own controls, so it must not outlive the record.
  const ControlRecord* record;
  QWidget* widget;
};

void SetTabOrder(std::vector<BuiltControl> controls) {
  std::erase_if(controls, [](const BuiltControl& c) { return !c.record->tabStop; });
  // Stable, so that controls with equal tab indexes keep their definition order.
  std::ranges::stable_sort(controls, {}, [](const BuiltControl& c) { return c.record->tabIndex; });
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
}

}  // namespace

std::unique_ptr<LoadedWindow> BuildWindow(const WindowRecord& record) {
  const std::optional<QIcon> icon = DecodeIcon(record);
  if (!icon.has_value()) return nullptr;
  auto window = std::make_unique<LoadedWindow>(record, *icon);

  std::vector<BuiltControl> widgets;
  for (const ControlRecord& control : record.controls) {
    QObject* created = CreateControl(control, *window);
    if (created == nullptr) return nullptr;
    window->AddControl(control.name, created);
    // A control that is no widget can still be found by name, but has no place in the tab order.
    if (auto* widget = qobject_cast<QWidget*>(created)) widgets.push_back({&control, widget});
  }
  SetTabOrder(widgets);
  for (const BuiltControl& control : widgets) {
    if (control.record->visible) control.widget->show();
  }
  return window;
}

}  // namespace platform
