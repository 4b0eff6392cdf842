// What the boxes and the button make of a user's keys and pastes: the real program on a
// real X server, driven through xdotool, its texts read back through the clipboard or
// from the requests that reach a stand-in API on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "local_http_server.h"
#include "main_window_points.h"
#include "program_on_display.h"

namespace {

using test_support::Answer;
using test_support::ClientPoint;
using test_support::HttpResponse;
using test_support::LocalHttpServer;
using test_support::ProgramOnDisplay;
using test_support::XDisplay;

const std::string kShareLink = "https://www.lanzoui.com/i4wk2oh";
const std::string kApiEntry = "https://lanz.resolver.example/api/lanz?url=";
// On the clipboard while a box is copied: an empty box copies nothing and leaves it there.
const std::string kNothingCopied = "<nothing copied>";

class WindowInput : public testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<ProgramOnDisplay>(XDisplay::WindowManager::kNone);
    ASSERT_FALSE(program_->Window().empty()) << "no window appeared";
  }

  void Type(const std::string& keys) { program_->Type(program_->Window(), keys); }

  // The whole text of a box, as selecting all of it and copying puts it on the clipboard.
  std::string TextOf(ClientPoint box) {
    if (!program_->SetClipboardText(kNothingCopied)) return "<clipboard not set>";
    program_->ClickAt(box);
    Type("ctrl+a ctrl+c");
    const std::string copied = program_->ClipboardText().value_or("<no clipboard>");
    return copied == kNothingCopied ? "" : copied;
  }

  void PasteInto(ClientPoint box, const std::string& text) { ASSERT_TRUE(program_->PasteInto(box, text)); }

  // Waits for the message box that ends a resolve and closes it as a user does, with Enter.
  void DismissMessage() {
    const std::string box = program_->WaitForWindow("^来自Varnel博客$");
    ASSERT_FALSE(box.empty()) << "no message box appeared";
    program_->Type(box, "Return");
  }

  std::unique_ptr<ProgramOnDisplay> program_;
};

struct BoxCase {
  const char* name;
  ClientPoint box;
  std::string initialText;
};

const BoxCase kBoxes[] = {
    {"API选择框", test_support::kApiField, kApiEntry},
    {"下载地址", test_support::kLinkBox, kShareLink},
    {"蓝奏云返回结果", test_support::kResultBox, ""},
};

// What a box is given when no program holds the selection or the clipboard, as in a fresh
// session or after the program that held it has quit: a source with no text at all.
TEST_F(WindowInput, PastingFromASelectionNobodyHoldsInsertsNothing) {
  struct Road {
    const char* label;
    ProgramOnDisplay::Selection selection;
  } roads[] = {{"middle press", ProgramOnDisplay::Selection::kPrimary},
               {"ctrl+v", ProgramOnDisplay::Selection::kClipboard}};
  for (const Road& road : roads) {
    for (const BoxCase& c : kBoxes) {
      SCOPED_TRACE(testing::Message() << road.label << " in " << c.name);
      // A fresh session each time: reading a box back selects its text and copies it.
      program_ = std::make_unique<ProgramOnDisplay>(XDisplay::WindowManager::kNone);
      ASSERT_FALSE(program_->Window().empty()) << "no window appeared";
      ASSERT_EQ(program_->ClipboardText(road.selection), std::nullopt) << "a program holds the selection";
      if (road.selection == ProgramOnDisplay::Selection::kPrimary) {
        program_->ClickAt(c.box, 2);
      } else {
        program_->ClickAt(c.box);
        Type("ctrl+v");
      }
      ASSERT_EQ(program_->WaitForExit(std::chrono::milliseconds(300)), std::nullopt) << "the program ended";
      EXPECT_EQ(TextOf(c.box), c.initialText);
    }
  }
}

TEST_F(WindowInput, AltWithALetterOrADigitTypesNothing) {
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(c.name);
    program_->ClickAt(c.box);
    Type("End alt+q alt+7 alt+a");
    EXPECT_EQ(TextOf(c.box), c.initialText);
  }
  // Shift held too is no access key: the character is typed.
  program_->ClickAt(test_support::kLinkBox);
  Type("End shift+alt+q");
  EXPECT_EQ(TextOf(test_support::kLinkBox), kShareLink + "Q");
}

