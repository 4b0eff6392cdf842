#pragma once

namespace resolver {

// The left press on the copy icon: puts the result box's text on the clipboard and
// confirms it with a balloon tip at the pointer.
void OnCopyIconPressed(int x, int y, int keyState);

}  // namespace resolver
