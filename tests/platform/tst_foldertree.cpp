// Tests of the folder tree: selecting, the selected path, re-reading, folders only.
#include "platform/widgets/FolderTree.h"

#include "platform/widgets/FolderModel.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using zolix::platform::FolderTree;

// Drives a FolderTree over a temporary folder that init rebuilds before each test, holding
// Games/Racer, Tools and a plain file, and checks what selectPath, selectedPath, reread and
// watchedFolders report. Each test makes its own tree and usually selects a folder first. It then
// shows, collapses, expands or rereads the tree, or changes the disk, and watches the selection,
// the selectionChangedTo signal, the scroll bar or the model's rows. Rows arrive from a background
// read, so the tests poll with the QTRY_ macros instead of asserting at once. crowdedFolder and
// rowInView serve the scrolling tests.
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
    void selectPathWhileFoldersAppear();
    void rootEndsWithOneSeparator();
    void showsFoldersOnly();
    void rereadKeepsSelectionAndShowsNewFolders();
    void rereadOfRemovedFolderClearsSelection();
    void selectionStaysVisibleWithoutFocus();
    void selectedFolderScrolledIntoView_data();
    void selectedFolderScrolledIntoView();
    void userTakesOverTheTree_data();
    void userTakesOverTheTree();
    void rowsStayStillUnderAMovingPointer();
    void watchesOnlyOpenFoldersShown();
    void openFolderFollowsTheDisk_data();
    void openFolderFollowsTheDisk();
    void modelSortsAsPeopleRead();

private:
    // A folder with many siblings before it, so that it lies far below the tree's first rows.
    QString crowdedFolder();
    // True only when a row is selected and its whole rectangle lies inside the viewport's height.
    // An empty rectangle, as for a row under a closed parent, counts as out of view.
    static bool rowInView(const FolderTree &tree);

