/*
 * Runs Xvfb as a child process, reads from its standard output which display it took, and builds
 * the environment that sends a Qt program there. A failed start throws nothing and leaves the
 * display name empty.
 */
#include "x_server.h"

namespace test_support {

XServer::XServer(QSize screen) {
  const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  // With -displayfd the server takes the first free display and tells us its number.
  server_.start(QStringLiteral("Xvfb"),
                {"-displayfd", "1", "-screen", "0", geometry, "-nolisten", "tcp", "-wr", "-noreset"});
  if (!server_.waitForStarted()) return;
  // Output can arrive in pieces, so this waits for a whole line, up to ten seconds for each piece.
  while (!server_.canReadLine()) {
    if (!server_.waitForReadyRead(10000)) return;
  }
  bool isNumber = false;
  const int number = server_.readLine().trimmed().toInt(&isNumber);
  if (isNumber) display_ = QStringLiteral(":%1").arg(number);
}

XServer::~XServer() {
  server_.terminate();
  if (!server_.waitForFinished(5000)) server_.kill();
  // Waits after a kill too, so that the process has ended before its QProcess is destroyed.
  server_.waitForFinished();
}

QProcessEnvironment XServer::ClientEnvironment(const QString& home) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display_);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("HOME"), home);
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  // Options already set are kept: "verbosity=1" becomes "verbosity=1:suppressions=" and the file.
  const QString lsanOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
  environment.insert(QStringLiteral("LSAN_OPTIONS"),
                     lsanOptions + (lsanOptions.isEmpty() ? "" : ":") + "suppressions=" SLR_LSAN_SUPPRESSIONS);
  return environment;
}

}  // namespace test_support
