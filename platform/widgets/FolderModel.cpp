/*
 * Presents the folder tree as a one-column item model that reads each folder only when it is
 * opened. Each Node holds a name, a path and the children it owns; model indexes carry a Node
 * pointer, and an invisible root stands for the invalid index. The constructor lists the drives;
 * fetchMore and index(path) call list() to read a folder once, sorted by before(); refresh() later
 * brings a read folder up to date row by row, sending the begin and end signals around each
 * change.
 */
#include "platform/widgets/FolderModel.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <algorithm>

namespace zolix::platform {

struct FolderModel::Node {
    QString name;
    QString path; // absolute, '/' separators; drives and the root end with '/'
    Node *parent = nullptr;
    // The node's position among its parent's children; it goes into createIndex, so renumber must
    // follow every insert or erase.
    int row = 0;
    // Whether the subfolders have been read; the root is marked listed at construction, every
    // other node only once list() runs.
    bool listed = false;
    std::vector<std::unique_ptr<Node>> children;

    void renumber()
    {
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->row = int(i);
    }
};

namespace {

QString childPath(const QString &parent, const QString &name)
{
    // Drives and "/" already end with '/': "C:/" and "Games" give "C:/Games", "/home" and "u" give
    // "/home/u".
    return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

Qt::CaseSensitivity nameCase()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

} // namespace

FolderModel::FolderModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
    // Case-insensitive, so "apps" and "Apps" sort together; before() still gives such names a
    // fixed order.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QFileIconProvider icons;
    m_folderIcon = icons.icon(QAbstractFileIconProvider::Folder);
    m_driveIcon = icons.icon(QAbstractFileIconProvider::Drive);