private:
    // Expected paths pass through this because the tree reports paths with native separators,
    // which are backslashes on Windows.
    static QString native(const QString &path) { return QDir::toNativeSeparators(path); }

    // Replaced in init before every test function and every data row, so each starts from the same
    // small tree; the previous folder goes away with the old object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFolderTree::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    // mkpath makes Games and Racer in one call, giving a grandchild for the deepest selection
    // case.
    QVERIFY(root.mkpath(QStringLiteral("Games/Racer")));
    QVERIFY(root.mkpath(QStringLiteral("Tools")));
    // Opening for writing creates the plain file, so tests can check that files are never shown
    // and cannot be selected.
    QFile file(root.filePath(QStringLiteral("readme.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFolderTree::nothingSelectedAtFirst()
{
    FolderTree tree;
    // A fresh tree reports the empty string, the same value that stands for a cleared selection
    // later on.
    QCOMPARE(tree.selectedPath(), QString());
}

void TestFolderTree::selectPathSelectsAtOnce_data()
{
    QTest::addColumn<QString>("relative");
    // QDir::filePath of an empty name returns the folder itself, so this row selects the top
    // folder.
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
    // The selected folder's parent must already be open when selectPath returns, without waiting
    // for the model.
    QVERIFY(tree.isExpanded(tree.currentIndex().parent()));
}

void TestFolderTree::selectPathEmitsOnce()
{
    FolderTree tree;
    QSignalSpy spy(&tree, &FolderTree::selectionChangedTo);
    const QString folder = m_dir->filePath(QStringLiteral("Games"));

    QVERIFY(tree.selectPath(folder));
    QCOMPARE(spy.count(), 1);
    // The signal carries the same form as selectedPath: native separators and one trailing
    // separator.
    QCOMPARE(spy.at(0).at(0).toString(), native(folder + QLatin1Char('/')));

    // Selecting the same folder again is no change.
    QVERIFY(tree.selectPath(folder));
    // Still one: choosing the folder that is already selected emits nothing.
    QCOMPARE(spy.count(), 1);

    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Tools"))));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), native(m_dir->filePath(QStringLiteral("Tools/"))));
}

void TestFolderTree::missingFolderLeavesSelection()
{
    FolderTree tree;
    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Tools"))));
    // A missing folder, a file and an empty path each make selectPath return false, and none of
    // them may change the earlier selection checked below.
    QVERIFY(!tree.selectPath(m_dir->filePath(QStringLiteral("NoSuchFolder"))));
    QVERIFY(!tree.selectPath(m_dir->filePath(QStringLiteral("readme.txt"))));
    QVERIFY(!tree.selectPath(QString()));
    QCOMPARE(tree.selectedPath(), native(m_dir->filePath(QStringLiteral("Tools/"))));
}

void TestFolderTree::selectPathWhileFoldersAppear()
{
    FolderTree tree;
    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Games/Racer"))));
    // The top folder closed and read long ago; folders appear in it before the ones asked for,
    // and opening it again on the way down reads them in.
    tree.collapse(tree.currentIndex().parent().parent());
    QDir root(m_dir->path());
    QVERIFY(root.mkdir(QStringLiteral("Archive")));
    QVERIFY(root.mkdir(QStringLiteral("Demos")));
    // Tools must still be found even though the rows before it shift when the top folder is read
    // again on the way down.
    QVERIFY(tree.selectPath(m_dir->filePath(QStringLiteral("Tools"))));
    QCOMPARE(tree.selectedPath(), native(m_dir->filePath(QStringLiteral("Tools/"))));
}

void TestFolderTree::rootEndsWithOneSeparator()
{
    FolderTree tree;
    // rootPath already ends in a separator, as / or C:/, so no second one may be added.
    const QString root = QDir::rootPath();
    QVERIFY(tree.selectPath(root));
    QCOMPARE(tree.selectedPath(), native(root));
}

void TestFolderTree::showsFoldersOnly()
{
    FolderTree tree;
    QVERIFY(tree.selectPath(m_dir->path()));
    auto *model = tree.fileSystemModel();
    const QModelIndex top = model->index(m_dir->path());
    tree.expand(top);
    // The model reads the folder in the background.
    QTRY_COMPARE(model->rowCount(top), 2);
    QStringList names;
    for (int row = 0; row < model->rowCount(top); ++row)
        names << model->fileName(model->index(row, 0, top));
    // Sorted before comparing, so only the set of names matters here; modelSortsAsPeopleRead
    // checks the order.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Games"), QStringLiteral("Tools")}));
}

void TestFolderTree::rereadKeepsSelectionAndShowsNewFolders()
{
    FolderTree tree;
    const QString racer = m_dir->filePath(QStringLiteral("Games/Racer"));
    QVERIFY(tree.selectPath(racer));
    auto *before = tree.fileSystemModel();
    // Waits until the top folder holds its two rows, so reread starts from a fully read model.
    QTRY_COMPARE(before->rowCount(before->index(m_dir->path())), 2);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Installed")));
    QSignalSpy spy(&tree, &FolderTree::selectionChangedTo);
    tree.reread();

    QCOMPARE(tree.selectedPath(), native(racer + QLatin1Char('/')));
    // The selection survives the reread, so nothing is emitted.
    QCOMPARE(spy.count(), 0);
    // The model is asked for again after reread and indexes are looked up afresh rather than
    // reusing those from before.
    auto *model = tree.fileSystemModel();
    const QModelIndex top = model->index(m_dir->path());
    tree.expand(top);
    // Three rows: Games, Installed and Tools.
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
    // Exactly one emission, carrying an empty path: losing the folder counts as a change, unlike
    // the plain reread above.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString());
}

void TestFolderTree::selectionStaysVisibleWithoutFocus()
{
    FolderTree tree;
    const QPalette pal = tree.palette();
    // Inactive highlight colours must match the active ones, so the selected row looks the same
    // while focus is elsewhere.
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::HighlightedText),
             pal.color(QPalette::Active, QPalette::HighlightedText));
}

QString TestFolderTree::crowdedFolder()
{
    QDir root(m_dir->path());
    // Sixty siblings a00 to a59, zero-padded to two digits, all sort before zz, so zz is the 61st
    // child of Crowd.
    for (int i = 0; i < 60; ++i)
        root.mkpath(QStringLiteral("Crowd/a%1").arg(i, 2, 10, QLatin1Char('0')));
    root.mkpath(QStringLiteral("Crowd/zz/Chosen"));
    return root.filePath(QStringLiteral("Crowd/zz/Chosen"));
}

bool TestFolderTree::rowInView(const FolderTree &tree)
{
    const QModelIndexList rows = tree.selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    const QRect row = tree.visualRect(rows.first());
    // visualRect is in viewport coordinates, so the row fits when its top is at least 0 and its
    // bottom is at most the viewport height.
    return !row.isEmpty() && row.top() >= 0 && row.bottom() <= tree.viewport()->height();
}

void TestFolderTree::selectedFolderScrolledIntoView_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("selected") << "select";
    QTest::newRow("read again") << "reread";
    QTest::newRow("shown again") << "reshow";
}

