// A Dialogs double for tests: records every box and file dialog and answers from a script.
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>

namespace zolix::test {

class ScriptedDialogs : public platform::Dialogs
{
public:
    struct Box {
        Kind kind;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    enum class FileKind { Open, Save, Folder };
    struct FileRequest {
        FileKind kind;
        QString title;
        QString dir;
        QString filter;        // empty for folder requests
        QString defaultSuffix; // empty for folder requests
    };

    // Answers are used once each, oldest first. Without a scripted answer a box answers
    // with Ok when it has that button, otherwise with its first (lowest) button.
    void setNextAnswer(QMessageBox::StandardButton answer) { m_answers.enqueue(answer); }
    // The next open/save dialog returns this path; an empty path is a cancelled dialog, and
    // so is a dialog with nothing queued. The path is returned as is (no suffix is added).
    void setNextFileName(const QString &path) { m_fileNames.enqueue(path); }
    void setNextFolder(const QString &path) { m_folders.enqueue(path); }

    const QList<Box> &boxes() const { return m_boxes; }
    const QList<FileRequest> &fileRequests() const { return m_fileRequests; }
    // The last box shown; the test must have checked that there is one.
    const Box &lastBox() const { return m_boxes.constLast(); }
    // Texts of every box so far, to compare with one QCOMPARE.
    QStringList texts() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    int pendingFileNames() const { return int(m_fileNames.size()); }
    int pendingFolders() const { return int(m_folders.size()); }
    // Forgets what was recorded and what was scripted.
    void clear();

    static QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons);

    QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         const QString &defaultSuffix) override;
    QString folder(QWidget *parent, const QString &title, const QString &dir) override;

private:
    QList<Box> m_boxes;
    QList<FileRequest> m_fileRequests;
    QQueue<QMessageBox::StandardButton> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<QString> m_folders;
};

} // namespace zolix::test
