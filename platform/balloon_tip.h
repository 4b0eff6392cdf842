#pragma once

#include <QObject>

class QWidget;

namespace platform {

// The balloon-tip control of a window: no visible part until a tip is shown.
class BalloonTip : public QObject {
  Q_OBJECT

 public:
  explicit BalloonTip(QWidget* window);
};

}  // namespace platform
