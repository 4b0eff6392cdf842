/*
 * Runs the main window inside the test process, with its click and copy-icon handlers replaced by
 * ones that write to a shared HandlerCalls. The constructor edits the window definition, SetUp
 * starts the runtime on it and waits until the window is active, and TearDown shuts the runtime
 * down. Key and mouse helpers send events to native window handles, so Qt itself picks the
 * receiving widget.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/gbk/gbk_codec.h"
#include "platform/text/constant_area.h"
#include "platform/text/text.h"

namespace test_support {
namespace {

void RecordClick() {
  ++Calls().clicks;
  // The count goes up first, so duringClick already sees its own click.
  if (Calls().duringClick) Calls().duringClick();
}

void RecordPress(int x, int y, int keyState) { Calls().presses.push_back({x, y, keyState}); }

void BindRecordingHandlers(platform::ControlRecord& control) {
  if (control.name == platform::Constants().resolveButtonName) control.events.clicked = &RecordClick;
  if (control.name == platform::Constants().copyIconName) control.events.leftButtonPressed = &RecordPress;
}

// Keys go to the active popup, such as an open drop-down list, before the window.
QWindow* KeyTarget() {
  QWidget* popup = QApplication::activePopupWidget();
  // Without a popup there must be an active window; SetUp waits for one before a test body runs.
  return popup != nullptr ? popup->windowHandle() : QApplication::activeWindow()->windowHandle();
}

}  // namespace

HandlerCalls& Calls() {
  // The handlers are free functions without a context argument, so they reach their record through
  // this one static object.
  static HandlerCalls calls;
  return calls;
}

MainWindowTest::MainWindowTest() : window_(&BindRecordingHandlers) {}

void MainWindowTest::SetUp() {
  // The record outlives each test, so the previous test's calls and duringClick are cleared before
  // the window can raise events.
  Calls() = {};
  platform::StartRuntime(window_.Definition());
  platform::LoadStartWindow(resolver::kMainWindowId);
  ASSERT_NE(Window(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
}

void MainWindowTest::TearDown() { platform::ShutdownRuntime(); }

QObject* MainWindowTest::FindByName(const QString& name) {
  const platform::Text gbkName = platform::UnicodeToGbk(name);
  return platform::FindControl(resolver::kMainWindowId, gbkName.View());
}

QString MainWindowTest::FocusedControl() {
  // Focus may sit on an inner widget, so the walk goes up to the window's direct child; focus on
  // the window itself gives an empty name.
  QWidget* focused = QApplication::focusWidget();
  while (focused != nullptr && focused->parentWidget() != Window()) focused = focused->parentWidget();
  return focused != nullptr ? focused->objectName() : QString();
}

void MainWindowTest::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(KeyTarget(), key, modifiers);
}

void MainWindowTest::Click(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  // A negative x, as in the default point, stands for the control's centre.
  const QPoint inControl = at.x() < 0 ? control->rect().center() : at;
  QTest::mouseClick(Window()->windowHandle(), button, modifiers, control->mapTo(Window(), inControl));
}

}  // namespace test_support
