/*
 * Supplies Qt's accessibility layer with a factory that picks a role by class name. Qt calls it
 * when it needs an interface for an object; a null result leaves the object to Qt's other
 * factories.
 */
#include "platform/controls/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/controls/picture_box.h"
#include "platform/controls/transparent_label.h"

namespace platform {
namespace {

QAccessibleInterface* CreateAccessibleControl(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (className == QLatin1String(TransparentLabel::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::StaticText);
  }
  if (className == QLatin1String(PictureBox::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() { QAccessible::installFactory(&CreateAccessibleControl); }

// Qt finds the factory by its function pointer, so this has to name the same function as the
// install call.
void RemoveAccessibleControls() { QAccessible::removeFactory(&CreateAccessibleControl); }

}  // namespace platform
