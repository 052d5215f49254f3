#include "FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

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

    makeModel();
}

void FolderTree::makeModel()
{
    QFileSystemModel *old = m_model;
    QItemSelectionModel *oldSelection = selectionModel();

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    // The empty root is "all drives" on Windows and the parent of "/" elsewhere.
    m_model->setRootPath(QString());
    setModel(m_model);
    setRootIndex(m_model->index(QString()));
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderTree::onCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FolderTree::onCurrentChanged);
    // The model reads folders in the background: every folder read in above the selected one
    // pushes it down, out of view, unless the view follows.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FolderTree::followSelection);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderTree::followSelection);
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
    const QModelIndex index = m_model->index(QDir::cleanPath(info.absoluteFilePath()));
    if (!index.isValid())
        return false;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
    const QModelIndex index = rows.first();
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        if (!isExpanded(parent))
            expand(parent);
    }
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
    // A window opened again shows its folder, wherever the tree was left.
    revealSelection();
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