TEST_F(WindowInput, TheApiFieldKeepsWhatIsTypedWithoutCompletingIt) {
  struct Case {
    const char* keys;
    std::string expected;
  } cases[] = {
      {"h", "h"},
      {"h t t p s colon slash slash l a n z", "https://lanz"},
      // Picking the entry still gives the whole of it.
      {"h Down", kApiEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    program_->ClickAt(test_support::kApiField);
    Type(std::string("ctrl+a BackSpace ") + c.keys);
    EXPECT_EQ(TextOf(test_support::kApiField), c.expected);
  }
}

enum class PasteRoad { kCtrlV, kShiftInsert, kMiddlePress };

TEST_F(WindowInput, PastedTextKeepsOnlyItsFirstLineInAOneLineBox) {
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  // Replaces a box's text with what is pasted into it.
  const auto pasteInto = [&](ClientPoint box, PasteRoad road, const std::string& text) {
    program_->ClickAt(box);
    if (road == PasteRoad::kMiddlePress) {
      Type("ctrl+a BackSpace");
      // Taken over from the program, which owns the selection since ctrl+a.
      ASSERT_TRUE(program_->SetClipboardText(text, ProgramOnDisplay::Selection::kPrimary));
      program_->ClickAt(box, 2);
      return;
    }
    ASSERT_TRUE(program_->SetClipboardText(text));
    Type(road == PasteRoad::kCtrlV ? "ctrl+a ctrl+v" : "ctrl+a shift+Insert");
  };
  struct Case {
    const char* label;
    PasteRoad road;
    std::string lineBreakAndMore;
  } cases[] = {
      {"ctrl+v, line feed", PasteRoad::kCtrlV, "\nHost: elsewhere\n密码:x1y2"},
      {"shift+Insert, carriage return and line feed", PasteRoad::kShiftInsert, "\r\n密码:x1y2\r\n"},
      {"middle press, carriage return", PasteRoad::kMiddlePress, "\r密码:x1y2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t before = api.Requests().size();
    ASSERT_NO_FATAL_FAILURE(pasteInto(test_support::kApiField, c.road, api.Url("/api?url=") + c.lineBreakAndMore));
    ASSERT_NO_FATAL_FAILURE(pasteInto(test_support::kLinkBox, c.road, kShareLink + c.lineBreakAndMore));
    program_->ClickAt(test_support::kResolveButton);
    ASSERT_NO_FATAL_FAILURE(DismissMessage());
    ASSERT_EQ(api.Requests().size(), before + 1);
    EXPECT_EQ(test_support::RequestTargetOf(api.Requests().back()), "/api?url=" + kShareLink);
  }
  // In the multi-line box a pasted text keeps all its lines.
  ASSERT_NO_FATAL_FAILURE(pasteInto(test_support::kResultBox, PasteRoad::kCtrlV, "one\ntwo"));
  EXPECT_EQ(TextOf(test_support::kResultBox), "one\ntwo");
}

TEST_F(WindowInput, ArrowKeysLeaveTheFocusOnTheButton) {
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  PasteInto(test_support::kApiField, api.Url("/api?url="));
  for (const char* arrow : {"Left", "Right", "Up", "Down"}) {
    SCOPED_TRACE(arrow);
    const std::size_t before = api.Requests().size();
    // From the link box Tab reaches the button; were the focus to move on, "x" would
    // replace the selected link or land in the result box, and Space would click nothing.
    program_->ClickAt(test_support::kLinkBox);
    Type(std::string("Tab ") + arrow + " x space");
    ASSERT_NO_FATAL_FAILURE(DismissMessage());
    ASSERT_EQ(api.Requests().size(), before + 1);
    EXPECT_EQ(test_support::RequestTargetOf(api.Requests().back()), "/api?url=" + kShareLink);
  }
  EXPECT_EQ(TextOf(test_support::kResultBox), "http://dl.example/f");
}

// The handler holds the program up while it waits for its answer; what the user does
// meanwhile is read only once the answer is in, and the window takes none of it.
TEST_F(WindowInput, WhatTheUserDoesWhileADownloadWaitsIsDropped) {
  LocalHttpServer api([](const std::string&, test_support::ServerConnection& connection) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    connection.Write(HttpResponse(200, R"("http://dl.example/f",)"));
  });
  PasteInto(test_support::kApiField, api.Url("/api?url="));
  program_->ClickAt(test_support::kResolveButton);
  ASSERT_TRUE(api.WaitForRequests(1, std::chrono::seconds(20))) << "the request did not come";

  program_->ClickAt(test_support::kResolveButton);
  program_->ClickAt(test_support::kLinkBox);
  Type("End x y z");
  ASSERT_NO_FATAL_FAILURE(DismissMessage());
  EXPECT_EQ(TextOf(test_support::kLinkBox), kShareLink);
  EXPECT_EQ(TextOf(test_support::kResultBox), "http://dl.example/f");
  EXPECT_EQ(api.Requests().size(), 1u);
}

}  // namespace
