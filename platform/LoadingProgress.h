// A small window with the product's name and a progress bar for loads and saves that take long.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

class QProgressBar;

namespace zolix {
class Job;
}

namespace zolix::platform {

// Shows nothing for short work. Once work that reports its steps has run for longer than the
// delay, a window with the product's name, a line of text and a bar (done of total) appears and
// stays until finish() or the end of this object. It watches a job (watch()): the work runs on
// the job's worker while this thread paints.
class LoadingProgress
{
public:
    static constexpr int DefaultDelayMs = 300;

    LoadingProgress(const QString &productName, const QString &text, QWidget *parent = nullptr,
                    int delayMs = DefaultDelayMs);
    ~LoadingProgress();
    LoadingProgress(const LoadingProgress &) = delete;
    LoadingProgress &operator=(const LoadingProgress &) = delete;

    // Shows the job's progress (the window stays after the job's end, until finish()).
    void watch(Job &job);
    // done of total units (bytes, rows); total <= 0 shows a bar that only says "busy".
    void step(qint64 done, qint64 total);
    // Hides the window (before a message box or the main window shows).
    void finish();

    // The window while it shows; null before and after.
    QWidget *window() const { return m_finished ? nullptr : m_window.data(); }
    bool wasShown() const { return m_shown; }
    // The bar's value in thousandths of the total, as last set.
    int permille() const { return m_permille; }

private:
    void show();

    QString m_productName;
    QString m_text;
    QPointer<QWidget> m_parent;
    int m_delayMs;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_window;
    QProgressBar *m_bar = nullptr;
    int m_permille = 0;
    bool m_shown = false;
    bool m_finished = false;
};

} // namespace zolix::platform
