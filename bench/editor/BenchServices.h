// The services an editor benchmark hands its window: Qt's own, except the dialogs, which answer
// file questions with preset names and count every box (a benchmark that meets one has gone
// off its path).
#pragma once

#include "platform/QtServices.h"
#include "platform/Services.h"

#include <QStringList>

namespace zolix::bench {

class BenchDialogs : public zolix::platform::Dialogs
{
public:
    QString openName;
    QString saveName;
    // The texts of every box shown so far.
    QStringList boxes;

    QMessageBox::StandardButton message(Kind, QWidget *, const QString &, const QString &text,
                                        QMessageBox::StandardButtons buttons) override
    {
        boxes.append(text);
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return openName;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return saveName;
    }
    QString folder(QWidget *, const QString &, const QString &) override { return {}; }
};

// Qt's services with the dialogs above.
class BenchServices
{
public:
    BenchDialogs dialogs;

    zolix::platform::Services services()
    {
        const zolix::platform::Services qt = m_qt.services();
        return {dialogs, qt.volumes, qt.programs, qt.sound, qt.browser};
    }

private:
    zolix::platform::QtServices m_qt;
};

} // namespace zolix::bench
