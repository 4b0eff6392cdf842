/*
 * Describes the program's one window as static data: caption, size, icons, and controls with their
 * rectangles, texts and event handlers. No window is made here; the records are handed out as a
 * span. The table names two handlers through which user actions reach the resolver code, one for a
 * click on the resolve button and one for a left press on the copy icon.
 */
#include "app/main_window_definition.h"

#include "app/art/embedded_art.h"
#include "platform/text/constant_area.h"
#include "resolver/main_window.h"
#include "resolver/on_copy_icon_pressed.h"
#include "resolver/on_resolve_clicked.h"

namespace app {

// The tables are function-local statics, filled in order on the first call; later calls return the
// same records.
std::span<const platform::WindowRecord> WindowDefinition() {
  using namespace platform;
  // Bound first, because the tables below take their names and texts from it.
  static const ConstantTexts& k = Constants();
  static const std::string_view apiEntries[] = {k.apiBaseUrl};
  // In definition order, which is also creation and stacking order.
  static const ControlRecord controls[] = {
      {.name = k.apiCaptionName,
       .kind = TransparentLabelKind{.caption = k.apiCaption, .rgb = 0xFF0000},
       .rect = {8, 8, 56, 40}},
      {.name = k.apiBoxName,
       .kind = DropDownListKind{.initialText = k.apiBaseUrl, .entries = apiEntries, .extraRowHeight = 1},
       .rect = {64, 20, 420, 20},
       .tabStop = true},
      {.name = k.linkCaptionName,
       .kind = TransparentLabelKind{.caption = k.linkCaption, .rgb = 0x000000},
       .rect = {24, 48, 104, 40}},
      {.name = k.linkBoxName,
       .kind = EditBoxKind{.multiLine = false, .initialText = k.exampleShareLink},
       .rect = {128, 60, 287, 20},
       .tabStop = true},
      {.name = k.resolveButtonName,
       .kind = PushButtonKind{.caption = k.resolveButtonCaption},
       .rect = {424, 56, 56, 24},
       .tabStop = true,
       .pointer = MousePointer::kHand,
       .events = {.clicked = &resolver::OnResolveClicked}},
      {.name = k.resultCaptionName,
       .kind = TransparentLabelKind{.caption = k.resultCaption, .rgb = 0x000000},
       .rect = {16, 88, 104, 40}},
      {.name = k.resultBoxName,
       .kind = EditBoxKind{.multiLine = true, .initialText = {}},
       .rect = {64, 135, 416, 128},
       .tabStop = true},
      {.name = k.copyIconName,
       .kind = PictureBoxKind{.png = CopyIconPng()},
       .rect = {464, 104, 16, 24},
       .pointer = MousePointer::kHand,
       .events = {.leftButtonPressed = &resolver::OnCopyIconPressed}},
      {.name = k.balloonTipName, .kind = BalloonTipKind{}, .visible = false},
      {.name = k.carrierBoxName,
       .kind = EditBoxKind{.multiLine = false, .initialText = {}},
       .rect = {16, 152, 24, 20},
       .visible = false,
       .tabStop = true},
  };
  // Static because the returned span still points into this array after the function has ended.
  // The same lifetime covers the control table and the list entries that the records are built
  // from.
  static const WindowRecord windows[] = {{
      .id = resolver::kMainWindowId,
      .caption = k.windowCaption,
      .tag = k.emptyText,
      .outerWidth = 515,
      .outerHeight = 303,
      .largeIconPng = LargeAppIconPng(),
      .smallIconPng = SmallAppIconPng(),
      .controls = controls,
  }};
  return windows;
}

}  // namespace app
