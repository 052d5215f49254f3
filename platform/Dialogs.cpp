/*
 * Gives every box a caption before it reaches message(), which subclasses implement to show or
 * record the box. Each public box method swaps an empty title for its kind's defaultTitle and
 * passes the rest on unchanged.
 */
#include "platform/Dialogs.h"

#include <QGuiApplication>

namespace zolix::platform {

QString Dialogs::defaultTitle(Kind kind)
{
    switch (kind) {
    case Kind::Warning: return tr("Warning");
    case Kind::Error: return tr("Error");
    case Kind::Info: return tr("Information");
    case Kind::Question: return tr("Confirm");
    case Kind::Plain: break;
    }
    // Only Plain reaches here: a title set through setPlainTitle wins, and while it is empty the
    // application's display name is used.
    return s_plainTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : s_plainTitle;
}

void Dialogs::setPlainTitle(const QString &title)
{
    s_plainTitle = title;
}

static QString titleOr(Dialogs::Kind kind, const QString &title)
{
    // A non-empty title is passed on as given, so a caller can override any kind's caption.
    return title.isEmpty() ? Dialogs::defaultTitle(kind) : title;
}

QMessageBox::StandardButton Dialogs::warning(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons)
{
    return message(Kind::Warning, parent, titleOr(Kind::Warning, title), text, buttons);
}

QMessageBox::StandardButton Dialogs::error(QWidget *parent, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons)
{
    return message(Kind::Error, parent, titleOr(Kind::Error, title), text, buttons);
}

QMessageBox::StandardButton Dialogs::info(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons)
{
    return message(Kind::Info, parent, titleOr(Kind::Info, title), text, buttons);
}

QMessageBox::StandardButton Dialogs::question(QWidget *parent, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons buttons)
{
    return message(Kind::Question, parent, titleOr(Kind::Question, title), text, buttons);
}

QMessageBox::StandardButton Dialogs::plain(QWidget *parent, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons)
{
    return message(Kind::Plain, parent, titleOr(Kind::Plain, title), text, buttons);
}

} // namespace zolix::platform