void TestFolderTree::selectedFolderScrolledIntoView()
{
    QFETCH(QString, when);
    const QString chosen = crowdedFolder();
    FolderTree tree;
    // A 150-pixel window cannot hold 61 rows, so reaching Chosen needs scrolling.
    tree.resize(200, 150);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QVERIFY(tree.selectPath(chosen));
    // The model goes on reading folders above the chosen one: the view keeps up with it.
    QTRY_VERIFY(tree.fileSystemModel()->rowCount(tree.fileSystemModel()->index(m_dir->path() + "/Crowd")) == 61);
    // A scroll value above zero shows the view moved to reach the row.
    QTRY_VERIFY(rowInView(tree) && tree.verticalScrollBar()->value() > 0);

    if (when == QLatin1String("reread")) {
        // After an installation the folders are read anew, which starts the view at the top.
        tree.reread();
        QTRY_VERIFY(rowInView(tree));
        QCOMPARE(tree.selectedPath(), QDir::toNativeSeparators(chosen + "/"));
    } else if (when == QLatin1String("reshow")) {
        tree.hide();
        // Scrolled to the top while hidden, the row is out of view; showing the tree again must
        // bring it back.
        tree.verticalScrollBar()->setValue(0);
        QTRY_VERIFY(!rowInView(tree));
        tree.show();
        QTRY_VERIFY(rowInView(tree));
    }
    // Stays in view while the rest of the tree settles.
    QTest::qWait(200);
    QVERIFY(rowInView(tree));
}

void TestFolderTree::userTakesOverTheTree_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("key") << "key";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("scroll bar") << "bar";
}

void TestFolderTree::userTakesOverTheTree()
{
    QFETCH(QString, how);
    const QString chosen = crowdedFolder();
    FolderTree tree;
    tree.resize(200, 150);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QVERIFY(tree.selectPath(chosen));
    // Right after selectPath on a shown tree, the tree is still bringing the chosen folder into
    // view.
    QVERIFY(tree.isRevealing());
    if (how == QLatin1String("click")) {
        // A click near the top left of the viewport, on whatever row lies there.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    } else if (how == QLatin1String("key")) {
        QTest::keyClick(&tree, Qt::Key_Home);
    } else if (how == QLatin1String("wheel")) {
        // An angle delta of 120 is one wheel notch upward.
        QWheelEvent wheel(QPointF(20, 20), tree.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree.viewport(), &wheel);
    } else {
        tree.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    }
    // From here on the rows stay where the user put them: nothing jumps under the pointer.
    QVERIFY(!tree.isRevealing());
    const QString selected = tree.selectedPath();
    const int value = tree.verticalScrollBar()->value();
    // A new folder under zz changes rows near Chosen. After the user has taken over, neither the
    // scroll position nor the selection may follow it.
    QDir(m_dir->path()).mkpath(QStringLiteral("Crowd/zz/Later"));
    QTest::qWait(300);
    QCOMPARE(tree.verticalScrollBar()->value(), value);
    QCOMPARE(tree.selectedPath(), selected);
}

void TestFolderTree::rowsStayStillUnderAMovingPointer()
{
    const QString chosen = crowdedFolder();
    FolderTree tree;
    tree.resize(200, 150);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    auto *model = tree.fileSystemModel();
    const QModelIndex crowd = model->index(m_dir->path() + "/Crowd");
    // Reads Crowd before the tree opens on it, so all 61 rows are already in place.
    model->fetchMore(crowd);
    QTRY_COMPARE(model->rowCount(crowd), 61);
    // The user aims at a row while the tree opens on the folder.
    QTest::mouseMove(tree.viewport(), QPoint(30, 40));
    // The viewport must register the pointer before selectPath, or there is no aiming to respect.
    QTRY_VERIFY(tree.viewport()->underMouse());
    QVERIFY(tree.selectPath(chosen));
    const int value = tree.verticalScrollBar()->value();
    // A third of AimingMs is still inside the aiming time, so the view must not have scrolled yet.
    QTest::qWait(FolderTree::AimingMs / 3);
    QCOMPARE(tree.verticalScrollBar()->value(), value);
    QVERIFY(!rowInView(tree));
    // Once the pointer has rested a while, the folder comes into view after all.
    QTRY_VERIFY_WITH_TIMEOUT(rowInView(tree), 5000);
}

