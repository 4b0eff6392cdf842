#pragma once

#include <string_view>

// The balloon tip as the handlers use it, with no Qt in sight.
namespace platform {

class BalloonTip;

// Shows a tip with the GBK text on `tip` at the desktop point (x, y), first taking away the
// one it shows. The control has no image list, so no icon index shows an icon. With auto-hide
// the tip also goes away by itself after 3000 ms. An empty text shows nothing. False, with
// nothing shown, when there is no control.
bool ShowBalloonTip(BalloonTip* tip, int x, int y, std::string_view text, int iconIndex, bool autoHide = false);

}  // namespace platform
