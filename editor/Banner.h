// The About box's banner: lines of text that scroll up from the bottom edge, 1 pixel per tick.
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace zolix::editor {

class Banner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 100;
    static constexpr int StepPixels = 1;

    explicit Banner(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const { return m_lines; }

    // The first line starts again just below the bottom edge, and the scrolling runs.
    void restart();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    const QTimer &timer() const { return m_timer; }

    // Top of the first line, in the banner's coordinates.
    int offset() const { return m_offset; }
    int lineHeight() const;

    // One tick: everything moves up by StepPixels; once the last line has left the top,
    // the text comes in from the bottom again.
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
    QTimer m_timer;
    int m_offset = 0;
};

} // namespace zolix::editor
