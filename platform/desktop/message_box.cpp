#include "platform/desktop/message_box.h"

#include <QMessageBox>

#include "platform/gbk/gbk_codec.h"

namespace platform {

void ShowMessageBox(std::string_view message, std::string_view title) {
  QMessageBox box(QMessageBox::NoIcon, GbkToUnicode(title), GbkToUnicode(message), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace platform
