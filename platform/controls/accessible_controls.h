#pragma once

// Gives the controls that paint themselves the accessible roles of their kinds, as Qt's
// own widgets have: a transparent label is static text, a picture box a graphic.
namespace platform {

void InstallAccessibleControls();
void RemoveAccessibleControls();

}  // namespace platform
