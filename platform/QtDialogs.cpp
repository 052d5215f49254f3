#include "platform/QtDialogs.h"

#include "platform/widgets/Centre.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWindow>

namespace zolix::platform {

static QString bareSuffix(const QString &suffix)
{
    return suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1) : suffix;
}

QString QtDialogs::withDefaultSuffix(const QString &fileName, const QString &defaultSuffix)
{
    const QString suffix = bareSuffix(defaultSuffix);
    if (fileName.isEmpty() || suffix.isEmpty())
        return fileName;
    // Only the name part counts: a dot in a folder name is no suffix.
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}

QString QtDialogs::shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void QtDialogs::giveAccessKeys(const QList<QAbstractButton *> &buttons)
{
    // Qt gives Yes and No their keys but not Save, Discard, Cancel or OK: each button without
    // one takes the first letter of its caption that no other button of the box uses.
    QSet<QChar> used;
    for (const QAbstractButton *b : buttons) {
        const qsizetype at = b->text().indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < b->text().size())
            used.insert(b->text().at(at + 1).toLower());
    }
    for (QAbstractButton *b : buttons) {
        const QString caption = b->text();
        if (caption.contains(QLatin1Char('&')))
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i).toLower();
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                b->setText(caption.left(i) + QLatin1Char('&') + caption.mid(i));
                break;
            }
        }
    }
}

QMessageBox::StandardButton QtDialogs::message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Info: icon = QMessageBox::Information; break;
    case Kind::Question: icon = QMessageBox::Question; break;
    case Kind::Plain: break;
    }
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    QMessageBox box(icon, title, shownText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // A box is answered, never minimised or maximised: without the customise hint some window
    // managers add those buttons to every dialog.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Enter always answers: with the affirmative button where there is one, else the first.
    for (const QMessageBox::StandardButton preferred : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Save}) {
        if (buttons.testFlag(preferred)) {
            box.setDefaultButton(preferred);
            break;
        }
    }
    if (!box.defaultButton() && !box.buttons().isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton *>(box.buttons().constFirst()));
    giveAccessKeys(box.buttons());
    // A box over a window that is not on screen yet (an error at start-up) would be placed
    // against where that window will be, often a corner: it goes to the middle instead.
    const QWidget *owner = parent ? parent->window() : nullptr;
    if (!owner || !owner->windowHandle() || !owner->windowHandle()->isExposed())
        QTimer::singleShot(0, &box, [&box] { centreOnScreen(&box); });
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

static QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title, const QString &dir,
                             const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The callers ask their own "File Exists: Overwrite?" question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(bareSuffix(defaultSuffix));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                const QString &defaultSuffix)
{
    const QString chosen = runFileDialog(parent, QFileDialog::AcceptOpen, title, dir, filter, defaultSuffix);
    if (chosen.isEmpty() || QFileInfo::exists(chosen))
        return chosen;
    // A name typed without its suffix names the file with the default suffix.
    const QString completed = withDefaultSuffix(chosen, defaultSuffix);
    return QFileInfo::exists(completed) ? completed : chosen;
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                const QString &defaultSuffix)
{
    const QString chosen = runFileDialog(parent, QFileDialog::AcceptSave, title, dir, filter, defaultSuffix);
    // Native dialogs do not all honour the default suffix; make sure it is there.
    return withDefaultSuffix(chosen, defaultSuffix);
}

QString QtDialogs::folder(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
}

} // namespace zolix::platform
