#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace platform {

// A one-line edit box: what is pasted or dropped into it keeps only its first line, as a
// one-line edit control keeps it. Text that the program writes is kept whole.
class OneLineBox : public QLineEdit {
 public:
  explicit OneLineBox(const QString& text, QWidget* parent = nullptr) : QLineEdit(text, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void PasteFirstLine(QClipboard::Mode mode);
};

}  // namespace platform
