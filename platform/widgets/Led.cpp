/*
 * A fixed 13x13 round lamp that paints its current colour with a darker rim and a faint highlight,
 * repainting only when a setter actually changes something.
 */
#include "platform/widgets/Led.h"

#include <QPainter>

namespace zolix::platform {

namespace {
constexpr int LedSize = 13;
}

Led::Led(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(LedSize, LedSize);
}

void Led::setOnColor(const QColor &color)
{
    // An unchanged colour costs no repaint.
    if (color == m_onColor)
        return;
    m_onColor = color;
    update();
}

void Led::setOffColor(const QColor &color)
{
    if (color == m_offColor)
        return;
    m_offColor = color;
    update();
}

void Led::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void Led::toggle()
{
    setOn(!m_on);
}

QSize Led::sizeHint() const
{
    return {LedSize, LedSize};
}

void Led::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = currentColor();
    painter.setPen(QPen(fill.darker(170), 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the one-pixel rim inside the widget instead of clipped at its
    // edge.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // A small highlight so the lamp reads as a lamp, not a dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    // Fixed coordinates, sized for the fixed 13-pixel lamp.
    painter.drawEllipse(QRectF(3, 2.5, 4, 3));
}

} // namespace zolix::platform
