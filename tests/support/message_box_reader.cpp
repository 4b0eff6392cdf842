/*
 * Watches for a modal message box from a timer, reports its contents and dismisses it. The timer
 * also fires inside the box's own event loop, so the call that opened the box may block meanwhile.
 */
#include "message_box_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace test_support {

void DismissNextMessageBox(std::function<void(const SeenMessageBox&)> seen) {
  // The application object must exist already; it owns the timer if no box ever comes.
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, seen = std::move(seen)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before the callback, so an event loop run there cannot report the same box twice.
    poll->stop();
    poll->deleteLater();
    seen({box->windowTitle(), box->text(), static_cast<int>(box->icon()), static_cast<int>(box->standardButtons()),
          box->parentWidget() != nullptr, box->windowModality() == Qt::ApplicationModal});
    box->button(QMessageBox::Ok)->click();
  });
  poll->start();
}

void PrintMessageBox(const SeenMessageBox& box) {
  std::printf("title=%s\nicon=%d\nbuttons=%d\nowner=%d\ntext=%s\n", box.title.toStdString().c_str(), box.icon,
              box.buttons, box.hasOwner ? 1 : 0, box.text.toStdString().c_str());
  // Output to a pipe is buffered and would be lost if the process ended abruptly.
  std::fflush(stdout);
}

}  // namespace test_support
