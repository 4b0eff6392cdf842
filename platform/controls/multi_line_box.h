#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line edit box. From the clipboard, the selection or a drop it takes plain text
// only, and from a source that offers no text it takes nothing.
class MultiLineBox : public QPlainTextEdit {
 public:
  explicit MultiLineBox(const QString& text, QWidget* parent = nullptr) : QPlainTextEdit(text, parent) {}

 protected:
  [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
  // Qt's own insertion reads the first of the source's formats even when it has none,
  // as the X selection has when nobody owns it.
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace platform
