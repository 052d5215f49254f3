// The Dialogs interface over QMessageBox and QFileDialog.
#pragma once

#include "platform/Dialogs.h"

#include <QList>

class QAbstractButton;

namespace zolix::platform {

class QtDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         const QString &defaultSuffix) override;
    QString folder(QWidget *parent, const QString &title, const QString &dir) override;

    // The name the save dialog returns for a typed name: defaultSuffix (with or without its
    // dot) is appended when the file-name part has no suffix of its own.
    static QString withDefaultSuffix(const QString &fileName, const QString &defaultSuffix);

    // The text a message box shows: the programs break their messages with "\r" as well as
    // "\r\n" and "\n"; each becomes one line break.
    static QString shownText(const QString &text);

    // Gives each button whose caption has no access key the first letter of its caption that
    // the other buttons leave free, so that Alt and a letter answers any box.
    static void giveAccessKeys(const QList<QAbstractButton *> &buttons);
};

} // namespace zolix::platform
