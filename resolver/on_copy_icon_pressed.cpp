#include "on_copy_icon_pressed.h"

#include "clipboard.h"
#include "constant_area.h"
#include "control_properties.h"
#include "main_window.h"
#include "mouse_position.h"
#include "show_balloon_tip.h"

namespace resolver {

using platform::Constants;

void OnCopyIconPressed(int /*x*/, int /*y*/, int /*keyState*/) {
  {
    const platform::Text result =
        platform::ReadControlProperty(kMainWindowId, Constants().resultBoxName, platform::kEditBoxText);
    // The tip confirms the copy whatever the clipboard made of it.
    (void)platform::SetClipboardText(result);
  }
  // Where the pointer is now, after the copy, not where it was pressed.
  const int x = platform::MouseScreenX();
  const int y = platform::MouseScreenY();
  platform::BalloonTip* tip = platform::FindBalloonTip(kMainWindowId, Constants().balloonTipName);
  (void)platform::ShowBalloonTip(tip, x, y, Constants().copiedTip, -1);
}

}  // namespace resolver