void TestFolderTree::watchesOnlyOpenFoldersShown()
{
    FolderTree tree;
    tree.resize(250, 300);
    const QString top = m_dir->path();
    const QString games = top + QStringLiteral("/Games");
    QVERIFY(tree.selectPath(games + QStringLiteral("/Racer")));
    // Hidden: nothing is watched, however many folders are open.
    QCoreApplication::processEvents();
    QCOMPARE(tree.watchedFolders(), QStringList());

    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTRY_VERIFY(tree.watchedFolders().contains(games));
    // Both open ancestors of the selection are watched once the tree is shown.
    QVERIFY(tree.watchedFolders().contains(top));
    // The selected folder is not open, so it is not watched; neither is its closed sibling.
    QVERIFY(!tree.watchedFolders().contains(games + QStringLiteral("/Racer")));
    QVERIFY(!tree.watchedFolders().contains(top + QStringLiteral("/Tools")));

    // Closing a folder stops watching it and every open folder inside it.
    auto *model = tree.fileSystemModel();
    tree.collapse(model->index(top));
    QTRY_VERIFY(!tree.watchedFolders().contains(top));
    // Games stays open inside the closed top folder but is no longer shown, so it is no longer
    // watched.
    QVERIFY(!tree.watchedFolders().contains(games));
    // Opened again, its open folders show again and are watched again.
    tree.expand(model->index(top));
    QTRY_VERIFY(tree.watchedFolders().contains(games));

    tree.hide();
    // Hiding the tree empties the list again.
    QTRY_COMPARE(tree.watchedFolders(), QStringList());
}

void TestFolderTree::openFolderFollowsTheDisk_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("open folder") << true;
    QTest::newRow("closed folder") << false;
}

void TestFolderTree::openFolderFollowsTheDisk()
{
    QFETCH(bool, open);
    FolderTree tree;
    tree.resize(250, 300);
    const QString top = m_dir->path();
    QVERIFY(tree.selectPath(top + QStringLiteral("/Tools")));
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    auto *model = tree.fileSystemModel();
    // A persistent index stays valid while rows are added and removed under it below.
    const QPersistentModelIndex topIndex = model->index(top);
    if (!open)
        tree.collapse(topIndex);
    // Watched exactly when open: true for the open row, false for the closed one.
    QTRY_COMPARE(tree.watchedFolders().contains(top), open);
    QCOMPARE(model->rowCount(topIndex), 2);

    QVERIFY(QDir(top).mkdir(QStringLiteral("Made")));
    // A file appears as well, but only the new folder may add a row.
    QVERIFY(QFile(top + QStringLiteral("/file.txt")).open(QIODevice::WriteOnly));
    if (open) {
        // An open folder shows a folder made by another program, and only folders.
        QTRY_COMPARE(model->rowCount(topIndex), 3);
        // Row 1 of Games, Made, Tools.
        QCOMPARE(model->fileName(model->index(1, 0, topIndex)), QStringLiteral("Made"));
        QVERIFY(QDir(top + QStringLiteral("/Games/Racer")).removeRecursively());
        // Racer must go first, since rmdir removes only an empty folder.
        QVERIFY(QDir(top).rmdir(QStringLiteral("Games")));
        QTRY_COMPARE(model->rowCount(topIndex), 2);
        // The selection was elsewhere and stays.
        QCOMPARE(tree.selectedPath(), native(top + QStringLiteral("/Tools/")));
    } else {
        // A closed folder, not watched, is read again when it is opened.
        QVERIFY(!tree.watchedFolders().contains(top));
        // Opening the folder reads it again, giving Games, Made and Tools.
        tree.expand(topIndex);
        QTRY_COMPARE(model->rowCount(topIndex), 3);
    }
}

void TestFolderTree::modelSortsAsPeopleRead()
{
    QDir top(m_dir->path());
    for (const char *name : {"a10", "a2", "B1", "a1", ".hidden"})
        QVERIFY(top.mkdir(QLatin1String(name)));
    zolix::platform::FolderModel model;
    const QModelIndex index = model.index(m_dir->path());
    QVERIFY(index.isValid());
    // The rows are read straight after fetchMore, without polling, so FolderModel must fill them
    // before it returns.
    model.fetchMore(index);
    QStringList names;
    for (int row = 0; row < model.rowCount(index); ++row)
        names << model.fileName(model.index(row, 0, index));
    // Digits compare by value, so a2 comes before a10, and case is ignored, so B1 follows a10 and
    // precedes Games; .hidden and readme.txt are left out.
    QCOMPARE(names, (QStringList{"a1", "a2", "a10", "B1", "Games", "Tools"}));
    // Row 2 is a10, and filePath joins it to the folder with a forward slash.
    QCOMPARE(model.filePath(model.index(2, 0, index)), m_dir->path() + QStringLiteral("/a10"));
    QVERIFY(!model.index(m_dir->path() + QStringLiteral("/.hidden")).isValid());
    QVERIFY(!model.index(m_dir->path() + QStringLiteral("/readme.txt")).isValid());
}

QTEST_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
