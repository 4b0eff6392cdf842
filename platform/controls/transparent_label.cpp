/*
 * Paints the caption and fills no background, so what lies behind stays visible; a line break in
 * the caption is drawn as a space.
 */
#include "platform/controls/transparent_label.h"

#include <QPainter>

namespace platform {

TransparentLabel::TransparentLabel(const QString& caption, QColor colour, QWidget* parent)
    : QWidget(parent), caption_(caption), colour_(colour) {
  setAccessibleName(caption);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(colour_);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

}  // namespace platform
