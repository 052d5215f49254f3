// zolix::editor::TForm6, "Create CD-R Shell": builds the folder that is burnt to a CD with the shell.
#pragma once

#include "MediumBuilder.h"
#include "Services.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace zolix::platform {
class FolderTree;
} // namespace zolix::platform

namespace zolix::editor {

namespace Ui {
class TForm6;
}

// Created once when the editor starts and reused, so what the user entered stays from one
// opening to the next while the editor runs.
class TForm6 : public QDialog
{
    Q_OBJECT

public:
    // editorFolder is where the launcher and the shell are copied from and where the file
    // pickers start.
    TForm6(zolix::platform::Services &services, const QString &editorFolder, QWidget *parent = nullptr);
    ~TForm6() override;

    // MakeShbtnClick: re-reads the folder tree and shows the dialog modally. italiano picks the
    // language of the messages and file dialog titles. True when the folder was built.
    bool run(bool italiano);

    // The destination folder selected in DirTree2 (native separators, trailing separator),
    // empty when none is.
    QString destination() const;
    // Selects the destination in the tree, as a click would. False when the tree lacks it.
    bool selectDestination(const QString &path);

    // What the last Create did (ok false until it wrote the medium's files).
    const zolix::medium::BuildResult &lastResult() const { return m_lastResult; }

    zolix::platform::FolderTree *dirTree() const;

public slots:
    void OKbtnClick();
    void CancelbtnClick();
    void loadbtn1Click();
    void loadiconClick();
    void loadwavClick();
    void loadimageClick();
    void edShellChange();
    void edIconChange();
    void edWaveChange();
    void edImageChange();
    void edDIRChange();
    void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void nameFields();
    // Runs one open dialog starting in the editor's folder; a chosen file goes into edit.
    void pick(QLineEdit *edit, const char *title, const QString &filter, const QString &defaultSuffix);
    // The text in the language run() was given: Italian through the translator, else as written.
    QString text(const char *english) const;
    static void paintEdit(QLineEdit *edit);

    std::unique_ptr<Ui::TForm6> m_ui;
    zolix::platform::Services m_services;
    QString m_editorFolder;
    bool m_italiano = false;
    zolix::medium::BuildResult m_lastResult;
};

} // namespace zolix::editor
