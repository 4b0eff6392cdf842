#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/text.h"

namespace platform {

class BalloonTip;

// Property numbers of the kinds' own properties.
inline constexpr int kEditBoxText = 8;         // the text of an edit box
inline constexpr int kDropDownCurrentText = 9; // the text in the field of a drop-down list

// A fresh Text of a control's text property, the missing text when it is empty.
[[nodiscard]] Text ReadControlProperty(std::int32_t windowId, std::string_view controlName, int property);

// Replaces a control's whole text property with a copy of the value; the focus stays where it was.
void WriteControlProperty(std::int32_t windowId, std::string_view controlName, int property, std::string_view value);

// The balloon-tip control of this name (GBK) in a loaded window, or nullptr when it has none.
[[nodiscard]] BalloonTip* FindBalloonTip(std::int32_t windowId, std::string_view controlName);

}  // namespace platform
