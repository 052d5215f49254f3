// zolix::editor::TForm6, "Create CD-R Shell": builds the folder that is burnt to a CD with the shell.
#pragma once

#include "platform/LanguageFollower.h"
#include "medium/MediumBuilder.h"
#include "medium/MediumCheck.h"
#include "platform/Services.h"

#include "editor/DiscBurners.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;

namespace zolix::platform {
class FolderTree;
} // namespace zolix::platform

namespace zolix::medium {
class IsoJob;
} // namespace zolix::medium

namespace zolix::editor {

namespace Ui {
class TForm6;
}

// Created once when the editor starts and reused, so what the user entered stays from one
// opening to the next while the editor runs.
class EditorSettings;

class TForm6 : public QDialog
{
    Q_OBJECT

public:
    // editorFolder is where the launcher and the shell are copied from; it is never accepted as
    // the destination. The tree and the file pickers start in the user's home folder.
    TForm6(zolix::platform::Services &services, const QString &editorFolder, QWidget *parent = nullptr);
    ~TForm6() override;

    // MakeShbtnClick: re-reads the folder tree and shows the dialog modally, on the folder
    // selected before, else the one last built into, else the home folder. True when a folder
    // was built whole before the dialog was closed: after Create the dialog stays open for the
    // check, the menu's test and the disc image. A catalogue given (the one on screen, when it
    // has a file) fills step 1, and the catalogue picker starts in its folder.
    bool run(const QString &catalogue = QString());

    // Where the dialog keeps its choices between runs (none: for this run only). Reads them now.
    void setSettings(EditorSettings *settings);

    // Picks one of the disc burners by name for the image; -1 when the user picks none.
    using BurnerChooser = std::function<int(const QList<DiscBurner> &burners, const QString &message)>;
    void setBurnerChooser(BurnerChooser chooser) { m_chooseBurner = std::move(chooser); }
    // Where desktop files are looked for (the desktop's own folders unless a test sets others).
    void setApplicationFolders(const QStringList &folders) { m_applicationFolders = folders; }

    // The destination folder selected in DirTree2 (native separators, trailing separator),
    // empty when none is.
    QString destination() const;
    // Selects the destination in the tree, as a click would. False when the tree lacks it.
    bool selectDestination(const QString &path);

    // What the last Create did (ok false until it wrote the medium's files).
    const zolix::medium::BuildResult &lastResult() const { return m_lastResult; }
    // What the last Check found (after Create, or on demand).
    const zolix::medium::CheckReport &lastCheck() const { return m_lastCheck; }
    // The last disc image written whole; empty when none was.
    QString lastImage() const { return m_lastImage; }
    // True while a disc image is being written.
    bool writingImage() const { return m_imageJob != nullptr; }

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
    // The steps after Create, on the medium in the selected destination folder.
    void CheckbtnClick();
    void TestbtnClick();
    void IsobtnClick();
    void IsoCancelbtnClick();
    void retranslateUi();
    // While an image is written, closing means cancelling the image.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void nameFields();
    // Runs one open dialog starting in the folder of the file picked last (at first the home
    // folder); a chosen file goes into edit.
    void pick(QLineEdit *edit, const QString &title, const QString &filter, const QString &defaultSuffix);
    static void paintEdit(QLineEdit *edit);
    void showFindings();
    void clearFindings();
    void saveChoices();
    void offerBurners(const QString &image, const QString &written);
    int chooseBurner(const QList<DiscBurner> &burners, const QString &message);
    // Starts the image job; imageFinished() tells how it ended.
    void writeImage(const QString &medium, const QString &output, const QString &label);
    void imageFinished();
    void setWriting(bool writing);

    std::unique_ptr<Ui::TForm6> m_ui;
    zolix::platform::Services m_services;
    QString m_editorFolder;
    QString m_pickFolder;
    QString m_lastDestination;
    zolix::medium::BuildResult m_lastResult;
    zolix::medium::CheckReport m_lastCheck;
    // A medium was built in this opening: Cancel has nothing left to cancel and reads Close.
    bool m_built = false;
    QString m_lastImage;
    // The image being written; a child of the dialog, so closing the editor cancels it.
    zolix::medium::IsoJob *m_imageJob = nullptr;
    EditorSettings *m_settings = nullptr;
    BurnerChooser m_chooseBurner;
    QStringList m_applicationFolders;
    // The label the field was filled with for the catalogue; replaced when the catalogue
    // changes, unless the user typed another.
    QString m_defaultLabel;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
