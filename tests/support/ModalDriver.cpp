#include "ModalDriver.h"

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
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

std::shared_ptr<bool> runWhenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto done = std::make_shared<bool>(false);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const std::weak_ptr<bool> flag = done;
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, flag, before, clock, action = std::move(action), timeoutMs]() {
                         // The test dropped the flag: it no longer expects this window.
                         if (flag.expired()) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         QWidget *modal = QApplication::activeModalWidget();
                         if (!modal || modal == before.data() || !modal->isVisible()) {
                             if (clock->elapsed() > timeoutMs) {
                                 timer->stop();
                                 timer->deleteLater();
                             }
                             return;
                         }
                         timer->stop();
                         timer->deleteLater();
                         const QPointer<QWidget> target = modal;
                         const bool failedBefore = QTest::currentTestFailed();
                         action(modal);
                         const bool failedNow = QTest::currentTestFailed() && !failedBefore;
                         if (failedNow && target && target->isVisible())
                             closeModal(target.data());
                         if (const auto done = flag.lock())
                             *done = !failedNow;
                     });
    timer->start();
    return done;
}

} // namespace zolix::test