    // The top rows: every drive on Windows, the file-system root elsewhere. They are listed
    // at once (a handful of rows); their folders wait until they are opened.
    m_root->listed = true;
    for (const QFileInfo &drive : QDir::drives()) {
        auto node = std::make_unique<Node>();
        node->path = QDir::fromNativeSeparators(drive.absoluteFilePath());
        if (!node->path.endsWith(QLatin1Char('/')))
            node->path += QLatin1Char('/');
        // A drive "C:/" shows as "C:", while the Unix root keeps "/" as its name.
        node->name = node->path == QLatin1String("/") ? node->path : node->path.chopped(1);
        node->parent = m_root.get();
        m_root->children.push_back(std::move(node));
    }
    m_root->renumber();
}

FolderModel::~FolderModel() = default;

FolderModel::Node *FolderModel::nodeOf(const QModelIndex &index) const
{
    // The invalid index maps to the invisible root, so the view's top-level calls reach the drive
    // rows.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex FolderModel::indexOf(Node *node) const
{
    // The root has no index of its own: its children report the invalid index as their parent.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, 0, node);
}

bool FolderModel::before(const QString &a, const QString &b) const
{
    // Runs of digits compare by their value ("a2" before "a10"), the rest as the collator
    // says; the collator's own numeric mode is not there in every locale (not in "C").
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            const QStringView digitsA = QStringView(a).mid(i, endA - i);
            const QStringView digitsB = QStringView(b).mid(j, endB - j);
            // Leading zeros aside, a longer run is a larger number.
            const auto trimmed = [](QStringView d) {
                // Size above one keeps a last zero, so "000" trims to "0" and still equals "0".
                while (d.size() > 1 && d.front() == u'0')
                    d = d.mid(1);
                return d;
            };
            const QStringView valueA = trimmed(digitsA);
            const QStringView valueB = trimmed(digitsB);
            // Example: "a2" before "a10", since "2" is shorter than "10"; "a02" and "a2" tie here
            // and are settled by the final a < b.
            if (valueA.size() != valueB.size())
                return valueA.size() < valueB.size();
            if (const int order = valueA.compare(valueB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && !a.at(endA).isDigit())
            ++endA;
        while (endB < b.size() && !b.at(endB).isDigit())
            ++endB;
        if (const int order = m_collator.compare(QStringView(a).mid(i, endA - i), QStringView(b).mid(j, endB - j));
            order != 0)
            return order < 0;
        i = endA;
        j = endB;
    }
    // A name whose runs end first sorts first: "img" before "img2", with 0 characters left against
    // 1.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names equal but for case or leading zeros still need an order, and always the same one.
    return a < b;
}

QStringList FolderModel::readFolders(const QString &path) const
{
    // Only the names: the kind of each entry comes with the directory listing itself, so a
    // folder full of files costs no call per file.
    QStringList names = QDir(path).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // Sorted once here, so list() and refresh() both get names in display order.
    std::sort(names.begin(), names.end(), [this](const QString &a, const QString &b) { return before(a, b); });
    return names;
}

void FolderModel::list(Node *node)
{
    if (node->listed)
        return;
    const QStringList names = readFolders(node->path);
    // Set even when the folder is empty or unreadable, so it is not read on every fetch; refresh()
    // reads it anew.
    node->listed = true;
    if (names.isEmpty())
        return;
    // One insert signal for all rows: a node not yet listed never has children.
    beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
    for (const QString &name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        child->path = childPath(node->path, name);
        child->parent = node;
        node->children.push_back(std::move(child));
    }
    node->renumber();
    endInsertRows();
}

FolderModel::Node *FolderModel::child(Node *node, const QString &name) const
{
    for (const auto &c : node->children) {
        if (c->name.compare(name, nameCase()) == 0)
            return c.get();
    }
    return nullptr;
}

QModelIndex FolderModel::index(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
    Node *node = nullptr;
    for (const auto &top : m_root->children) {
        const QString root = top->path;
        // A path equal to a drive with or without its '/' ("C:" or "C:/") stops at that drive;
        // otherwise the first drive that prefixes it is used.
        const bool isRoot = clean.compare(root.chopped(1), nameCase()) == 0 || clean.compare(root, nameCase()) == 0;
        if (isRoot || clean.startsWith(root, nameCase())) {
            node = top.get();
            break;
        }
    }
    if (!node)
        return {};
    // The rest is walked one folder at a time, reading each on the way: "C:/Games/Old" gives
    // "Games", then "Old", under "C:/".
    const QStringList parts = clean.mid(node->path.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        list(node);
        Node *next = child(node, part);
        if (!next) {
            // Made since the folder was read: read it again before giving up.
            refresh(indexOf(node));
            next = child(node, part);
        }
        if (!next)
            return {};
        node = next;
    }
    return indexOf(node);
}

QString FolderModel::filePath(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

QString FolderModel::fileName(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->name : QString();
}

bool FolderModel::isListed(const QModelIndex &index) const
{
    return nodeOf(index)->listed;
}

void FolderModel::refresh(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    // The root's drive rows are read only by the constructor; a folder not yet read has nothing to
    // update and will be read whole when opened.
    if (!node->listed || node == m_root.get())
        return;
    const QStringList names = readFolders(node->path);
    // Gone first, from the end, so that the rows before keep their numbers.
    for (int row = int(node->children.size()) - 1; row >= 0; --row) {
        const QString &name = node->children[size_t(row)]->name;
        // Matched exactly, with case, unlike child(); a rename that changes only case removes the
        // old row here and adds the new one below.
        if (std::find(names.cbegin(), names.cend(), name) == names.cend()) {
            beginRemoveRows(index, row, row);
            node->children.erase(node->children.begin() + row);
            node->renumber();
            endRemoveRows();
        }
    }
    // Then the new ones, each where the order puts it.
    for (const QString &name : names) {
        const auto same = [&name](const std::unique_ptr<Node> &c) { return c->name == name; };
        if (std::any_of(node->children.cbegin(), node->children.cend(), same))
            continue;
        // The new name goes before the first child that sorts after it, which keeps the children
        // sorted: children "a1", "a10" and new "a2" give row 1.
        const auto at = std::find_if(node->children.cbegin(), node->children.cend(),
                                     [&](const std::unique_ptr<Node> &c) { return before(name, c->name); });
        const int row = int(at - node->children.cbegin());
        beginInsertRows(index, row, row);
        auto made = std::make_unique<Node>();
        made->name = name;
        made->path = childPath(node->path, name);
        made->parent = node;
        node->children.insert(node->children.begin() + row, std::move(made));
        node->renumber();
        endInsertRows();
    }
}

QModelIndex FolderModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // Only column 0 exists; any other column or a row out of range gives the invalid index.
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FolderModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOf(nodeOf(child)->parent);
}

int FolderModel::rowCount(const QModelIndex &parent) const
{
    // Only items of the first column have children.
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int FolderModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool FolderModel::hasChildren(const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // A folder not read yet may have subfolders: the view offers to open it.
    return !node->listed || !node->children.empty();
}

bool FolderModel::canFetchMore(const QModelIndex &parent) const
{
    // The view asks this when a folder is expanded, and fetchMore then reads it.
    return !nodeOf(parent)->listed;
}

void FolderModel::fetchMore(const QModelIndex &parent)
{
    list(nodeOf(parent));
}

QVariant FolderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return node->name;
    // Children of the root are the drives and get the drive icon; all deeper rows get the folder
    // icon.
    case Qt::DecorationRole: return node->parent == m_root.get() ? m_driveIcon : m_folderIcon;
    default: return {};
    }
}

Qt::ItemFlags FolderModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but not edited or dragged; EditRole only serves the name for reading.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace zolix::platform
