#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

// The window definition as data: one record per window and, in definition order,
// one record per control. Texts are GBK views of constants.
namespace platform {

// The handlers bound to a control's events; an empty slot has no handler.
struct EventBindings {
  // A push button's click: a full left click, or Space released while it has the focus.
  void (*clicked)() = nullptr;
  // A left-button press on a picture box, not the press that completes a double-click:
  // client x and y as unsigned 16-bit values, key state 1 Ctrl + 2 Shift + 4 Alt.
  void (*leftButtonPressed)(int x, int y, int keyState) = nullptr;
};

// The kinds, each with its own settings; the alternative a record holds is its kind.
struct EditBoxKind {
  bool multiLine = false;
  std::string_view initialText;
};
struct DropDownListKind {
  std::string_view initialText;  // shown in the field with no entry selected
  std::span<const std::string_view> entries;
  int extraRowHeight = 0;  // pixels added to each list row's usual height
};
struct PushButtonKind {
  std::string_view caption;
};
struct PictureBoxKind {
  std::span<const unsigned char> png;
};
struct TransparentLabelKind {
  std::string_view caption;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};
struct BalloonTipKind {};

using ControlKind =
    std::variant<EditBoxKind, DropDownListKind, PushButtonKind, PictureBoxKind, TransparentLabelKind, BalloonTipKind>;

enum class MousePointer { kUsual, kHand };

// Relative to the top-left corner of the window's client area.
struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ControlRecord {
  std::string_view name;  // unique within the window; handlers find the control by it
  ControlKind kind;
  ControlRect rect{};
  bool visible = true;
  bool enabled = true;
  bool tabStop = false;
  int tabIndex = 0;
  MousePointer pointer = MousePointer::kUsual;
  EventBindings events{};
};

// A fixed-frame window without a maximize box, centred on the primary screen at start,
// that Esc closes and whose background is the button face.
struct WindowRecord {
  std::int32_t id = 0;
  std::string_view caption;
  std::string_view tag;
  int outerWidth = 0;  // frame and caption bar included
  int outerHeight = 0;
  std::span<const unsigned char> largeIconPng;
  std::span<const unsigned char> smallIconPng;
  std::span<const ControlRecord> controls;
};

}  // namespace platform
