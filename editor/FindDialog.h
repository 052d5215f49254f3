// zolix::editor::FindDialog, "Find": looks for rows of the table on show while the editor stays usable.
#pragma once

#include "platform/LanguageFollower.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zolix::editor {

class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *textEdit() const { return m_text; }
    // What the last search found, in words ("" while it found a row).
    QString status() const;
    void setStatus(const QString &status);
    // Shows the dialog with its text selected, ready to be typed over.
    void showFind();
    void retranslateUi();

signals:
    // The text changed: the search starts again at the current row.
    void searchChanged(const QString &text);
    // Find Next (F3): the search goes on after the current row.
    void findNext();

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_label;
    QLineEdit *m_text;
    QLabel *m_status;
    QPushButton *m_next;
    QPushButton *m_close;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
