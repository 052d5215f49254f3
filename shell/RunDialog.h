// TForm5, "Run program": asks in which folder the entry's run file is to be placed and started.
#pragma once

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
    explicit TForm5(QWidget *parent = nullptr);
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

private:
    std::unique_ptr<Ui::TForm5> m_ui;
    platform::Mnemonics *m_mnemonics = nullptr;
};

} // namespace zolix::shell
