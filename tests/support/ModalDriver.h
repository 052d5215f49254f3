// Drives a real modal window from a test without ever blocking on it.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <functional>
#include <memory>

namespace zolix::test {

// Waits (polling with a QTimer) for a modal window other than the one active now and runs
// action on it. The returned flag turns true once action has run without a failed check;
// the test checks it with QTRY_VERIFY(*done) after starting the modal window, so a failed
// QVERIFY/QCOMPARE inside action still fails the test. When action leaves the window open
// after a failed check, the window is closed (rejected) so the test cannot hang on it.
// The flag stays false when no modal window appears within timeoutMs. Keep the flag while
// the window is expected: once the test drops it, the waiting stops, so a driver never
// outlives its test function and never touches a later test's windows.
//
//     auto done = runWhenModal([](QWidget *w) { ...; QTest::mouseClick(okButton, ...); });
//     form.SomeBtnClick();      // opens the dialog and returns when it closes
//     QTRY_VERIFY(*done);
std::shared_ptr<bool> runWhenModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// Runs action on the first visible modal window that is a `type` (or inherits it); modal
// windows of other types are left alone, so a test can drive, say, a progress window and then
// the dialog that follows it in the same run. Unlike runWhenModal the window active now is not
// skipped when it has the type. The flag works as runWhenModal's: true once action has run
// without a failed check, the window closed (closeModal) after a failed check that left it
// open, false when no such window appears within timeoutMs, and the waiting stops once the
// test drops the flag.
std::shared_ptr<bool> runWhenModalOf(const QMetaObject &type, std::function<void(QWidget *)> action,
                                     int timeoutMs = 5000);

// runWhenModalOf with the window's own type:
//
//     auto chosen = whenShown<TForm5>([](TForm5 *d) { QTest::mouseClick(d->OKbtn(), Qt::LeftButton); });
template<typename T> std::shared_ptr<bool> whenShown(std::function<void(T *)> action, int timeoutMs = 5000)
{
    return runWhenModalOf(
        T::staticMetaObject, [action = std::move(action)](QWidget *modal) { action(static_cast<T *>(modal)); },
        timeoutMs);
}

// How many drivers still wait for their window: a driver stops once it has run, once its
// timeout has passed, or once the test dropped its flag.
int waitingModalDrivers();

// Closes a modal window the way a user's "no" would: a message box by its escape button
// (or Cancel, No, or its last button when it has no escape button, since close() is ignored
// then), any other dialog by reject(), other windows by close().
void closeModal(QWidget *modal);

} // namespace zolix::test
