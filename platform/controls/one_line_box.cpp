#include "platform/controls/one_line_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace platform {
namespace {

// The text up to its first line break, CR or LF; all of it when it has none.
QString FirstLine(const QString& text) {
  const auto lineBreak = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
  return text.first(lineBreak - text.begin());
}

}  // namespace

void OneLineBox::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly() || !event->matches(QKeySequence::Paste)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // On X, Ctrl+Shift+Insert pastes the selection rather than the clipboard.
  const bool fromSelection = event->key() == Qt::Key_Insert &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             QGuiApplication::clipboard()->supportsSelection();
  PasteFirstLine(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
  event->accept();
}

void OneLineBox::mouseReleaseEvent(QMouseEvent* event) {
  // A middle press pastes the selection where the press put the caret.
  if (event->button() != Qt::MiddleButton || isReadOnly() || !QGuiApplication::clipboard()->supportsSelection()) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  deselect();
  PasteFirstLine(QClipboard::Selection);
}

void OneLineBox::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  const QString text = dropped != nullptr ? dropped->text() : QString();
  const QString firstLine = FirstLine(text);
  if (firstLine.size() == text.size()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData shortened;
  shortened.setText(firstLine);
  QDropEvent shortenedDrop(event->position(), event->possibleActions(), &shortened, event->buttons(),
                           event->modifiers(), event->type());
  QLineEdit::dropEvent(&shortenedDrop);
  event->setDropAction(shortenedDrop.dropAction());
  event->setAccepted(shortenedDrop.isAccepted());
}

void OneLineBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    // Qt's menu ties its Paste entry to the slot by name, so only the name undoes it.
    if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
      connect(action, &QAction::triggered, this, [this] { PasteFirstLine(QClipboard::Clipboard); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void OneLineBox::PasteFirstLine(QClipboard::Mode mode) {
  const QString text = FirstLine(QGuiApplication::clipboard()->text(mode));
  // As the usual paste: an empty text still replaces a selection.
  if (!text.isEmpty() || hasSelectedText()) insert(text);
}

}  // namespace platform
