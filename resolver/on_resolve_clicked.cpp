#include "resolver/on_resolve_clicked.h"

#include "platform/desktop/message_box.h"
#include "platform/http/http_get_bytes.h"
#include "platform/runtime/control_properties.h"
#include "platform/text/constant_area.h"
#include "platform/text/text_operations.h"
#include "resolver/extract_between.h"
#include "resolver/main_window.h"

namespace resolver {

using platform::Constants;
using platform::kDropDownCurrentText;
using platform::kEditBoxText;
using platform::Text;

namespace {

Text ReadText(std::string_view control, int property = kEditBoxText) {
  return platform::ReadControlProperty(kMainWindowId, control, property);
}

void WriteText(std::string_view control, std::string_view text) {
  platform::WriteControlProperty(kMainWindowId, control, kEditBoxText, text);
}

void ShowMessage(std::string_view message) { platform::ShowMessageBox(message, Constants().messageTitle); }

bool LinkBoxIsEmpty() { return platform::CompareTexts(ReadText(Constants().linkBoxName), Constants().emptyText) == 0; }

// The API's answer for the share link, as text up to its first zero byte; none when nothing arrived.
struct Answer {
  bool received = false;
  Text text;
};

Answer AskApi() {
  const Text apiBase = ReadText(Constants().apiBoxName, kDropDownCurrentText);
  const Text link = ReadText(Constants().linkBoxName);
  const Text requestUrl = platform::ConcatTexts({apiBase, link});
  const platform::ByteSet body = platform::HttpGetBytes(requestUrl);
  const platform::ByteSet empty = platform::ByteSet::ConstantEmpty();
  return {!body.IsNone(), platform::BytesToText(body.IsNone() ? empty : body)};
}

// A resolve that found no link shows no link: both boxes are emptied, and the message says why.
void ReportFailure(std::string_view message) {
  WriteText(Constants().carrierBoxName, Constants().emptyText);
  WriteText(Constants().resultBoxName, Constants().emptyText);
  ShowMessage(message);
}

}  // namespace

void OnResolveClicked() {
  const platform::ConstantTexts& k = Constants();
  if (LinkBoxIsEmpty()) {
    ShowMessage(k.emptyLinkMessage);
    return;
  }

  Answer answer = AskApi();
  if (!answer.received) {
    ReportFailure(k.noAnswerMessage);
    return;
  }
  Text middle = ExtractBetween(answer.text, k.linkMarker, k.linkEndMarker, 0, false);
  answer = {};
  if (middle.IsMissing()) {
    ReportFailure(k.noLinkMessage);
    return;
  }

  // The hidden box carries the middle text on to the result.
  WriteText(k.carrierBoxName, middle);
  middle = {};
  {
    const Text result = platform::ConcatTexts({k.linkMarker, ReadText(k.carrierBoxName)});
    WriteText(k.resultBoxName, result);
  }
  ShowMessage(k.completionMessage);
}

}  // namespace resolver
