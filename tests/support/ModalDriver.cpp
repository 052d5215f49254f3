/*
 * Lets tests drive modal windows without blocking. runWhenChosen starts a 10 ms polling timer that
 * waits for an active modal widget accepted by a predicate. It then runs an action on that widget
 * once and reports the outcome through a shared flag. runWhenModal and runWhenModalOf only supply
 * the predicate. The timers are named children of qApp so that waitingModalDrivers can count the
 * active ones, and closeModal dismisses a window that an action left open after a failed check.
 */
#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace zolix::test {

void closeModal(QWidget *modal)
{
    if (!modal)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // The escape button is preferred. Without one, the first of Cancel, No and Abort that the
        // box has is used, then its last button.
        QAbstractButton *button = box->escapeButton();
        for (auto which : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort}) {
            if (!button)
                button = box->button(which);
        }
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().constLast();
        if (button) {
            button->click();
            return;
        }
    }
    // A message box with no buttons also reaches this point and is rejected, since QMessageBox is
    // a QDialog.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

namespace {

// The polling timers carry this name, so that a test can see whether a driver still waits.
constexpr char DriverName[] = "zolix-modal-driver";

// Polls for a visible modal window that chosen() accepts and runs action on it (see
// runWhenModal for the flag and the timeout).
std::shared_ptr<bool> runWhenChosen(std::function<bool(QWidget *)> chosen, std::function<void(QWidget *)> action,
                                    int timeoutMs)
{
    auto done = std::make_shared<bool>(false);
    // Parented to qApp, not to the test, so it lives until deleteLater and appears as a direct
    // child when waitingModalDrivers counts.
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(DriverName));
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // A weak pointer does not keep the flag alive. Once the test drops its shared pointer, the
    // next tick stops the timer.
    const std::weak_ptr<bool> flag = done;
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, flag, clock, chosen = std::move(chosen), action = std::move(action), timeoutMs]() {
                         // The test dropped the flag: it no longer expects this window.
                         if (flag.expired()) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         QWidget *modal = QApplication::activeModalWidget();
                         if (!modal || !modal->isVisible() || !chosen(modal)) {
                             // Timing out only stops the polling. The flag stays false, which the
                             // test's QTRY_VERIFY reports.
                             if (clock->elapsed() > timeoutMs) {
                                 timer->stop();
                                 timer->deleteLater();
                             }
                             return;
                         }
                         // Stopped before the action runs, so the action runs once even if it
                         // spins the event loop and ticks would otherwise arrive.
                         timer->stop();
                         timer->deleteLater();
                         // The action may close and delete the window. QPointer turns into null
                         // then, so closeModal is not called on a deleted widget.
                         const QPointer<QWidget> target = modal;
                         const bool failedBefore = QTest::currentTestFailed();
                         action(modal);
                         // Only a failure arising during the action counts, not one from earlier
                         // in the test.
                         const bool failedNow = QTest::currentTestFailed() && !failedBefore;
                         if (failedNow && target && target->isVisible())
                             closeModal(target.data());
                         if (const auto done = flag.lock())
                             *done = !failedNow;
                     });
    timer->start();
    return done;
}

} // namespace

int waitingModalDrivers()
{
    int waiting = 0;
    for (const QTimer *timer : qApp->findChildren<QTimer *>(QString::fromLatin1(DriverName), Qt::FindDirectChildrenOnly))
        waiting += timer->isActive() ? 1 : 0;
    return waiting;
}

std::shared_ptr<bool> runWhenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    // The modal window active at call time is captured now and skipped later, so the driver waits
    // for a new one.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    return runWhenChosen([before](QWidget *modal) { return modal != before.data(); }, std::move(action), timeoutMs);
}

std::shared_ptr<bool> runWhenModalOf(const QMetaObject &type, std::function<void(QWidget *)> action, int timeoutMs)
{
    // cast also accepts subclasses of the wanted type.
    const QMetaObject *wanted = &type;
    return runWhenChosen([wanted](QWidget *modal) { return wanted->cast(modal) != nullptr; }, std::move(action),
                         timeoutMs);
}

} // namespace zolix::test
