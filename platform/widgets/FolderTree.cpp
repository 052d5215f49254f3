#include "platform/widgets/FolderTree.h"

#include "platform/widgets/FolderModel.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace zolix::platform {

FolderTree::FolderTree(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAnimated(false);

    // The chosen folder stays highlighted while the user works elsewhere in the window.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    // Dragging or clicking the scroll bars is the user taking over the tree.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, &FolderTree::stopRevealing);

    // Pointer moves are watched even without a button down, to tell when the user aims.
    viewport()->setMouseTracking(true);

    m_rereadTimer.setSingleShot(true);
    m_rereadTimer.setInterval(RereadDelayMs);
    connect(&m_rereadTimer, &QTimer::timeout, this, &FolderTree::rereadChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderTree::folderChanged);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        // It was not watched while closed: what changed meanwhile shows as it opens.
        m_model->refresh(index);
        scheduleWatchUpdate();
    });
    connect(this, &QTreeView::collapsed, this, &FolderTree::scheduleWatchUpdate);

    makeModel();
}

QStringList FolderTree::watchedFolders() const
{
    QStringList folders = m_watcher.directories();
    folders.sort();
    return folders;
}

void FolderTree::scheduleWatchUpdate()
{
    if (m_watchUpdateQueued)
        return;
    m_watchUpdateQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_watchUpdateQueued = false;
        updateWatches();
    });
}

void FolderTree::collectOpen(const QModelIndex &index, QSet<QString> *paths) const
{
    const int rows = m_model->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = m_model->index(row, 0, index);
        if (!isExpanded(child))
            continue;
        paths->insert(m_model->filePath(child));
        collectOpen(child, paths);
    }
}

void FolderTree::updateWatches()
{
    QSet<QString> wanted;
    if (isVisible())
        collectOpen(rootIndex(), &wanted);
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString &path : watched) {
        if (!wanted.remove(path))
            gone.append(path);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.cbegin(), wanted.cend()));
}

void FolderTree::folderChanged(const QString &path)
{
    // One change is enough to know the folder must be read again: the watch rests until then,
    // so a folder that changes a thousand times a second wakes the shell once, not a thousand
    // times.
    m_changed.insert(path);
    m_watcher.removePath(path);
    if (!m_rereadTimer.isActive())
        m_rereadTimer.start();
}

void FolderTree::rereadChanged()
{
    // Watched again first: a change after this is told, a change before it is read below.
    updateWatches();
    const QSet<QString> changed = std::exchange(m_changed, {});
    for (const QString &path : changed) {
        if (!m_watcher.directories().contains(path))
            continue; // closed meanwhile
        const QModelIndex index = m_model->index(path);
        if (index.isValid())
            m_model->refresh(index);
    }
}

void FolderTree::makeModel()
{
    FolderModel *old = m_model;
    QItemSelectionModel *oldSelection = selectionModel();

    m_model = new FolderModel(this);
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderTree::onCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FolderTree::onCurrentChanged);
    // Every folder read in above the selected one pushes it down, out of view, unless the
    // view follows.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderTree::followSelection);
    // Rows removed may take watched folders with them.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FolderTree::scheduleWatchUpdate);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderTree::followSelection);

    // The view does not delete a selection model or a model it is no longer given.
    if (oldSelection)
        oldSelection->deleteLater();
    if (old)
        old->deleteLater();
}

QString FolderTree::selectedPath() const
{
    if (!selectionModel())
        return {};
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    QString path = m_model->filePath(rows.first());
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

bool FolderTree::selectPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    // index() builds the nodes down to the folder at once, though the model fills the
    // rest of the tree in the background.
    // Opening a folder on the way down reads it again, and folders made meanwhile move the
    // rows below them: the row is held by a persistent index, or a sibling would be selected.
    const QPersistentModelIndex index = m_model->index(QDir::cleanPath(info.absoluteFilePath()));
    if (!index.isValid())
        return false;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    if (!index.isValid())
        return false; // gone while its parents were read again
    // The view would scroll to a new current row at once, even under a pointer that is aiming
    // at another row; revealSelection() scrolls when the pointer lets it.
    const bool autoScrolled = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScrolled);
    revealSelection();
    return true;
}

void FolderTree::revealSelection()
{
    m_revealing = true;
    followSelection();
    // The rows above are laid out only once the event loop has run; scroll again then.
    QTimer::singleShot(0, this, &FolderTree::followSelection);
}

void FolderTree::followSelection()
{
    if (!m_revealing || !selectionModel())
        return;
    // Never move the rows under a pointer that is moving over them: the user is aiming at
    // one. A pointer that merely rests there (the window opened under it) does not count.
    if (isVisible() && viewport()->underMouse() && m_pointerMoved.isValid() && m_pointerMoved.elapsed() < AimingMs) {
        if (!m_followQueued) {
            m_followQueued = true;
            QTimer::singleShot(AimingMs, this, [this] {
                m_followQueued = false;
                followSelection();
            });
        }
        return;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QPersistentModelIndex index = rows.first();
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        if (!isExpanded(parent))
            expand(parent);
    }
    if (!index.isValid())
        return;
    // Once in view it stays put: a tree that recentres at every folder read in would jitter.
    const QRect row = visualRect(index);
    if (row.isEmpty() || row.top() < 0 || row.bottom() > viewport()->height())
        scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool FolderTree::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        m_pointerMoved.start();
    return QTreeView::viewportEvent(event);
}

void FolderTree::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    // Nothing was watched while hidden: what changed meanwhile is read now.
    QSet<QString> open;
    collectOpen(rootIndex(), &open);
    for (const QString &path : std::as_const(open)) {
        const QModelIndex index = m_model->index(path);
        if (index.isValid())
            m_model->refresh(index);
    }
    updateWatches();
    // A window opened again shows its folder, wherever the tree was left.
    revealSelection();
}

void FolderTree::hideEvent(QHideEvent *event)
{
    QTreeView::hideEvent(event);
    updateWatches();
}

void FolderTree::mousePressEvent(QMouseEvent *event)
{
    stopRevealing();
    QTreeView::mousePressEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent *event)
{
    stopRevealing();
    QTreeView::keyPressEvent(event);
}

void FolderTree::wheelEvent(QWheelEvent *event)
{
    stopRevealing();
    QTreeView::wheelEvent(event);
}

void FolderTree::reread()
{
    const QString selected = selectedPath();
    m_rereading = true;
    makeModel();
    if (!selected.isEmpty())
        selectPath(selected);
    m_rereading = false;
    m_changed.clear();
    scheduleWatchUpdate();
    // Tell listeners only when the folder really changed (it may have gone).
    onCurrentChanged();
}

void FolderTree::onCurrentChanged()
{
    if (m_rereading)
        return;
    const QString path = selectedPath();
    if (path == m_lastEmitted)
        return;
    m_lastEmitted = path;
    emit selectionChangedTo(path);
}

} // namespace zolix::platform
