#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace zolix::test {

std::shared_ptr<bool> runWhenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto done = std::make_shared<bool>(false);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, done, before, clock, action = std::move(action), timeoutMs]() {
                         QWidget *modal = QApplication::activeModalWidget();
                         if (!modal || modal == before.data() || !modal->isVisible()) {
                             if (clock->elapsed() > timeoutMs)
                                 timer->deleteLater();
                             return;
                         }
                         timer->stop();
                         timer->deleteLater();
                         const QPointer<QWidget> target = modal;
                         const bool failedBefore = QTest::currentTestFailed();
                         action(modal);
                         const bool failedNow = QTest::currentTestFailed() && !failedBefore;
                         if (failedNow && target && target->isVisible()) {
                             if (auto *dialog = qobject_cast<QDialog *>(target.data()))
                                 dialog->reject();
                             else
                                 target->close();
                         }
                         *done = !failedNow;
                     });
    timer->start();
    return done;
}

} // namespace zolix::test
