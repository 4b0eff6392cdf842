#pragma once

namespace resolver {

// The click of the resolve button: asks the API for the share link's direct link and
// shows it in the result box.
void OnResolveClicked();

}  // namespace resolver
