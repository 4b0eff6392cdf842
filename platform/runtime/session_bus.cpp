#include "platform/runtime/session_bus.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace platform {
namespace {

// Bytes outside D-Bus's plain set are written %XX in an address.
QByteArray EscapedForAddress(const QByteArray& value) {
  return value.toPercentEncoding("/.\\*", "~", '%');
}

}  // namespace

void KeepDbusFromStartingASessionBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
  // Where a per-user bus lives when the session did not say.
  if (runtimeDirectory.isEmpty()) runtimeDirectory = "/run/user/" + QByteArray::number(getuid());
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + EscapedForAddress(runtimeDirectory + "/bus"));
}

}  // namespace platform
