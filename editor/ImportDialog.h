// TForm4, "Add Directory": the folder and the kinds of files that Ins.Dir imports.
#pragma once

#include "platform/LanguageFollower.h"
#include "platform/Services.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QListWidget;

namespace zolix::platform {
class FolderTree;
}

namespace zolix::editor {

namespace Ui {
class TForm4;
}

// Created once and reused: the folder, the three boxes and the lists stay from one use to the
// next, so a second import starts where the first one ended.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    // The file kinds in the order they are imported.
    enum class Kind { Exe = 0, Zip = 1, Rar = 2 };

    explicit TForm4(zolix::platform::Services services, QWidget *parent = nullptr);
    ~TForm4() override;

    // Shows the dialog modally; true when it closed with Done.
    bool run();

    // The selected folder with its trailing separator (native separators), "" before the user
    // has chosen one: nothing can be imported then.
    QString folder() const;
    // Selects the folder in the tree, as a click would. False when the tree does not hold it.
    bool selectFolder(const QString &path);

    // What Done imports: the full paths of the EXE files, then the ZIP files, then the RAR
    // files of the folder, each group as its list shows it, only the kinds whose box is checked.
    QStringList filesToImport() const;

    // The file names a kind's list shows (ordinary files matching its mask, sorted without
    // regard to case).
    QStringList listedFiles(Kind kind) const;
    bool isKindChecked(Kind kind) const;

    // Reads the three lists of the selected folder anew.
    void refreshLists();

    zolix::platform::FolderTree *dirTree() const;

public slots:
    // Re-reads the captions from the installed translator (CheckItaliano).
    void retranslateUi();

    void DirTreeChange(const QString &folder);
    void exeonClick();
    void ziponClick();
    void raronClick();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void nameLists();
    QCheckBox *box(Kind kind) const;
    QListWidget *list(Kind kind) const;
    void paintList(Kind kind);

    std::unique_ptr<Ui::TForm4> m_ui;
    QString m_folder;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
