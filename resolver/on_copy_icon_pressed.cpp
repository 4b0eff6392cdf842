#include "resolver/on_copy_icon_pressed.h"

#include "platform/controls/show_balloon_tip.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/mouse_position.h"
#include "platform/runtime/control_properties.h"
#include "platform/text/constant_area.h"
#include "resolver/main_window.h"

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
