// The folder tree: every drive (or the file system root) with its folders, folders only.
#pragma once

#include <QElapsedTimer>
#include <QTreeView>

class QFileSystemModel;

namespace zolix::platform {

class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    // How long after the pointer last moved over the rows they are left where they are.
    static constexpr int AimingMs = 1000;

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
    // Scrolls the selected folder into view, and keeps doing so while the folders above it
    // are still being read, until the user takes over the tree.
    void revealSelection();
    // Whether the tree still follows its selected folder as folders are read in.
    bool isRevealing() const { return m_revealing; }

    QFileSystemModel *fileSystemModel() const { return m_model; }

signals:
    // The new selected folder, as selectedPath() gives it ("" when the selection is gone).
    void selectionChangedTo(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void makeModel();
    void onCurrentChanged();
    void followSelection();
    void stopRevealing() { m_revealing = false; }

    QFileSystemModel *m_model = nullptr;
    QString m_lastEmitted;
    bool m_rereading = false;
    bool m_revealing = false;
    bool m_followQueued = false;
    QElapsedTimer m_pointerMoved;
};

} // namespace zolix::platform
