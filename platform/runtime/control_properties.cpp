/*
 * Reads and writes the text of controls by name, converting between GBK and Qt's Unicode. Each
 * call looks the control up afresh through FindControl, and the control's actual Qt type decides
 * whether the property number applies.
 */
#include "platform/runtime/control_properties.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/controls/balloon_tip.h"
#include "platform/gbk/gbk_codec.h"
#include "platform/runtime/runtime.h"

namespace platform {

Text ReadControlProperty(std::int32_t windowId, std::string_view controlName, int property) {
  QObject* control = FindControl(windowId, controlName);
  // qobject_cast gives nullptr for a null pointer as for a wrong type, so an unknown control falls
  // through to the missing text.
  if (property == kEditBoxText) {
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) return UnicodeToGbk(box->text());
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(control)) return UnicodeToGbk(box->toPlainText());
  }
  if (property == kDropDownCurrentText) {
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return UnicodeToGbk(list->currentText());
  }
  // The handlers ask only for texts that exist; anything else reads as the missing text.
  return Text();
}

void WriteControlProperty(std::int32_t windowId, std::string_view controlName, int property, std::string_view value) {
  // A drop-down's text can only be read here; a write with its number changes nothing.
  if (property != kEditBoxText) return;
  QObject* control = FindControl(windowId, controlName);
  if (auto* box = qobject_cast<QLineEdit*>(control)) box->setText(GbkToUnicode(value));
  if (auto* box = qobject_cast<QPlainTextEdit*>(control)) box->setPlainText(GbkToUnicode(value));
}

BalloonTip* FindBalloonTip(std::int32_t windowId, std::string_view controlName) {
  return qobject_cast<BalloonTip*>(FindControl(windowId, controlName));
}

}  // namespace platform
