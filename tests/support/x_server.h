#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace test_support {

// An Xvfb server of the test's own, on a display it picks itself, with a white root
// window; it ends with the object.
class XServer {
 public:
  explicit XServer(QSize screen);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when the server did not start.
  [[nodiscard]] const QString& Display() const { return display_; }

  // The environment for a Qt program to show its windows here: its own home folder, no
  // session bus, and the leak checker told to overlook the libraries that Qt loads on X.
  [[nodiscard]] QProcessEnvironment ClientEnvironment(const QString& home) const;

 private:
  QProcess server_;
  QString display_;
};

}  // namespace test_support
