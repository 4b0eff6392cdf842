#include "platform/desktop/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/gbk/gbk_codec.h"

namespace platform {
namespace {

// Long enough for everything that waited in the queue; the wait ends as soon as it is empty.
constexpr int kWaitingInputMilliseconds = 200;

}  // namespace

void ShowMessageBox(std::string_view message, std::string_view title) {
  QMessageBox box(QMessageBox::NoIcon, GbkToUnicode(title), GbkToUnicode(message), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // What the user did while the caller was busy, a close request above all, goes to the
  // windows before the box blocks them: Qt drops what comes for a blocked window.
  QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitingInputMilliseconds);
  box.exec();
}

}  // namespace platform
