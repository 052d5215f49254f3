// The folders of every drive (or of the file-system root) as a tree model, read when first opened.
#pragma once

#include <QAbstractItemModel>
#include <QCollator>
#include <QIcon>
#include <memory>
#include <vector>

namespace zolix::platform {

// Folders only, hidden ones left out, sorted by name as a person reads numbers ("a2" before
// "a10") without regard to case. A folder's subfolders are read when the view first opens it,
// and again only when refresh() is asked for: the model watches nothing itself, so a folder
// that changes all the time costs nothing until its owner decides to look.
class FolderModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit FolderModel(QObject *parent = nullptr);
    ~FolderModel() override;

    // The folder's index, reading the folders on the way down to it; invalid when the folder
    // is not there (or hidden from the tree).
    QModelIndex index(const QString &path);
    // Absolute, with '/' separators; a drive or the root keeps its trailing '/'.
    QString filePath(const QModelIndex &index) const;
    QString fileName(const QModelIndex &index) const;
    // Whether the folder's subfolders have been read.
    bool isListed(const QModelIndex &index) const;

    // Reads the folder's subfolders again: rows of folders gone are removed, new ones are
    // inserted in their place, and the rows that stay keep their own subfolders (and so their
    // expanded state in a view). A folder never read stays unread.
    void refresh(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node) const;
    // The order of two names in a folder.
    bool before(const QString &a, const QString &b) const;
    QStringList readFolders(const QString &path) const;
    void list(Node *node);
    Node *child(Node *node, const QString &name) const;

    std::unique_ptr<Node> m_root;
    QCollator m_collator;
    QIcon m_folderIcon;
    QIcon m_driveIcon;
};

} // namespace zolix::platform
