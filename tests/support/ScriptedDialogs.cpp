/*
 * Plays every dialog by recording the request first and then answering from the matching queue.
 * Message boxes answer from the answer queue, or from defaultAnswer when it is empty. Open and
 * save dialogs share one file name queue, and folder dialogs have their own. An empty file or
 * folder queue answers as a cancelled dialog.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QtDebug>

namespace zolix::test {

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Box &box : m_boxes)
        result << box.text;
    return result;
}

void ScriptedDialogs::clear()
{
    m_boxes.clear();
    m_fileRequests.clear();
    m_answers.clear();
    m_fileNames.clear();
    m_folders.clear();
}

QMessageBox::StandardButton ScriptedDialogs::defaultAnswer(QMessageBox::StandardButtons buttons)
{
    if (buttons == QMessageBox::NoButton || buttons.testFlag(QMessageBox::Ok))
        return QMessageBox::Ok;
    // Walks the standard button bits from lowest to highest and takes the first present: for
    // Yes|No that is Yes, whose bit is lower; with no standard button in range it falls back to
    // Ok.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ScriptedDialogs::message(Kind kind, QWidget *, const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    m_boxes.append({kind, title, text, buttons});
    if (m_answers.isEmpty())
        return defaultAnswer(buttons);
    const QMessageBox::StandardButton answer = m_answers.dequeue();
    // A scripted answer that is not one of the box's buttons is only warned about and is still
    // returned; with NoButton any answer passes unchecked.
    if (buttons != QMessageBox::NoButton && !buttons.testFlag(answer))
        qWarning() << "ScriptedDialogs: scripted answer" << answer << "is not a button of" << text;
    return answer;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &dir, const QString &filter,
                                      const QString &defaultSuffix)
{
    m_fileRequests.append({FileKind::Open, title, dir, filter, defaultSuffix});
    // Open and save dialogs draw from the same queue, so scripted paths are used in the order the
    // dialogs appear, whatever their kind.
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &dir, const QString &filter,
                                      const QString &defaultSuffix)
{
    m_fileRequests.append({FileKind::Save, title, dir, filter, defaultSuffix});
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedDialogs::folder(QWidget *, const QString &title, const QString &dir)
{
    m_fileRequests.append({FileKind::Folder, title, dir, {}, {}});
    return m_folders.isEmpty() ? QString() : m_folders.dequeue();
}

} // namespace zolix::test
