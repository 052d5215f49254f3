// Message boxes and file dialogs behind one small interface, so forms can be driven by tests.
#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace zolix::platform {

class Dialogs
{
    Q_DECLARE_TR_FUNCTIONS(zolix::platform::Dialogs)

public:
    enum class Kind { Warning, Error, Info, Question, Plain };

    virtual ~Dialogs() = default;

    // The boxes. An empty title is replaced by the kind's usual caption ("Warning", "Error",
    // "Information", "Confirm"; a plain box takes the application's name) before the box is
    // shown or recorded, so tests see the caption the user sees.
    QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    QMessageBox::StandardButton error(QWidget *parent, const QString &title, const QString &text,
                                      QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    QMessageBox::StandardButton info(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    // A box without icon: the message the programs show on completion or simple validation.
    QMessageBox::StandardButton plain(QWidget *parent, const QString &title, const QString &text,
                                      QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    static QString defaultTitle(Kind kind);
    // The caption of plain boxes. Set instead of the application's display name, which the
    // system would append to every window title.
    static void setPlainTitle(const QString &title);

    // Shows one box and returns the button that closed it (the Escape button when the box was
    // closed otherwise). Every box of the programs goes through here.
    virtual QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons) = 0;

    // File dialogs return the chosen full path, or an empty string when the user cancelled.
    // filter is a Qt name filter list ("ZOL files (*.zol);;All files (*)"); dir is the folder
    // to start in, optionally with a file name. defaultSuffix ("zol" or ".zol") is added to a
    // name typed without a suffix.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    // Never asks about overwriting: callers ask "File Exists: Overwrite?" themselves.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    virtual QString folder(QWidget *parent, const QString &title, const QString &dir) = 0;

private:
    static inline QString s_plainTitle;
};

} // namespace zolix::platform
