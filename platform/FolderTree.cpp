#include "FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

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
    // Folders read in the background push the selected one down the list: keep it in view
    // while its parents fill up.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return;
        const QString path = m_model->filePath(current);
        const QString parent = loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/');
        if (path == loaded || path.startsWith(parent) || loaded.isEmpty())
            scrollTo(current);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FolderTree::onCurrentChanged);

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
    scrollTo(index);
    return true;
}

void FolderTree::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    // A view that was hidden could not place the selection yet.
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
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
