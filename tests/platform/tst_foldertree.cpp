// Tests of the folder tree: selecting, the selected path, re-reading, folders only.
#include "FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using zolix::platform::FolderTree;

class TestFolderTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nothingSelectedAtFirst();
    void selectPathSelectsAtOnce_data();
    void selectPathSelectsAtOnce();
    void selectPathEmitsOnce();
    void missingFolderLeavesSelection();
    void rootEndsWithOneSeparator();
    void showsFoldersOnly();
    void rereadKeepsSelectionAndShowsNewFolders();
    void rereadOfRemovedFolderClearsSelection();
    void selectionStaysVisibleWithoutFocus();

private:
    static QString native(const QString &path) { return QDir::toNativeSeparators(path); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFolderTree::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    QVERIFY(root.mkpath(QStringLiteral("Games/Racer")));
    QVERIFY(root.mkpath(QStringLiteral("Tools")));
    QFile file(root.filePath(QStringLiteral("readme.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFolderTree::nothingSelectedAtFirst()
{
    FolderTree tree;
    QCOMPARE(tree.selectedPath(), QString());
}

void TestFolderTree::selectPathSelectsAtOnce_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("top") << "";
    QTest::newRow("child") << "Tools";
    QTest::newRow("grandchild") << "Games/Racer";
}

void TestFolderTree::selectPathSelectsAtOnce()
{
    QFETCH(QString, relative);
    const QString folder = QDir(m_dir->path()).filePath(relative);

    FolderTree tree;
    QVERIFY(tree.selectPath(folder));
    // No waiting: the model may still be reading, but the selection is there now.
    QCOMPARE(tree.selectedPath(), native(QDir::cleanPath(folder) + QLatin1Char('/')));
    QVERIFY(tree.isExpanded(tree.currentIndex().parent()));
}

void TestFolderTree::selectPathEmitsOnce()
{
    FolderTree tree;
    QSignalSpy spy(&tree, &FolderTree::selectionChangedTo);
    const QString folder = m_dir->filePath(QStringLiteral("Games"));

    QVERIFY(tree.selectPath(folder));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), native(folder + QLatin1Char('/')));

    // Selecting the same folder again is no change.
    QVERIFY(tree.selectPath(folder));
    QCOMPARE(spy.count(), 1);

    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Tools"))));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), native(m_dir->filePath(QStringLiteral("Tools/"))));
}

void TestFolderTree::missingFolderLeavesSelection()
{
    FolderTree tree;
    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Tools"))));
    QVERIFY(!tree.selectPath(m_dir->filePath(QStringLiteral("NoSuchFolder"))));
    QVERIFY(!tree.selectPath(m_dir->filePath(QStringLiteral("readme.txt"))));
    QVERIFY(!tree.selectPath(QString()));
    QCOMPARE(tree.selectedPath(), native(m_dir->filePath(QStringLiteral("Tools/"))));
}

void TestFolderTree::rootEndsWithOneSeparator()
{
    FolderTree tree;
    const QString root = QDir::rootPath();
    QVERIFY(tree.selectPath(root));
    QCOMPARE(tree.selectedPath(), native(root));
}

void TestFolderTree::showsFoldersOnly()
{
    FolderTree tree;
    QVERIFY(tree.selectPath(m_dir->path()));
    QFileSystemModel *model = tree.fileSystemModel();
    const QModelIndex top = model->index(m_dir->path());
    tree.expand(top);
    // The model reads the folder in the background.
    QTRY_COMPARE(model->rowCount(top), 2);
    QStringList names;
    for (int row = 0; row < model->rowCount(top); ++row)
        names << model->fileName(model->index(row, 0, top));
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Games"), QStringLiteral("Tools")}));
}

void TestFolderTree::rereadKeepsSelectionAndShowsNewFolders()
{
    FolderTree tree;
    const QString racer = m_dir->filePath(QStringLiteral("Games/Racer"));
    QVERIFY(tree.selectPath(racer));
    QFileSystemModel *before = tree.fileSystemModel();
    QTRY_COMPARE(before->rowCount(before->index(m_dir->path())), 2);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Installed")));
    QSignalSpy spy(&tree, &FolderTree::selectionChangedTo);
    tree.reread();

    QCOMPARE(tree.selectedPath(), native(racer + QLatin1Char('/')));
    QCOMPARE(spy.count(), 0);
    QFileSystemModel *model = tree.fileSystemModel();
    const QModelIndex top = model->index(m_dir->path());
    tree.expand(top);
    QTRY_COMPARE(model->rowCount(top), 3);
}

void TestFolderTree::rereadOfRemovedFolderClearsSelection()
{
    FolderTree tree;
    const QString tools = m_dir->filePath(QStringLiteral("Tools"));
    QVERIFY(tree.selectPath(tools));
    QVERIFY(QDir(tools).removeRecursively());
    QSignalSpy spy(&tree, &FolderTree::selectionChangedTo);

    tree.reread();

    QCOMPARE(tree.selectedPath(), QString());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString());
}

void TestFolderTree::selectionStaysVisibleWithoutFocus()
{
    FolderTree tree;
    const QPalette pal = tree.palette();
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::HighlightedText),
             pal.color(QPalette::Active, QPalette::HighlightedText));
}

QTEST_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
