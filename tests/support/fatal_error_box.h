#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "child_process.h"

namespace test_support {

// Whether a child process showed the fatal-error box with this text, as PrintMessageBox
// told it (titled "错误", stop icon, OK alone, no owner), and then ended with exit code -1.
inline testing::AssertionResult ShowedFatalErrorBox(const ChildResult& child, const QString& text) {
  const QString output = QString::fromStdString(child.output);
  const bool shown = output.contains(QStringLiteral(u"title=错误\n")) &&
                     output.contains(QStringLiteral("icon=3\n")) &&        // QMessageBox::Critical
                     output.contains(QStringLiteral("buttons=1024\n")) &&  // QMessageBox::Ok alone
                     output.contains(QStringLiteral("owner=0\n")) && output.contains(QStringLiteral("text=") + text);
  if (child.exitCode == 255 && shown) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "exit code " << child.exitCode << ", output:\n" << child.output;
}

}  // namespace test_support
