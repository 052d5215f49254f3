// TForm5, "Run program": asks in which folder the entry's run file is to be placed and started.
#pragma once

#include "platform/LanguageFollower.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace zolix::platform {
class FolderTree;
class Mnemonics;
} // namespace zolix::platform

namespace zolix::shell {

namespace Ui {
class TForm5;
}

// Created once; the installer fills filepanel and selects DirTree2's folder before each use.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    // The window's size when its title fits (it grows for a longer title, as in Italian).
    static constexpr int BaseWidth = 210;
    static constexpr int BaseHeight = 290;
    // Room the title bar takes besides the title: icon, buttons and margins.
    static constexpr int TitleBarRoom = 120;

    explicit TForm5(QWidget *parent = nullptr);

    // The width at which a window manager's title bar shows the whole title.
    static int widthForTitle(const QString &title);
    ~TForm5() override;

    QLabel *Label1() const;
    QLabel *filepanel() const;
    platform::FolderTree *DirTree2() const;
    QPushButton *OKbtn() const;
    QPushButton *Cancelbtn() const;
    // Asks for the folder the program went into to be opened in the file manager; the dialog
    // stays open.
    QPushButton *OpenFolderbtn() const;

signals:
    void openFolderRequested();

public slots:
    void OKbtnClick() { accept(); }
    void CancelbtnClick() { reject(); }
    void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter answers the dialog only when pressed and released while it is shown: a press meant
    // for the window before it (the list's Install, the progress window) never starts the run
    // file.
    bool m_enterDownHere = false;
    void fitTitle();

    std::unique_ptr<Ui::TForm5> m_ui;
    platform::Mnemonics *m_mnemonics = nullptr;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::shell
