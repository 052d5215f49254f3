// The folder tree: every drive (or the file system root) with its folders, folders only.
#pragma once

#include <QTreeView>

class QFileSystemModel;

namespace zolix::platform {

class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget *parent = nullptr);

    // The selected folder in native separators, ending with a separator ("/home/u/",
    // "C:\Games\"); empty when nothing is selected.
    QString selectedPath() const;
    // Selects the folder, expanding its parents and scrolling it into view. Returns false
    // (and leaves the selection as it was) when the folder is not in the tree.
    bool selectPath(const QString &path);
    // Reads the folders anew (a folder made or removed since shows up or goes), keeping the
    // selected folder selected when it still exists.
    void reread();

    QFileSystemModel *fileSystemModel() const { return m_model; }

signals:
    // The new selected folder, as selectedPath() gives it ("" when the selection is gone).
    void selectionChangedTo(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeModel();
    void onCurrentChanged();

    QFileSystemModel *m_model = nullptr;
    QString m_lastEmitted;
    bool m_rereading = false;
};

} // namespace zolix::platform
