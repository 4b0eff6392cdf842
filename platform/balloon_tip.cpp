/*
 * Makes the window the tip's QObject parent, so Qt deletes the tip with it.
 */
#include "balloon_tip.h"

#include <QWidget>

namespace platform {

BalloonTip::BalloonTip(QWidget* window) : QObject(window) {}

}  // namespace platform
