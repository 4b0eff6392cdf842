#include "platform/window/control_kinds.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <limits>
#include <optional>

#include "platform/controls/balloon_tip.h"
#include "platform/controls/multi_line_box.h"
#include "platform/controls/one_line_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/png_decoder.h"
#include "platform/controls/transparent_label.h"
#include "platform/gbk/gbk_codec.h"

namespace platform {
namespace {

template <class... Kinds>
struct Overloaded : Kinds... {
  using Kinds::operator()...;
};

constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// The list rows of a drop-down list, a few pixels taller than the style draws them.
class TallerRows : public QAbstractItemDelegate {
 public:
  TallerRows(QAbstractItemDelegate* usual, int extraHeight, QObject* parent)
      : QAbstractItemDelegate(parent), usual_(usual), extraHeight_(extraHeight) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    usual_->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return usual_->sizeHint(option, index) + QSize(0, extraHeight_);
  }

 private:
  QAbstractItemDelegate* usual_;
  int extraHeight_;
};

// A push button does nothing with the arrow keys; Qt's would move the focus on to its neighbours.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        event->ignore();
        return;
      default:
        QPushButton::keyPressEvent(event);
    }
  }
};

// Selected text shows only while the box has the focus.
void HideSelectionWithoutFocus(QWidget& box) {
  QPalette palette = box.palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
  box.setPalette(palette);
}

QWidget* CreateEditBox(const EditBoxKind& kind, QWidget& window) {
  const QString initialText = GbkToUnicode(kind.initialText);
  if (kind.multiLine) {
    auto* box = new MultiLineBox(initialText, &window);
    // Wrap anywhere, not at word boundaries first: a long link has no blank to break at, and
    // Qt's word mode measures the whole unbroken run again for every line it cuts from it,
    // which takes minutes for a result of a few megabytes.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    HideSelectionWithoutFocus(*box);
    return box;
  }
  auto* box = new OneLineBox(initialText, &window);
  box->setMaxLength(kNoLengthLimit);
  box->setCursorPosition(0);
  HideSelectionWithoutFocus(*box);
  return box;
}

QWidget* CreateDropDownList(const DropDownListKind& kind, QWidget& window) {
  auto* list = new QComboBox(&window);
  list->setLineEdit(new OneLineBox(QString(), list));
  // What the user types stays as typed; Qt's field would complete it from the list.
  list->setCompleter(nullptr);
  // Enter must not add the field's text to the list.
  list->setInsertPolicy(QComboBox::NoInsert);
  list->lineEdit()->setMaxLength(kNoLengthLimit);
  for (std::string_view entry : kind.entries) list->addItem(GbkToUnicode(entry));
  // Without an entry selected first, the field would drop the text set below.
  list->setCurrentIndex(-1);
  list->setEditText(GbkToUnicode(kind.initialText));
  list->lineEdit()->setCursorPosition(0);
  QAbstractItemView* rows = list->view();
  rows->setItemDelegate(new TallerRows(rows->itemDelegate(), kind.extraRowHeight, list));
  return list;
}

QWidget* CreatePushButton(const PushButtonKind& kind, const EventBindings& events, LoadedWindow& window) {
  auto* button = new PushButton(GbkToUnicode(kind.caption), &window);
  button->setAutoDefault(false);
  button->setDefault(false);
  if (events.clicked != nullptr) {
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&window, handler = events.clicked] { window.RunHandler(handler); });
  }
  return button;
}

QWidget* CreatePictureBox(const PictureBoxKind& kind, const ControlRecord& record, LoadedWindow& window) {
  std::optional<QImage> picture = DecodePng(kind.png);
  if (!picture.has_value()) return nullptr;
  PictureBox::PressHandler onLeftPress;
  if (record.events.leftButtonPressed != nullptr) {
    onLeftPress = [&window, handler = record.events.leftButtonPressed](int x, int y, int keyState) {
      window.RunHandler([&] { handler(x, y, keyState); });
    };
  }
  // The button face as it stands now, whatever happens to the palette later.
  auto* box = new PictureBox(std::move(*picture), window.palette().color(QPalette::Button),
                             QSize(record.rect.width, record.rect.height), std::move(onLeftPress), &window);
  // A picture has no caption; tools know it by its name.
  box->setAccessibleName(GbkToUnicode(record.name));
  return box;
}

struct CreatedControl {
  QObject* control = nullptr;  // nothing when it could not be built
  QWidget* widget = nullptr;   // nothing for a control without a visible part
  bool canTakeFocus = false;
  bool heightFollowsFont = false;
};

CreatedControl CreateKind(const ControlRecord& record, LoadedWindow& window) {
  return std::visit(
      Overloaded{
          [&](const EditBoxKind& kind) -> CreatedControl {
            QWidget* box = CreateEditBox(kind, window);
            return {box, box, true, false};
          },
          [&](const DropDownListKind& kind) -> CreatedControl {
            QWidget* list = CreateDropDownList(kind, window);
            return {list, list, true, true};
          },
          [&](const PushButtonKind& kind) -> CreatedControl {
            QWidget* button = CreatePushButton(kind, record.events, window);
            return {button, button, true, false};
          },
          [&](const PictureBoxKind& kind) -> CreatedControl {
            QWidget* box = CreatePictureBox(kind, record, window);
            return {box, box, false, false};
          },
          [&](const TransparentLabelKind& kind) -> CreatedControl {
            auto* label = new TransparentLabel(GbkToUnicode(kind.caption), QColor::fromRgb(kind.rgb), &window);
            return {label, label, false, false};
          },
          [&](const BalloonTipKind&) -> CreatedControl { return {new BalloonTip(&window), nullptr, false, false}; },
      },
      record.kind);
}

void ApplyWidgetSettings(const ControlRecord& record, const CreatedControl& created) {
  QWidget& widget = *created.widget;
  const int height = created.heightFollowsFont ? widget.sizeHint().height() : record.rect.height;
  widget.setGeometry(record.rect.left, record.rect.top, record.rect.width, height);
  widget.setEnabled(record.enabled);
  if (!created.canTakeFocus) {
    widget.setFocusPolicy(Qt::NoFocus);
  } else {
    widget.setFocusPolicy(record.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  if (record.pointer == MousePointer::kHand) widget.setCursor(Qt::PointingHandCursor);
  widget.hide();
}

}  // namespace

QObject* CreateControl(const ControlRecord& record, LoadedWindow& window) {
  const CreatedControl created = CreateKind(record, window);
  if (created.control == nullptr) return nullptr;
  created.control->setObjectName(GbkToUnicode(record.name));
  if (created.widget != nullptr) ApplyWidgetSettings(record, created);
  return created.control;
}

}  // namespace platform
