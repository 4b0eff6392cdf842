#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

// One line of text, left-aligned and vertically centred, on whatever lies behind it.
// Its caption is its accessible name.
class TransparentLabel : public QWidget {
  Q_OBJECT

 public:
  TransparentLabel(const QString& caption, QColor colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor colour_;
};

}  // namespace platform
