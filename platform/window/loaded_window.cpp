#include "platform/window/loaded_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include "platform/gbk/gbk_codec.h"
#include "platform/window/window_geometry.h"

namespace platform {
namespace {

constexpr Qt::WindowFlags kFixedFrameWithCaption = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                   Qt::WindowCloseButtonHint;

// Which of Ctrl, Alt and Shift are held; the window's keys look at no other modifier.
Qt::KeyboardModifiers HeldModifiers(const QKeyEvent& key) {
  return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
}

bool IsPlainEscape(const QKeyEvent& key) {
  return key.key() == Qt::Key_Escape && HeldModifiers(key) == Qt::NoModifier;
}

// Alt, without Ctrl or Shift, with a letter or a digit: what would pick a caption's access key.
bool IsAccessKey(const QKeyEvent& key) {
  const QString text = key.text();
  return HeldModifiers(key) == Qt::AltModifier && text.size() == 1 &&
         (text.front().isLetter() || text.front().isDigit());
}

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// The one claim a control makes on the window's keys: an editable multi-line box takes Enter.
bool ClaimsEnter(const QObject* receiver) {
  const auto* box = qobject_cast<const QPlainTextEdit*>(receiver);
  return box != nullptr && !box->isReadOnly();
}

}  // namespace

LoadedWindow::LoadedWindow(const WindowRecord& record, const QIcon& icon)
    : QWidget(nullptr, kFixedFrameWithCaption), id_(record.id), outerSize_(record.outerWidth, record.outerHeight) {
  setWindowTitle(GbkToUnicode(record.caption));
  setWindowIcon(icon);
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  // Until the frame is known the client takes the whole outer size.
  setFixedSize(outerSize_);
  move(CentredPosition(QGuiApplication::primaryScreen()->geometry(), outerSize_));
}

void LoadedWindow::AddControl(std::string_view name, QObject* control) {
  controls_.emplace_back(name, control);
  control->installEventFilter(this);
  for (QObject* part : control->findChildren<QObject*>()) part->installEventFilter(this);
}

QObject* LoadedWindow::FindControl(std::string_view name) const {
  for (const auto& [controlName, control] : controls_) {
    if (controlName == name) return control;
  }
  return nullptr;
}

void LoadedWindow::RunHandler(const std::function<void()>& handler) {
  ++handlersRunning_;
  handler();
  if (--handlersRunning_ == 0 && std::exchange(closeWaiting_, false)) close();
}

bool LoadedWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The window manager's frame arrives after the window is shown and may change with the size.
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
    FitOuterSize();
  }
  return handled;
}

bool LoadedWindow::eventFilter(QObject* watched, QEvent* event) {
  // Input that waited while a handler ran reaches the window before the handler's message box
  // blocks it; the window takes none of it but a close asked for by Esc, kept for afterwards.
  const bool handlerRunning = handlersRunning_ > 0;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
    return handlerRunning && event->isInputEvent();
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (IsPlainEscape(key)) {
    // Taking the override too keeps an open drop-down list from swallowing Esc.
    if (event->type() == QEvent::KeyPress) close();
    event->accept();
    return true;
  }
  if (handlerRunning) return true;
  // A caption with this access key would have taken it as a shortcut before it came here;
  // none has one, so the key does nothing, and is not typed.
  if (event->type() == QEvent::KeyPress && IsAccessKey(key)) return true;
  // No default button here, so Enter in the window does nothing unless the control claims
  // it; an open drop-down list is a window of its own and keeps Enter for picking.
  const auto* receiver = qobject_cast<const QWidget*>(watched);
  return event->type() == QEvent::KeyPress && IsEnter(key) && receiver != nullptr && receiver->window() == this &&
         !ClaimsEnter(receiver);
}

void LoadedWindow::closeEvent(QCloseEvent* event) {
  if (handlersRunning_ > 0) {
    closeWaiting_ = true;
    event->ignore();
    return;
  }
  event->accept();
  emit Closed();
}

void LoadedWindow::FitOuterSize() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
  const QSize wanted = ClientSizeWithin(outerSize_, margins);
  if (wanted != size()) setFixedSize(wanted);
}

}  // namespace platform
