// The yardstick for the program's start-up: a plain Qt Widgets window with the same kinds
// and number of controls in the same places, and nothing of the program's own.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// Builds a fixed-size window with its controls at hard-coded pixel positions, shows it and runs
// the event loop until the application quits. The controls made with new are children of the
// window, which deletes them when it is destroyed on return from main.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Declared after the application so that it is destroyed before it, as Qt requires of widgets.
  QWidget window;
  window.setWindowTitle(QStringLiteral(u"Orvanta-Varnel博客开源blog.varnel.example"));
  window.setFixedSize(515, 303);

  auto* apiCaption = new QLabel(QStringLiteral(u"API接口："), &window);
  apiCaption->setGeometry(8, 8, 56, 40);
  QPalette red = apiCaption->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  apiCaption->setPalette(red);
  auto* api = new QComboBox(&window);
  api->setEditable(true);
  api->addItem(QStringLiteral("https://lanz.resolver.example/api/lanz?url="));
  api->setGeometry(64, 20, 420, api->sizeHint().height());
  (new QLabel(QStringLiteral(u"蓝奏云下载链接："), &window))->setGeometry(24, 48, 104, 40);
  (new QLineEdit(QStringLiteral("https://www.lanzoui.com/i4wk2oh"), &window))->setGeometry(128, 60, 287, 20);
  (new QPushButton(QStringLiteral(u"解析"), &window))->setGeometry(424, 56, 56, 24);
  (new QLabel(QStringLiteral(u"返回解析结果："), &window))->setGeometry(16, 88, 104, 40);
  (new QPlainTextEdit(&window))->setGeometry(64, 135, 416, 128);
  QImage picture(16, 24, QImage::Format_RGB32);
  // A QImage made from a size starts with uninitialised pixels, so it needs filling before use.
  picture.fill(Qt::black);
  auto* icon = new QLabel(&window);
  icon->setPixmap(QPixmap::fromImage(picture));
  icon->setGeometry(464, 104, 16, 24);
  auto* hidden = new QLineEdit(&window);
  hidden->setGeometry(16, 152, 24, 20);
  // Showing a parent also shows its children, except those hidden explicitly beforehand.
  hidden->hide();

  window.show();
  return QApplication::exec();
}
