/*
 * Builds the fatal-error text, shows it in a modal box and ends the process. The labels come from
 * the constant area and the tags from FindWindowTags; the text is put together as GBK and becomes
 * Unicode only for Qt.
 */
#include "platform/runtime/fatal_error.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <memory>

#include "platform/gbk/gbk_codec.h"
#include "platform/runtime/application_framework.h"
#include "platform/runtime/runtime.h"
#include "platform/text/constant_area.h"

namespace platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Quoted(std::string_view tag) { return std::string("\"").append(tag).append("\""); }

}  // namespace

std::string FatalErrorText(std::string_view message, std::int32_t windowId, std::int32_t controlId,
                           std::string_view windowTag, std::string_view controlTag) {
  const ConstantTexts& k = Constants();
  std::string text;
  text.append(k.fatalErrorHeading).append(kLineEnd);
  text.append(kLineEnd);
  text.append(k.fatalErrorMessageLabel).append(message).append(kLineEnd);
  text.append(kLineEnd);
  text.append(std::to_string(windowId)).append(", ").append(std::to_string(controlId)).append(kLineEnd);
  // With identifiers 0 and 0 the text goes from "0, 0" straight to the closing blank line.
  if (windowId != 0) {
    text.append(Quoted(windowTag)).append(kLineEnd);
    text.append(Quoted(controlTag)).append(kLineEnd);
  }
  text.append(kLineEnd);
  return text;
}

void ReportFatalError(std::string_view message, std::int32_t windowId, std::int32_t controlId) {
  // The report may come before the application object exists; the box needs one.
  std::unique_ptr<QApplication> ownApplication;
  if (QApplication::instance() == nullptr) ownApplication = CreateApplicationObject();

  // The tags are looked up before ShutdownRuntime, which lets go of the definition they are found
  // in.
  const WindowTags tags = FindWindowTags(windowId, controlId);
  const std::string text = FatalErrorText(message, windowId, controlId, tags.window, tags.control);
  QMessageBox box(QMessageBox::Critical, GbkToUnicode(Constants().fatalErrorTitle), GbkToUnicode(text),
                  QMessageBox::Ok);
  box.exec();

  ShutdownRuntime();
  // Runs no destructors and no atexit handlers, so ownApplication is never destroyed; a parent
  // process on Linux sees status 255.
  std::_Exit(-1);
}

}  // namespace platform
