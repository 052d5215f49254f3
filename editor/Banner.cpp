/*
 * A timer-driven strip that scrolls its lines of text upward. restart() puts the first line just
 * below the bottom edge and starts the timer. Each tick of step() lifts the text and sends it back
 * to the bottom once all of it has passed the top. paintEvent then draws only the lines that
 * overlap the widget.
 */
#include "editor/Banner.h"

#include <QPainter>

namespace zolix::editor {

Banner::Banner(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Banner::step);
}

void Banner::setLines(const QStringList &lines)
{
    m_lines = lines;
    update();
}

int Banner::lineHeight() const
{
    return fontMetrics().height() + 2;
}

void Banner::restart()
{
    m_offset = height();
    m_timer.start();
    update();
}

void Banner::stop()
{
    m_timer.stop();
}

void Banner::step()
{
    m_offset -= StepPixels;
    if (m_offset + int(m_lines.size()) * lineHeight() <= 0)
        m_offset = height();
    update();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 64));
    p.setPen(QColor(255, 255, 160));
    const int h = lineHeight();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int top = m_offset + i * h;
        // Lines wholly above or below the widget are skipped.
        if (top + h < 0 || top > height())
            continue;
        p.drawText(QRect(0, top, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, m_lines.at(i));
    }
    p.setPen(QColor(128, 128, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zolix::editor
