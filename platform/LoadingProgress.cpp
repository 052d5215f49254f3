/*
 * Shows a progress window only for long work. The clock starts at construction, and each step()
 * checks the delay, builds the window once through show(), then updates the bar. finish(), which
 * the destructor also runs, hides and releases the window once; later steps do nothing.
 */
#include "platform/LoadingProgress.h"

#include "platform/widgets/Centre.h"
#include "catalogue/Job.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolix::platform {

namespace {
// The bar counts in thousandths, so permille() is the bar's own value.
constexpr int Steps = 1000;
} // namespace

LoadingProgress::LoadingProgress(const QString &productName, const QString &text, QWidget *parent, int delayMs)
    : m_productName(productName)
    , m_text(text)
    , m_parent(parent)
    , m_delayMs(delayMs)
{
    m_clock.start();
}

LoadingProgress::~LoadingProgress()
{
    finish();
}

void LoadingProgress::show()
{
    // Without a parent (the shell's start-up) it is the only window there is; over the editor
    // it sits on the editor's window and keeps clicks off it.
    auto *w = new QWidget(m_parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QStringLiteral("LoadingProgress"));
    w->setWindowTitle(m_productName);
    if (m_parent)
        w->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(w);
    auto *name = new QLabel(m_productName, w);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(m_text, w);
    text->setObjectName(QStringLiteral("ProgressText"));
    text->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(w);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, Steps);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(320);
    layout->addWidget(name);
    layout->addWidget(text);
    layout->addWidget(m_bar);
    w->adjustSize();
    // Fixing the size at the hint keeps the window from being resized.
    w->setFixedSize(w->sizeHint());
    if (!m_parent)
        centreOnScreen(w);
    m_window = w;
    m_shown = true;
    w->show();
}

void LoadingProgress::step(qint64 done, qint64 total)
{
    // Without a QApplication there are no widgets to show, as in a console run, so steps are
    // ignored.
    if (m_finished || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (!m_shown) {
        if (m_clock.elapsed() < m_delayMs)
            return;
        show();
    }
    // The guarded pointer goes null if the window was destroyed, for example with its parent.
    if (!m_window)
        return;
    // A range of 0 to 0 makes the bar show a busy indicator with no amount.
    if (total <= 0) {
        m_bar->setRange(0, 0);
    } else {
        // done is clamped to 0..total before scaling: 3 of 7 gives 3000 / 7 = 428, and 9 of 7
        // counts as 7 of 7, giving 1000.
        m_permille = int(qBound<qint64>(0, done, total) * Steps / total);
        m_bar->setRange(0, Steps);
        m_bar->setValue(m_permille);
    }
}

void LoadingProgress::watch(Job &job)
{
    // With the job as context, the connection ends when the job is destroyed and the lambda runs
    // in the job's thread.
    QObject::connect(&job, &Job::progressed, &job, [this](qint64 done, qint64 total) { step(done, total); });
}

void LoadingProgress::finish()
{
    // The destructor also calls this, so a second call must do nothing.
    if (m_finished)
        return;
    m_finished = true;
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
}

} // namespace zolix::platform
