// The folder tree: every drive (or the file system root) with its folders, folders only.
#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <QTreeView>

namespace zolix::platform {

class FolderModel;

// Only the folders the user sees open are watched for folders made or removed, and only while
// the tree is on screen: a folder that other programs churn costs nothing once it is closed.
class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    // How long after the pointer last moved over the rows they are left where they are.
    static constexpr int AimingMs = 1000;
    // Changes to a watched folder are gathered this long before the folder is read again, so
    // a folder that changes all the time is read at most a few times a second.
    static constexpr int RereadDelayMs = 300;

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

    FolderModel *fileSystemModel() const { return m_model; }
    // The folders watched now, sorted ('/' separators).
    QStringList watchedFolders() const;

signals:
    // The new selected folder, as selectedPath() gives it ("" when the selection is gone).
    void selectionChangedTo(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void makeModel();
    void onCurrentChanged();
    void followSelection();
    void stopRevealing() { m_revealing = false; }
    // Watches exactly the open folders shown (none while the tree is hidden).
    void updateWatches();
    void scheduleWatchUpdate();
    void folderChanged(const QString &path);
    void rereadChanged();
    // The open folders whose rows show, from index down.
    void collectOpen(const QModelIndex &index, QSet<QString> *paths) const;

    FolderModel *m_model = nullptr;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_changed;
    QTimer m_rereadTimer;
    bool m_watchUpdateQueued = false;
    QString m_lastEmitted;
    bool m_rereading = false;
    bool m_revealing = false;
    bool m_followQueued = false;
    QElapsedTimer m_pointerMoved;
};

} // namespace zolix::platform
