// The install command through the real main window: progress dialog, STOP, closing, archive
// safety and damage, programs, and the run dialog.
#include "catalogue/Status.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/FolderTree.h"
#include "platform/widgets/PathLabel.h"
#include "shell/Installer.h"
#include "shell/MainWindow.h"
#include "shell/ProgressDialog.h"
#include "shell/RunDialog.h"
#include "tests/shell/ShellTestKit.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestZip.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::Installer;
using zolix::shell::TForm1;
using zolix::shell::TForm3;
using zolix::shell::TForm5;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + name;
}

// How long a test waits for the progress dialog or the run dialog of an install (whenShown).
constexpr int ShownTimeoutMs = 20000;

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFile(path, bytes);
}

// Holds the extracting thread once, at the first report that matches, until the test lets it go:
// as the named file begins, or at the given progress figure.
struct Hold : zolix::install::ExtractObserver {
    QSemaphore reached;
    QSemaphore proceed;
    QString atEntry;
    qint64 atDone = -1;
    std::atomic<bool> used{false};

    void entryWriting(const QString &name, qint64 done, qint64) override
    {
        if (done == 0 && name == atEntry)
            hold();
    }
    void progress(qint64 done, qint64) override
    {
        if (done == atDone)
            hold();
    }

private:
    void hold()
    {
        if (used.exchange(true))
            return;
        reached.release();
        // Never forever: a failed test still lets the work end.
        proceed.tryAcquire(1, 15000);
    }
};

// The last progress the extractor reported, as the unpacker counted it.
struct LastProgress : zolix::install::ExtractObserver {
    std::atomic<qint64> done{-1};
    std::atomic<qint64> total{-1};
    void progress(qint64 doneNow, qint64 totalNow) override
    {
        done = doneNow;
        total = totalNow;
    }
};

// Counts the times a window is shown, and runs a check each time (for a dialog that may close
// before a polling driver could see it).
class ShowCounter : public QObject
{
public:
    ShowCounter() = default;
    explicit ShowCounter(std::function<void()> onShow)
        : m_onShow(std::move(onShow))
    {}
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shown;
            if (m_onShow)
                m_onShow();
        }
        return false;
    }

private:
    std::function<void()> m_onShow;
};

const QByteArray BigA = randomBytes(100000, 1);
const QByteArray BigB = randomBytes(100000, 2);
const QByteArray BigC = randomBytes(100000, 3);

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }

    void unpackFolder_data();
    void unpackFolder();
    void runFile_data();
    void runFile();
    void findOnMedium_data();
    void findOnMedium();

    void zipProgressAndPercentages();
    void progressNamesTheFile_data();
    void progressNamesTheFile();
    void rarUnpacks_data();
    void rarUnpacks();
    void stopZipThenInstallAgain();
    void stopRarCompletesEntry();
    void linkFanOutThenStop();
    void closeDuringWork_data();
    void closeDuringWork();
    void nestedFoldersAndOverwrite();
    void hostileEntriesListedOnce();
    void damagedArchives_data();
    void damagedArchives();

    void lampNotGreen();
    void missingArchive();
    void archiveBesideTheShell();
    void decoyAboveAMediumWithoutStartFiles();
    void runValueWithFolderAndOtherFolder();
    void copyFailure();
    void copyFailureWithFileThere();
    void runDialogAnswersOnlyAnEnterItSaw();
    void runFileOntoItself_data();
    void runFileOntoItself();
    void runDialogThroughAPlantedLink();
    void refusedEntryNoRunDialog();
    void runDialogOpensTheFolder();
    void fullDiskSummary();
    void refusalBoxNamesEachCause();
    void programKindWaits();
    void programCannotStart();

    void italianRunDialog_data();
    void italianRunDialog();
    void italianRunDialogTitleFits();
    void italianMessage();
    void italianRefusalCauses();

private:
    // A shell whose medium is its own folder, with a destination of 100 free megabytes inside
    // a parent folder that nothing else writes to.
    struct Rig {
        ShellSetup setup;
        QTemporaryDir destParent;
        QString dest;
        std::unique_ptr<TForm1> form;
        Installer *installer = nullptr;

        QString medium(const QString &rel) const { return setup.exeFolder() + rel; }
        QString destNative() const { return QDir::toNativeSeparators(dest + QLatin1Char('/')); }
        TForm3 &progress() { return installer->progressDialog(); }
    };
    static bool start(Rig &rig, const QList<Row> &games, qint64 freeBytes = 100 * TForm1::LampMegabyte,
                      const QString &mediumRoot = {});
    // After a whole install without a run file: the folder that the one box (a question)
    // offered and that was then opened (the script answers Yes); else what was seen instead.
    static QString offeredFolder(const Rig &rig);
};

QString TestInstall::offeredFolder(const Rig &rig)
{
    const QList<ScriptedDialogs::Box> &boxes = rig.setup.dialogs.boxes();
    if (boxes.size() != 1 || boxes.first().kind != platform::Dialogs::Kind::Question)
        return QStringLiteral("boxes: ") + rig.setup.dialogs.texts().join(QStringLiteral(" | "));
    const QString folder = QDir::toNativeSeparators(rig.dest);
    if (!boxes.first().text.contains(QStringLiteral("is installed in the folder %1.").arg(folder)))
        return QStringLiteral("text: ") + boxes.first().text;
    const QList<QUrl> &urls = rig.setup.doubles.browser.urls();
    if (urls.size() != 1)
        return QStringLiteral("%1 addresses opened").arg(urls.size());
    return urls.first().toLocalFile();
}

bool TestInstall::start(Rig &rig, const QList<Row> &games, qint64 freeBytes, const QString &mediumRoot)
{
    if (!rig.setup.isValid() || !rig.destParent.isValid())
        return false;
    if (!rig.setup.addCatalogue("cd.zol", makeCatalogue(games, {}, {})))
        return false;
    rig.dest = rig.destParent.filePath("dest");
    if (!QDir().mkpath(rig.dest))
        return false;
    rig.setup.doubles.volumes.setVolume(rig.setup.exeFolder(),
                                        mediumRoot.isEmpty() ? rig.setup.exeFolder() : mediumRoot, "CD", 0);
    rig.setup.doubles.volumes.setVolume(rig.destParent.path(), rig.destParent.path(), "DISK", freeBytes);
    rig.form = rig.setup.start();
    if (!rig.form || !rig.form->DirTree1()->selectPath(rig.dest) || rig.form->destinationFolder() != rig.destNative())
        return false;
    rig.installer = shell::installInstaller(*rig.form);
    return rig.installer && rig.form->hasInstallHook();
}

// ---- path rules ----

void TestInstall::unpackFolder_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("folder");
    QTest::newRow("drive folder") << "D:\\GAMES\\"
                                  << "D:\\GAMES";
    QTest::newRow("drive root") << "D:\\"
                                << "D:\\";
    QTest::newRow("file-system root") << "/"
                                      << "/";
    QTest::newRow("folder") << "/home/u/games/"
                            << "/home/u/games";
    QTest::newRow("no separator") << "/home/u"
                                  << "/home/u";
}

void TestInstall::unpackFolder()
{
    QFETCH(QString, destination);
    QFETCH(QString, folder);
    QCOMPARE(MediumLayout::unpackFolderFor(destination), folder);
}

void TestInstall::runFile_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("runFile");
    QTest::newRow("plain") << "/m/GAMES/X.ZIP"
                           << "PATCH.EXE"
                           << "/m/GAMES/PATCH.EXE";
    QTest::newRow("folder ignored") << "/m/GAMES/X.ZIP"
                                    << "SETUP\\PATCH.EXE"
                                    << "/m/GAMES/PATCH.EXE";
    QTest::newRow("medium path ignored") << "/m/GAMES/X.ZIP"
                                         << "\\OTHER\\SUB\\GO.BAT"
                                         << "/m/GAMES/GO.BAT";
    QTest::newRow("empty") << "/m/GAMES/X.ZIP"
                           << ""
                           << "";
    QTest::newRow("folder only") << "/m/GAMES/X.ZIP"
                                 << "SETUP\\"
                                 << "";
}

void TestInstall::runFile()
{
    QFETCH(QString, archive);
    QFETCH(QString, run);
    QFETCH(QString, runFile);
    QCOMPARE(MediumLayout::runFileBeside(archive, run), QDir::toNativeSeparators(runFile));
}

void TestInstall::findOnMedium_data()
{
    QTest::addColumn<QStringList>("holders"); // folders (relative to the test folder) holding GAMES/X.ZIP
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("marker"); // a medium's start file (relative to the test folder), "" for none
    QTest::addColumn<QString>("found");  // the holder expected, "-" for none
    // The shell runs from a/b/ in every row.
    QTest::newRow("on the medium") << QStringList{"", "a/b"} << ""
                                   << "AutoRun.inf"
                                   << "";
    QTest::newRow("beside the shell") << QStringList{"a/b"} << ""
                                      << ""
                                      << "a/b";
    QTest::newRow("nearest first") << QStringList{"a", "a/b"} << ""
                                   << ""
                                   << "a/b";
    QTest::newRow("a parent") << QStringList{"a"} << ""
                              << "autorun.sh"
                              << "a";
    // Without start files the medium's own folder is its root: a copied medium never reaches
    // the folders above it, not even on the same mount.
    QTest::newRow("decoy above a medium without start files") << QStringList{"", "a"} << ""
                                                              << ""
                                                              << "-";
    QTest::newRow("nowhere") << QStringList{} << ""
                             << ""
                             << "-";
    QTest::newRow("not above the root") << QStringList{""} << "a"
                                        << ""
                                        << "-";
    // A medium copied into a folder of a disk ends at the folder that holds its start file: a
    // file of the same name above it is no part of the medium.
    QTest::newRow("decoy above AutoRun.inf") << QStringList{""} << ""
                                             << "a/AutoRun.inf"
                                             << "-";
    QTest::newRow("decoy above autorun.sh") << QStringList{""} << ""
                                            << "a/b/autorun.sh"
                                            << "-";
    QTest::newRow("decoy above AUTORUN.INF") << QStringList{"", "a"} << ""
                                             << "a/b/AUTORUN.INF"
                                             << "-";
    QTest::newRow("at the medium's root, decoy above") << QStringList{"", "a"} << ""
                                                       << "a/AutoRun.inf"
                                                       << "a";
    QTest::newRow("mount point nearer than the start file") << QStringList{""} << "a/b"
                                                            << "AutoRun.inf"
                                                            << "-";
    QTest::newRow("start file nearer than the mount point") << QStringList{""} << ""
                                                            << "a/b/autorun.sh"
                                                            << "-";
}

void TestInstall::findOnMedium()
{
    QFETCH(QStringList, holders);
    QFETCH(QString, root);
    QFETCH(QString, marker);
    QFETCH(QString, found);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    QVERIFY(QDir().mkpath(top.filePath("a/b")));
    const auto under = [&top](const QString &rel) { return rel.isEmpty() ? top.path() : top.filePath(rel); };
    for (const QString &holder : holders)
        QVERIFY(writeBytes(under(holder) + "/GAMES/X.ZIP", holder.toUtf8()));
    if (!marker.isEmpty())
        QVERIFY(writeBytes(top.filePath(marker), "[Autorun]\r"));
    const QString result = MediumLayout(under("a/b") + "/", under(root)).find("\\GAMES\\X.ZIP");
    if (found == "-")
        QCOMPARE(result, QString());
    else
        QCOMPARE(QDir::fromNativeSeparators(result), under(found) + "/GAMES/X.ZIP");
}

// ---- unpacking ----

void TestInstall::zipProgressAndPercentages()
{
    // normal.zip holds 100000 bytes in four block reports: 33 %, 66 %, 98 %, 100 %.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\RACER.zip")}));
    QVERIFY(QDir().mkpath(rig.medium("GAMES")));
    QVERIFY(QFile::copy(fixture("normal.zip"), rig.medium("GAMES/RACER.zip")));
    LastProgress counted;
    rig.installer->setUnpackObserver(&counted);
    QList<int> shown;
    connect(&rig.progress(), &TForm3::percentShown, this, [&shown](int percent) {
        if (shown.isEmpty() || shown.constLast() != percent)
            shown.append(percent);
    });
    QString panel, path;
    bool zipPicture = false, rarPicture = true;
    TForm3 &d = rig.progress();
    ShowCounter seen([&] {
        panel = d.ProgramPanel()->text();
        path = d.FileLabel1()->path();
        zipPicture = !d.imZIP()->isHidden();
        rarPicture = !d.imRAR()->isHidden();
    });
    d.installEventFilter(&seen);

    rig.form->InstallbtnClick();

    QCOMPARE(seen.shown, 1);
    QCOMPARE(shown, (QList<int>{0, 33, 66, 98, 100}));
    QCOMPARE(rig.progress().Barra1()->maximum(), 100000);
    QCOMPARE(rig.progress().Barra1()->value(), 100000);
    QCOMPARE(counted.done.load(), 4 * 32768);
    QCOMPARE(counted.total.load(), 100000);
    QCOMPARE(rig.progress().lblpercent()->text(), QStringLiteral("0%")); // reset on close
    QCOMPARE(panel, QStringLiteral("Racer"));
    QCOMPARE(path, rig.destNative());
    QVERIFY(zipPicture);
    QVERIFY(!rarPicture);
    QCOMPARE(treeOf(rig.dest),
             (QStringList{"d data", "f data/values.csv 60000", "f empty.txt 0", "f readme.txt 40000"}));
    QVERIFY(rig.installer->lastResult().ok());
    QCOMPARE(rig.installer->lastResult().written, 3);
    QCOMPARE(offeredFolder(rig), rig.dest);
}

void TestInstall::progressNamesTheFile_data()
{
    QTest::addColumn<QString>("archive");     // "zip" made here, else a sample RAR
    QTest::addColumn<QString>("heldAtEntry"); // the worker is held as this file begins
    QTest::addColumn<qint64>("heldAtDone");   // or at this progress figure
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("bar"); // the bar's value while the worker is held
    // Two blocks into one large file: the bar has moved by two blocks inside that file.
    QTest::newRow("ZIP, inside one large file") << "zip" << QString() << qint64(2 * 32768) << "big.bin" << 2 * 32768;
    QTest::newRow("ZIP, a file in a folder") << "zip"
                                             << "sub/next.bin" << qint64(-1) << "sub/next.bin" << 4 * 32768;
    QTest::newRow("RAR 5") << "rar5-multi.rar"
                           << "test.bin" << qint64(-1) << "test.bin" << 0;
}

void TestInstall::progressNamesTheFile()
{
    QFETCH(QString, archive);
    QFETCH(QString, heldAtEntry);
    QFETCH(qint64, heldAtDone);
    QFETCH(QString, named);
    QFETCH(int, bar);
    const QString onMedium = archive == "zip" ? QStringLiteral("GAMES/X.ZIP") : QStringLiteral("GAMES/X.RAR");
    Rig rig;
    const QString catalogued = archive == "zip" ? QStringLiteral("\\GAMES\\X.ZIP") : QStringLiteral("\\GAMES\\X.RAR");
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, catalogued)}));
    QVERIFY(QDir().mkpath(rig.medium("GAMES")));
    if (archive == "zip")
        QVERIFY(makeZip(rig.medium(onMedium), {{"big.bin", BigA}, {"sub/next.bin", BigB}}));
    else
        QVERIFY(QFile::copy(fixture(archive), rig.medium(onMedium)));
    Hold hold;
    hold.atEntry = heldAtEntry;
    hold.atDone = heldAtDone;
    rig.installer->setUnpackObserver(&hold);
    QString label;
    int value = -1;
    int maximum = -1;
    auto held = whenShown<TForm3>(
        [&](TForm3 *d) {
            QVERIFY(hold.reached.tryAcquire(1, 15000));
            // What the worker reported before it was held reaches the window.
            QTRY_COMPARE(d->entryName(), named);
            // The name and the bar are painted together, a turn of the event loop after the
            // report: a bar that stays at 0 says nothing of whether that turn has come.
            QTRY_COMPARE(d->EntryLabel()->text(), QStringLiteral("Writing %1").arg(QDir::toNativeSeparators(named)));
            QTRY_COMPARE(d->Barra1()->value(), bar);
            label = d->EntryLabel()->text();
            value = d->Barra1()->value();
            maximum = d->Barra1()->maximum();
            hold.proceed.release();
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*held);
    QCOMPARE(label, QStringLiteral("Writing %1").arg(QDir::toNativeSeparators(named)));
    QVERIFY(value < maximum);
    QVERIFY(rig.installer->lastResult().ok());
}

void TestInstall::rarUnpacks_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("RAR 5") << "rar5-multi.rar" << 25776
                           << QStringList{"f test.bin 1200", "f test1.bin 4096", "f test6.bin 4096", "d testdir"};
    QTest::newRow("RAR 4 compressed") << "rar4-normal.rar" << 40242
                                      << QStringList{"f LibarchiveAddingTest.html 20111", "f testdir/test.txt 20",
                                                     "d testemptydir"};
    QTest::newRow("RAR 4 non-ASCII names")
        << "rar4-unicode-empty.rar" << 21
        << QStringList{"f abcdefghijklmnopqrsテスト.txt 16", "f 表だよ/新しいフォルダ/新規テキスト ドキュメント.txt 0",
                       "f 表だよ/漢字長いファイル名long-filename-in-漢字.txt 5"};
}

void TestInstall::rarUnpacks()
{
    QFETCH(QString, archive);
    QFETCH(int, total);
    QFETCH(QStringList, files);
    Rig rig;
    QVERIFY(start(rig, {Row("Tool", "1", {}, {}, {}, "\\UTIL\\TOOL.RAR")}));
    QVERIFY(QDir().mkpath(rig.medium("UTIL")));
    QVERIFY(QFile::copy(fixture(archive), rig.medium("UTIL/TOOL.RAR")));
    LastProgress counted;
    rig.installer->setUnpackObserver(&counted);
    int last = -1;
    connect(&rig.progress(), &TForm3::percentShown, this, [&last](int percent) { last = percent; });
    bool rarPicture = false;
    TForm3 &d = rig.progress();
    ShowCounter seen([&] { rarPicture = !d.imRAR()->isHidden() && d.imZIP()->isHidden(); });
    d.installEventFilter(&seen);

    rig.form->InstallbtnClick();

    QCOMPARE(seen.shown, 1);
    QVERIFY(rarPicture);
    QVERIFY2(rig.installer->lastResult().ok(), qPrintable(rig.installer->lastResult().status.message()));
    QCOMPARE(counted.total.load(), total);
    QCOMPARE(counted.done.load(), total);
    QCOMPARE(rig.progress().Barra1()->maximum(), total);
    QCOMPARE(last, 100);
    const QStringList tree = treeOf(rig.dest);
    for (const QString &file : files)
        QVERIFY2(tree.contains(file), qPrintable(tree.join(", ")));
    QCOMPARE(offeredFolder(rig), rig.dest);
}

void TestInstall::stopZipThenInstallAgain()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Big", "1", {}, {}, {}, "\\GAMES\\BIG.ZIP")}));
    QVERIFY(makeZip(rig.medium("GAMES/BIG.ZIP"), {{"a.bin", BigA}, {"b.bin", BigB}, {"c.bin", BigC}}));
    Hold hold;
    hold.atEntry = QStringLiteral("b.bin");
    rig.installer->setUnpackObserver(&hold);
    QString caption;
    bool openWhileWorking = false;
    auto stopped = whenShown<TForm3>(
        [&](TForm3 *d) {
            QVERIFY(hold.reached.tryAcquire(1, 15000));
            QTest::mouseClick(d->STOPbtn(), Qt::LeftButton);
            caption = d->STOPbtn()->text();
            openWhileWorking = d->isVisible() && d->isWorking();
            hold.proceed.release();
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*stopped);
    QCOMPARE(caption, QStringLiteral("WAIT"));
    QVERIFY(openWhileWorking);
    QVERIFY(rig.installer->lastResult().stopped());
    // The first file is whole; the one in progress is gone, with no partial file left.
    QCOMPARE(treeOf(rig.dest), QStringList{"f a.bin 100000"});
    QCOMPARE(contentOf(rig.dest + "/a.bin"), BigA);
    // One box sums the stop up: the file written, where, and the offer to open the folder.
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box summary = rig.setup.dialogs.lastBox();
    QCOMPARE(summary.kind, platform::Dialogs::Kind::Warning);
    QCOMPARE(summary.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY2(summary.text.contains("BIG.ZIP was stopped before its end"), qPrintable(summary.text));
    QVERIFY2(summary.text.contains(
                 QStringLiteral("Files written into the folder %1: 1.").arg(QDir::toNativeSeparators(rig.dest))),
             qPrintable(summary.text));
    QCOMPARE(rig.setup.doubles.browser.urls(), QList<QUrl>{QUrl::fromLocalFile(rig.dest)});

    // A new install after the stop unpacks everything.
    rig.installer->setUnpackObserver(nullptr);
    rig.form->InstallbtnClick();
    QVERIFY(rig.installer->lastResult().ok());
    QVERIFY(!rig.installer->lastResult().stopped());
    QCOMPARE(treeOf(rig.dest), (QStringList{"f a.bin 100000", "f b.bin 100000", "f c.bin 100000"}));
    QCOMPARE(contentOf(rig.dest + "/c.bin"), BigC);
}

void TestInstall::linkFanOutThenStop()
{
    // l0 -> ., then each lK -> lK-1 four times: worked out naively, the links alone would keep
    // the worker for years and STOP would sit on WAIT. The file after them is reached and
    // stopped; the links before it are made, the one past the bound is refused by name.
    Rig rig;
    QVERIFY(start(rig, {Row("Fan", "1", {}, {}, {}, "\\GAMES\\FAN.ZIP")}));
    QList<ZipItem> items{{"a.bin", BigA}, {"l0", {}, ZipItem::Link, "."}};
    QStringList tree{"f a.bin 100000", "l l0 -> ."};
    for (int k = 1; k < 15; ++k) {
        const QByteArray before = "l" + QByteArray::number(k - 1);
        const QByteArray target = before + '/' + before + '/' + before + '/' + before;
        items << ZipItem{"l" + QByteArray::number(k), {}, ZipItem::Link, target};
        if (k != 3)
            tree << QStringLiteral("l l%1 -> %2").arg(k).arg(QString::fromLatin1(target));
    }
    items << ZipItem{"b.bin", BigB};
    QVERIFY(makeZip(rig.medium("GAMES/FAN.ZIP"), items));
    Hold hold;
    hold.atEntry = QStringLiteral("b.bin");
    rig.installer->setUnpackObserver(&hold);
    auto stopped = whenShown<TForm3>(
        [&](TForm3 *d) {
            QVERIFY(hold.reached.tryAcquire(1, 15000));
            QTest::mouseClick(d->STOPbtn(), Qt::LeftButton);
            hold.proceed.release();
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*stopped);
    QVERIFY(rig.installer->lastResult().stopped());
    tree.sort();
    QCOMPARE(treeOf(rig.dest), tree);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Warning);
    QVERIFY2(box.text.contains("l3: the link leads through more than 40 links"), qPrintable(box.text));
}

void TestInstall::stopRarCompletesEntry()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Multi", "1", {}, {}, {}, "\\UTIL\\MULTI.RAR", "GO.SH")}));
    QVERIFY(QDir().mkpath(rig.medium("UTIL")));
    QVERIFY(QFile::copy(fixture("rar5-multi.rar"), rig.medium("UTIL/MULTI.RAR")));
    QVERIFY(writeBytes(rig.medium("UTIL/GO.SH"), "#!/bin/sh\n"));
    Hold hold;
    hold.atEntry = QStringLiteral("test.bin");
    rig.installer->setUnpackObserver(&hold);
    auto stopped = whenShown<TForm3>(
        [&](TForm3 *d) {
            QVERIFY(hold.reached.tryAcquire(1, 15000));
            QTest::mouseClick(d->STOPbtn(), Qt::LeftButton);
            hold.proceed.release();
        },
        ShownTimeoutMs);
    ShowCounter runShown;
    rig.installer->runDialog().installEventFilter(&runShown);
    // The folder is not to be opened this time.
    rig.setup.dialogs.setNextAnswer(QMessageBox::No);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*stopped);
    QVERIFY(rig.installer->lastResult().stopped());
    // The entry being written when STOP came (test.bin) completes; no later entry starts.
    QCOMPARE(treeOf(rig.dest), (QStringList{"d testdir", "f test.bin 1200"}));
    // A program cut short is not offered to run: the summary says what is there.
    QCOMPARE(runShown.shown, 0);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    QVERIFY2(rig.setup.dialogs.lastBox().text.contains(
                 QStringLiteral("Files written into the folder %1: 1.").arg(QDir::toNativeSeparators(rig.dest))),
             qPrintable(rig.setup.dialogs.lastBox().text));
    QVERIFY(rig.setup.doubles.browser.urls().isEmpty());
}

void TestInstall::closeDuringWork_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close box") << false;
    QTest::newRow("Escape") << true;
}

void TestInstall::closeDuringWork()
{
    QFETCH(bool, escape);
    Rig rig;
    QVERIFY(start(rig, {Row("Big", "1", {}, {}, {}, "\\GAMES\\BIG.ZIP")}));
    QVERIFY(makeZip(rig.medium("GAMES/BIG.ZIP"), {{"a.bin", BigA}, {"b.bin", BigB}, {"c.bin", BigC}}));
    Hold hold;
    hold.atEntry = QStringLiteral("b.bin");
    rig.installer->setUnpackObserver(&hold);
    bool stillOpen = false;
    auto closed = whenShown<TForm3>(
        [&](TForm3 *d) {
            QVERIFY(hold.reached.tryAcquire(1, 15000));
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
            // The window waits for the worker, which is held: it must still be there.
            stillOpen = d->isVisible() && d->isWorking();
            hold.proceed.release();
        },
        ShownTimeoutMs);
    bool workingWhenClosed = true;
    QStringList treeWhenClosed;
    connect(&rig.progress(), &QDialog::finished, this, [&] {
        workingWhenClosed = rig.progress().isWorking();
        treeWhenClosed = treeOf(rig.dest);
    });

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*closed);
    QVERIFY(stillOpen);
    QVERIFY(!workingWhenClosed);
    QVERIFY(rig.installer->lastResult().stopped());
    QCOMPARE(treeWhenClosed, QStringList{"f a.bin 100000"});
    // Nothing is written once the window has gone.
    QCoreApplication::processEvents();
    QCOMPARE(treeOf(rig.dest), treeWhenClosed);
}

void TestInstall::nestedFoldersAndOverwrite()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Nest", "1", {}, {}, {}, "\\GAMES\\NEST.ZIP")}));
    QVERIFY(makeZip(rig.medium("GAMES/NEST.ZIP"),
                    {{"top.txt", "new top"}, {"a/b/c/deep.txt", "new deep"}, {"empty/", {}, ZipItem::Dir}}));
    QVERIFY(writeBytes(rig.dest + "/top.txt", "old top, longer than the new one"));
    QVERIFY(writeBytes(rig.dest + "/a/b/c/deep.txt", "old"));
    QVERIFY(writeBytes(rig.dest + "/keep.txt", "kept"));

    rig.form->InstallbtnClick();

    QVERIFY(rig.installer->lastResult().ok());
    QCOMPARE(contentOf(rig.dest + "/top.txt"), QByteArray("new top"));
    QCOMPARE(contentOf(rig.dest + "/a/b/c/deep.txt"), QByteArray("new deep"));
    QCOMPARE(contentOf(rig.dest + "/keep.txt"), QByteArray("kept"));
    QVERIFY(QFileInfo(rig.dest + "/empty").isDir());
    QCOMPARE(offeredFolder(rig), rig.dest);
    // The destination stays selected after the tree is read again.
    QCOMPARE(rig.form->destinationFolder(), rig.destNative());
}

void TestInstall::hostileEntriesListedOnce()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Evil", "1", {}, {}, {}, "\\GAMES\\EVIL.ZIP")}));
    const QByteArray parent = QFile::encodeName(rig.destParent.path());
    QVERIFY(makeZip(rig.medium("GAMES/EVIL.ZIP"),
                    {{"../dotdot.txt", "x"},
                     {parent + "/absolute.txt", "x"},
                     {"C:/drive.txt", "x"},
                     {"..\\backslash.txt", "x"},
                     {"outlink", {}, ZipItem::Link, "../../outside"},
                     {"good.txt", "good"}}));

    rig.form->InstallbtnClick();

    // Nothing lands outside the destination; the rest is unpacked.
    QCOMPARE(treeOf(rig.destParent.path()), (QStringList{"d dest", "f dest/good.txt 4"}));
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Warning);
    for (const char *name : {"dotdot.txt", "absolute.txt", "drive.txt", "backslash.txt", "outlink"})
        QVERIFY2(box.text.contains(QLatin1String(name)), qPrintable(box.text));
    QVERIFY(box.text.contains("EVIL.ZIP"));
}

void TestInstall::damagedArchives_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent"); // also named in the message as removed
    QTest::newRow("truncated ZIP") << "corrupt.zip" << QStringList{"readme.txt"} << QStringList{"data/values.csv"};
    QTest::newRow("truncated RAR 5") << "rar5-truncated.rar" << QStringList{"test.bin", "test3.bin"}
                                     << QStringList{"test4.bin"};
    QTest::newRow("encrypted RAR 5") << "rar5-encrypted.rar" << QStringList{"a.txt"} << QStringList{"b.txt"};
    QTest::newRow("encrypted RAR 4 headers") << "rar4-encrypted-headers.rar" << QStringList{} << QStringList{};
}

void TestInstall::damagedArchives()
{
    QFETCH(QString, archive);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString onMedium = "DAMAGED." + QFileInfo(archive).suffix().toUpper();
    Rig rig;
    QVERIFY(start(rig, {Row("Damaged", "1", {}, {}, {}, "\\" + onMedium)}));
    QVERIFY(QFile::copy(fixture(archive), rig.medium(onMedium)));

    rig.form->InstallbtnClick();

    QVERIFY(!rig.installer->lastResult().ok());
    QVERIFY(!rig.progress().isVisible());
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QVERIFY2(box.text.contains(onMedium), qPrintable(box.text));
    for (const QString &file : present)
        QVERIFY2(QFileInfo(rig.dest + "/" + file).isFile(), qPrintable(file));
    for (const QString &file : absent) {
        QVERIFY2(!QFileInfo::exists(rig.dest + "/" + file), qPrintable(file));
        QVERIFY2(box.text.contains(file), qPrintable(box.text));
    }
    // No half-written file under any name.
    for (const QString &entry : treeOf(rig.dest))
        QVERIFY2(!QFileInfo(entry.section(QLatin1Char(' '), 1)).fileName().startsWith(QLatin1Char('.')),
                 qPrintable(entry));
}

// ---- the command around the unpacking ----

void TestInstall::lampNotGreen()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "5", {}, {}, {}, "\\GAMES\\RACER.ZIP", "GO.SH")}, 2 * TForm1::LampMegabyte));
    QVERIFY(QDir().mkpath(rig.medium("GAMES")));
    QVERIFY(QFile::copy(fixture("normal.zip"), rig.medium("GAMES/RACER.ZIP")));
    QVERIFY(writeBytes(rig.medium("GAMES/GO.SH"), "#!/bin/sh\n"));
    QVERIFY(!rig.form->lampIsGreen());
    ShowCounter progressShown, runShown;
    rig.progress().installEventFilter(&progressShown);
    rig.installer->runDialog().installEventFilter(&runShown);

    rig.form->InstallbtnClick();
    rig.form->Install1Click();

    QCOMPARE(progressShown.shown, 0);
    QCOMPARE(runShown.shown, 0);
    QCOMPARE(treeOf(rig.dest), QStringList{});
    QCOMPARE(rig.setup.doubles.programs.runs().size(), 0);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
}

void TestInstall::missingArchive()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Gone", "1", {}, {}, {}, "\\GAMES\\GONE.ZIP", "PATCH.EXE")}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "patch"));
    ShowCounter progressShown;
    rig.progress().installEventFilter(&progressShown);
    QString file, folder;
    bool folderOffered = true;
    auto cancelled = whenShown<TForm5>(
        [&](TForm5 *d) {
            file = d->filepanel()->text();
            folder = d->DirTree2()->selectedPath();
            folderOffered = d->OpenFolderbtn()->isVisible();
            QTest::mouseClick(d->Cancelbtn(), Qt::LeftButton);
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*cancelled);
    QCOMPARE(progressShown.shown, 0);
    // Nothing was installed, so there is no folder to show.
    QVERIFY(!folderOffered);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
    QCOMPARE(file, QStringLiteral("PATCH.EXE"));
    QCOMPARE(folder, rig.destNative()); // the run dialog opens on the install destination
    // Cancel: nothing copied, nothing started.
    QCOMPARE(treeOf(rig.dest), QStringList{});
    QCOMPARE(rig.setup.doubles.programs.runs().size(), 0);
    QCOMPARE(rig.form->destinationFolder(), rig.destNative());
}

void TestInstall::archiveBesideTheShell()
{
    // The medium's root is the file-system root, where the archive is not: it is found in the
    // shell's own folder, and the run file beside it.
    Rig rig;
    QVERIFY(start(rig, {Row("Local", "1", {}, {}, {}, "\\ZOLIXTEST\\LOCAL.ZIP", "GO.SH")}, 100 * TForm1::LampMegabyte,
                  "/"));
    QVERIFY(!QFileInfo::exists("/ZOLIXTEST/LOCAL.ZIP"));
    QVERIFY(makeZip(rig.medium("ZOLIXTEST/LOCAL.ZIP"), {{"local.txt", "here"}}));
    QVERIFY(writeBytes(rig.medium("ZOLIXTEST/GO.SH"), "#!/bin/sh\n"));
    auto offered = whenShown<TForm5>([](TForm5 *d) { QTest::mouseClick(d->Cancelbtn(), Qt::LeftButton); },
                                     ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*offered);
    QCOMPARE(contentOf(rig.dest + "/local.txt"), QByteArray("here"));
}

void TestInstall::decoyAboveAMediumWithoutStartFiles()
{
    // A medium copied into a folder, without AutoRun.inf or autorun.sh: an archive of the same
    // name in the folder above is no file of it, and is neither shown as there nor unpacked.
    Rig rig;
    const QString above = QDir(rig.setup.exeFolder() + "..").absolutePath();
    const QString folder = "ZOLIXDECOY" + QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString path = "\\" + folder + "\\X.ZIP";
    QVERIFY(start(rig, {Row("Decoy", "1", {}, {}, {}, path, "GO.SH")}, 100 * TForm1::LampMegabyte, "/"));
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{above + "/" + folder};
    QVERIFY(makeZip(above + "/" + folder + "/X.ZIP", {{"decoy.txt", "not from the medium"}}));
    QVERIFY(writeBytes(above + "/" + folder + "/GO.SH", "#!/bin/sh\n"));
    rig.form->ProgListClick();
    QCOMPARE(rig.form->findChild<QLabel *>("HDlbl")->text(), QStringLiteral("not on this medium"));

    rig.form->InstallbtnClick();

    QCOMPARE(treeOf(rig.dest), QStringList{});
    QCOMPARE(rig.setup.doubles.programs.runs().size(), 0);
    QVERIFY(rig.setup.dialogs.boxes().isEmpty());
    QVERIFY(!rig.progress().isVisible());
}

void TestInstall::runValueWithFolderAndOtherFolder()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "SETUP\\PATCH.EXE")}));
    QVERIFY(makeZip(rig.medium("GAMES/X.ZIP"), {{"x.txt", "x"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "right"));
    QVERIFY(writeBytes(rig.medium("GAMES/SETUP/PATCH.EXE"), "decoy"));
    const QString other = rig.dest + "/other";
    QVERIFY(writeBytes(other + "/PATCH.EXE", "old file of that name"));
    QString file, defaultFolder;
    auto chosen = whenShown<TForm5>(
        [&](TForm5 *d) {
            file = d->filepanel()->text();
            defaultFolder = d->DirTree2()->selectedPath();
            QVERIFY(d->DirTree2()->selectPath(other));
            QTest::mouseClick(d->OKbtn(), Qt::LeftButton);
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*chosen);
    QCOMPARE(file, QStringLiteral("PATCH.EXE"));
    QCOMPARE(defaultFolder, rig.destNative());
    QCOMPARE(contentOf(other + "/PATCH.EXE"), QByteArray("right"));
    QCOMPARE(QFileInfo(other + "/PATCH.EXE").lastModified(), QFileInfo(rig.medium("GAMES/PATCH.EXE")).lastModified());
    const auto &runs = rig.setup.doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().exe, QDir::toNativeSeparators(other + "/PATCH.EXE"));
    QCOMPARE(runs.first().workingDir, QDir::toNativeSeparators(other));
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
}

void TestInstall::copyFailure()
{
    // Permissions do not stop every user (root writes anywhere), a folder under a file does.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer")}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "patch"));
    QVERIFY(writeBytes(rig.dest + "/plain", "a file, not a folder"));
    const QString folder = QDir::toNativeSeparators(rig.dest + "/plain/sub/");

    rig.installer->copyAndStart(rig.medium("GAMES/PATCH.EXE"), folder);

    QCOMPARE(rig.setup.doubles.programs.runs().size(), 0);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QVERIFY2(box.text.contains("PATCH.EXE") && box.text.contains(folder), qPrintable(box.text));
}

void TestInstall::copyFailureWithFileThere()
{
    // A folder of the kernel's, which takes no new file from anyone (root included), stands for
    // a shared folder where another user's file of that name cannot be replaced: the user is
    // told, and that file is never started in place of the copy.
    const QString there = QStringLiteral("/proc/sys/kernel/hostname");
    if (!QFileInfo(there).isFile())
        QSKIP("needs /proc/sys/kernel");
    Rig rig;
    QVERIFY(start(rig, {Row("Racer")}));
    QVERIFY(writeBytes(rig.medium("GAMES/hostname"), randomBytes(70000, 4)));
    const QByteArray before = contentOf(there);

    rig.installer->copyAndStart(rig.medium("GAMES/hostname"), "/proc/sys/kernel/");

    QCOMPARE(contentOf(there), before);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QCOMPARE(box.text,
             QStringLiteral("The file hostname could not be copied into the folder /proc/sys/kernel/: %1. It "
                            "cannot be started there.")
                 .arg(zolix::systemCause(ENOENT)));
    QCOMPARE(rig.setup.doubles.programs.runs().size(), 0);
}

void TestInstall::runDialogAnswersOnlyAnEnterItSaw()
{
    // The release of an Enter pressed before the dialog came (on the list, in the progress
    // window) starts nothing; an Enter pressed and released in the dialog answers it.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "PATCH.EXE")}));
    QVERIFY(makeZip(rig.medium("GAMES/X.ZIP"), {{"x.txt", "x"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "patch"));
    bool stayedOpen = false;
    auto answered = whenShown<TForm5>(
        [&](TForm5 *d) {
            for (bool autoRepeat : {true, false}) {
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
                QApplication::sendEvent(d->DirTree2(), &up);
            }
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(d->DirTree2(), &repeated);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d->DirTree2(), &up);
            stayedOpen = d->isVisible() && rig.setup.doubles.programs.runs().isEmpty();
            QTest::keyClick(d->DirTree2(), Qt::Key_Return);
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*answered);
    QVERIFY(stayedOpen);
    const auto &runs = rig.setup.doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().exe, QDir::toNativeSeparators(rig.dest + "/PATCH.EXE"));
}

void TestInstall::runFileOntoItself_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the run file's own folder") << "same";
    QTest::newRow("the same folder through a link") << "folder link";
    QTest::newRow("a link to the run file at its name") << "file link";
}

void TestInstall::runFileOntoItself()
{
    // A USB medium or a copy of the medium on disk: the folder chosen may be the one that holds
    // the run file. The file is started where it is, never emptied by a copy onto itself.
    QFETCH(QString, how);
    Rig rig;
    QVERIFY(start(rig, {Row("Racer")}));
    const QByteArray program = randomBytes(70000, 5);
    const QString runFile = rig.medium("GAMES/PATCH.EXE");
    QVERIFY(writeBytes(runFile, program));
    QString folder = QFileInfo(runFile).absolutePath();
    if (how == "folder link") {
        folder = rig.destParent.filePath("usb");
        QVERIFY(QFile::link(QFileInfo(runFile).absolutePath(), folder));
    } else if (how == "file link") {
        folder = rig.dest;
        QVERIFY(QFile::link(runFile, rig.dest + "/PATCH.EXE"));
    }

    rig.installer->copyAndStart(runFile, QDir::toNativeSeparators(folder + "/"));

    QCOMPARE(contentOf(runFile), program);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
    const auto &runs = rig.setup.doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().exe, QDir::toNativeSeparators(folder + "/PATCH.EXE"));
    QCOMPARE(contentOf(QDir::fromNativeSeparators(runs.first().exe)), program);
}

void TestInstall::runDialogThroughAPlantedLink()
{
    // A link at the run file's name in the chosen folder leads out of it (one the user's folder
    // already held); the archive's own link stays inside, so the program is whole.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "PATCH.EXE")}));
    QVERIFY(makeZip(rig.medium("GAMES/X.ZIP"), {{"y", {}, ZipItem::Link, "."}, {"x.txt", "x"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "right"));
    const QString outside = rig.destParent.filePath("outside");
    QVERIFY(writeBytes(outside + "/program", "keep"));
    QVERIFY(QFile::link(outside + "/program", rig.dest + "/PATCH.EXE"));
    auto chosen = whenShown<TForm5>(
        [&](TForm5 *d) {
            QVERIFY(d->DirTree2()->selectPath(rig.dest));
            QTest::mouseClick(d->OKbtn(), Qt::LeftButton);
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*chosen);
    QCOMPARE(contentOf(outside + "/program"), QByteArray("keep"));
    QVERIFY(!QFileInfo(rig.dest + "/PATCH.EXE").isSymLink());
    QCOMPARE(contentOf(rig.dest + "/PATCH.EXE"), QByteArray("right"));
    const auto &runs = rig.setup.doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().exe, QDir::toNativeSeparators(rig.dest + "/PATCH.EXE"));
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
}

void TestInstall::refusedEntryNoRunDialog()
{
    // A link the archive tries to plant out of the folder is refused, so the program is not
    // whole: the summary names the entry and its cause, and nothing is offered to run.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "PATCH.EXE")}));
    QVERIFY(makeZip(
        rig.medium("GAMES/X.ZIP"),
        {{"y", {}, ZipItem::Link, "."}, {"SETUP.EXE", {}, ZipItem::Link, "y/../outside/setup"}, {"x.txt", "x"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "right"));
    const QString outside = rig.destParent.filePath("outside");
    QVERIFY(writeBytes(outside + "/setup", "keep too"));
    ShowCounter runShown;
    rig.installer->runDialog().installEventFilter(&runShown);

    rig.form->InstallbtnClick();

    QCOMPARE(contentOf(outside + "/setup"), QByteArray("keep too"));
    QVERIFY(!QFileInfo::exists(rig.dest + "/SETUP.EXE") && !QFileInfo(rig.dest + "/SETUP.EXE").isSymLink());
    QCOMPARE(contentOf(rig.dest + "/x.txt"), QByteArray("x"));
    QCOMPARE(runShown.shown, 0);
    QVERIFY(rig.setup.doubles.programs.runs().isEmpty());
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Warning);
    QVERIFY2(box.text.contains("SETUP.EXE: the link leads outside"), qPrintable(box.text));
    // y and x.txt were written.
    QVERIFY2(box.text.contains(QStringLiteral("Files written into the folder %1: 2.").arg(rig.destNative().chopped(1))),
             qPrintable(box.text));
    QVERIFY2(box.text.endsWith(QStringLiteral("Do you want to open the folder %1?").arg(rig.destNative().chopped(1))),
             qPrintable(box.text));
}

void TestInstall::runDialogOpensTheFolder()
{
    // Besides choosing where to run the program, the run dialog opens the folder the program
    // went into, and stays open.
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "PATCH.EXE")}));
    QVERIFY(makeZip(rig.medium("GAMES/X.ZIP"), {{"x.txt", "x"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "right"));
    bool openAfterwards = false;
    QString caption;
    auto offered = whenShown<TForm5>(
        [&](TForm5 *d) {
            caption = d->OpenFolderbtn()->text();
            QTest::mouseClick(d->OpenFolderbtn(), Qt::LeftButton);
            openAfterwards = d->isVisible();
            QTest::mouseClick(d->Cancelbtn(), Qt::LeftButton);
        },
        ShownTimeoutMs);

    rig.form->InstallbtnClick();

    QTRY_VERIFY(*offered);
    QVERIFY(openAfterwards);
    QVERIFY2(caption.remove('&') == QStringLiteral("Show Installed Files"), qPrintable(caption));
    QCOMPARE(rig.setup.doubles.browser.urls(), QList<QUrl>{QUrl::fromLocalFile(rig.dest)});
    QVERIFY(rig.setup.doubles.programs.runs().isEmpty());
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
}

void TestInstall::fullDiskSummary()
{
    // The disk fills while a large file is written: a limit on the size of the files this
    // process may write makes the write fail half-way, as a full disk does (without the limit's
    // signal, which would end the test).
    Rig rig;
    QVERIFY(start(rig, {Row("Racer", "1", {}, {}, {}, "\\GAMES\\X.ZIP", "PATCH.EXE")}));
    QVERIFY(makeZip(rig.medium("GAMES/X.ZIP"), {{"a.txt", "a"}, {"big.bin", BigA}, {"b.txt", "b"}}));
    QVERIFY(writeBytes(rig.medium("GAMES/PATCH.EXE"), "right"));
    ShowCounter runShown;
    rig.installer->runDialog().installEventFilter(&runShown);
    rig.setup.dialogs.setNextAnswer(QMessageBox::No);

    struct FileSizeLimit {
        rlimit old{};
        bool set = false;
        explicit FileSizeLimit(rlim_t bytes)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            if (getrlimit(RLIMIT_FSIZE, &old) == 0) {
                rlimit limit = old;
                limit.rlim_cur = bytes;
                set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            }
        }
        ~FileSizeLimit()
        {
            if (set)
                setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    };
    {
        const FileSizeLimit limit(BigA.size() / 2);
        QVERIFY(limit.set);
        rig.form->InstallbtnClick();
    }

    QCOMPARE(treeOf(rig.dest), (QStringList{"f a.txt 1", "f b.txt 1"}));
    QCOMPARE(runShown.shown, 0);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QVERIFY2(box.text.contains("These entries could not be written:\nbig.bin: "), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("Files written into the folder %1: 2.").arg(rig.destNative().chopped(1))),
             qPrintable(box.text));
    QVERIFY(rig.setup.doubles.browser.urls().isEmpty());
}

void TestInstall::refusalBoxNamesEachCause()
{
    // Refusals of other kinds are not said to lead outside the folder, and an entry the system
    // would not let us write is named with its cause while the rest is unpacked.
    Rig rig;
    QVERIFY(start(rig, {Row("Mixed", "1", {}, {}, {}, "\\GAMES\\MIXED.ZIP")}));
    QVERIFY(makeZip(rig.medium("GAMES/MIXED.ZIP"),
                    {{"sub/", {}, ZipItem::Dir},
                     {"d", {}, ZipItem::Link, "sub"},
                     {"d/inner.txt", "x"},
                     {"twice.txt", "1"},
                     {"twice.txt", "2"},
                     {"blocked/inner.txt", "x"},
                     {"good.txt", "good"}}));
    QVERIFY(writeBytes(rig.dest + "/blocked", "a file where a folder is needed"));

    rig.form->InstallbtnClick();

    QCOMPARE(contentOf(rig.dest + "/twice.txt"), QByteArray("1"));
    QCOMPARE(contentOf(rig.dest + "/good.txt"), QByteArray("good"));
    // One box for the refused entries and the one the system would not let us write.
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const QString refused = rig.setup.dialogs.boxes().at(0).text;
    QVERIFY2(!refused.contains("would have been written outside"), qPrintable(refused));
    QVERIFY2(refused.contains("d/inner.txt: the folder d in its path is a link"), qPrintable(refused));
    QVERIFY2(refused.contains("twice.txt: an earlier entry of the archive has the same name"), qPrintable(refused));
    const ScriptedDialogs::Box failed = rig.setup.dialogs.lastBox();
    QCOMPARE(failed.kind, platform::Dialogs::Kind::Error);
    QVERIFY2(
        failed.text.contains("These entries could not be written:\nblocked/inner.txt: blocked is a file, not a folder"),
        qPrintable(failed.text));
    QVERIFY2(!failed.text.contains("zolix-part"), qPrintable(failed.text));
}

void TestInstall::programKindWaits()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Setup", "1", {}, {}, {}, "\\TOOLS\\SETUP.SH")}));
    const QString marker = rig.destParent.filePath("ran.txt");
    // The script ends a moment after it starts, so a caller that did not wait would find no mark.
    QVERIFY(writeBytes(rig.medium("TOOLS/SETUP.SH"),
                       "#!/bin/sh\nsleep 0.3\necho ran > '" + QFile::encodeName(marker) + "'\n"));
    QVERIFY(
        QFile::setPermissions(rig.medium("TOOLS/SETUP.SH"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    rig.setup.doubles.programs.setMode(RecordingPrograms::Mode::RunReally);
    ShowCounter progressShown;
    rig.progress().installEventFilter(&progressShown);

    rig.form->InstallbtnClick();

    QCOMPARE(contentOf(marker), QByteArray("ran\n"));
    QCOMPARE(rig.setup.doubles.programs.lastExitCode(), 0);
    const auto &runs = rig.setup.doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(QDir::fromNativeSeparators(runs.first().exe), rig.medium("TOOLS/SETUP.SH"));
    QCOMPARE(runs.first().workingDir, QString());
    QCOMPARE(progressShown.shown, 0);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 0);
}

void TestInstall::programCannotStart()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Setup", "1", {}, {}, {}, "\\TOOLS\\SETUP.EXE", "PATCH.EXE")}));
    QVERIFY(writeBytes(rig.medium("TOOLS/SETUP.EXE"), "not a program"));
    QVERIFY(writeBytes(rig.medium("TOOLS/PATCH.EXE"), "patch"));
    rig.setup.doubles.programs.setFailure("Exec format error");
    auto runDialog = whenShown<TForm5>([](TForm5 *d) { d->reject(); }, ShownTimeoutMs);

    rig.form->InstallbtnClick();

    // The command ends at the error: no run dialog.
    QVERIFY(!*runDialog);
    QCOMPARE(rig.setup.doubles.programs.runs().size(), 1);
    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = rig.setup.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QVERIFY2(box.text.contains("Exec format error") && box.text.contains("SETUP.EXE"), qPrintable(box.text));
}

// ---- languages ----

void TestInstall::italianRunDialog_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::newRow("caption") << ""
                             << "Run program"
                             << "Esegui programma";
    QTest::newRow("Label1") << "Label1"
                            << "Select folder to run:"
                            << "Scegli cartella per lanciare:";
    QTest::newRow("Cancelbtn") << "Cancelbtn"
                               << "Cancel"
                               << "Annulla";
    QTest::newRow("OKbtn") << "OKbtn"
                           << "OK"
                           << "OK";
}

void TestInstall::italianRunDialog()
{
    QFETCH(QString, control);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    Rig rig;
    QVERIFY(start(rig, {Row("Racer")}));
    TForm5 &dialog = rig.installer->runDialog();
    const auto text = [&]() -> QString {
        if (control.isEmpty())
            return dialog.windowTitle();
        if (auto *label = dialog.findChild<QLabel *>(control))
            return label->text();
        auto *button = dialog.findChild<QPushButton *>(control);
        return button ? button->text() : QStringLiteral("<no %1>").arg(control);
    };
    dialog.filepanel()->setText("PATCH.EXE");
    QCOMPARE(text(), english);

    rig.form->TraduciItaliano();

    QCOMPARE(text(), italian);
    QCOMPARE(dialog.filepanel()->text(), QStringLiteral("PATCH.EXE"));
    // The progress dialog has no Italian.
    QCOMPARE(rig.progress().windowTitle(), QStringLiteral("Installing..."));
    QCOMPARE(rig.progress().STOPbtn()->text(), QStringLiteral("STOP!"));
}

void TestInstall::italianRunDialogTitleFits()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Racer")}));
    TForm5 &dialog = rig.installer->runDialog();
    QCOMPARE(dialog.size(), QSize(TForm5::BaseWidth, TForm5::BaseHeight));

    rig.form->TraduciItaliano();

    // The longer title widens the window rather than being cut in the title bar; the controls
    // follow the new width.
    const int wide = TForm5::widthForTitle(QStringLiteral("Esegui programma"));
    QVERIFY2(wide > TForm5::BaseWidth, qPrintable(QString::number(wide)));
    QCOMPARE(dialog.size(), QSize(wide, TForm5::BaseHeight));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.DirTree2()->width(), wide - 16);
    QCOMPARE(dialog.filepanel()->width(), wide - 16);
    for (const QPushButton *button : {dialog.OKbtn(), dialog.Cancelbtn(), dialog.OpenFolderbtn()})
        QVERIFY(dialog.rect().contains(button->geometry()));
    // OK and Cancel stay as far from the left and right edges as before.
    const int left = dialog.OKbtn()->geometry().left();
    const int right = wide - 1 - dialog.Cancelbtn()->geometry().right();
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
}

void TestInstall::italianMessage()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Setup", "1", {}, {}, {}, "\\TOOLS\\SETUP.EXE")}));
    QVERIFY(writeBytes(rig.medium("TOOLS/SETUP.EXE"), "not a program"));
    rig.setup.doubles.programs.setFailure("Exec format error");
    rig.form->TraduciItaliano();

    rig.form->InstallbtnClick();

    QCOMPARE(rig.setup.dialogs.boxes().size(), 1);
    QCOMPARE(rig.setup.dialogs.lastBox().text,
             QStringLiteral("Impossibile avviare il programma %1:\nExec format error")
                 .arg(QDir::toNativeSeparators(rig.medium("TOOLS/SETUP.EXE"))));
}

// In Italian the refusals of a zip-slip archive give their causes in Italian too: the
// extractor's texts are in the shell's translation.
void TestInstall::italianRefusalCauses()
{
    Rig rig;
    QVERIFY(start(rig, {Row("Evil", "1", {}, {}, {}, "\\GAMES\\EVIL.ZIP")}));
    QVERIFY(makeZip(rig.medium("GAMES/EVIL.ZIP"),
                    {{"../dotdot.txt", "x"}, {"good.txt", "good"}, {"outlink", {}, ZipItem::Link, "../../outside"}}));
    rig.form->TraduciItaliano();

    rig.form->InstallbtnClick();

    QCOMPARE(contentOf(rig.dest + "/good.txt"), QByteArray("good"));
    QVERIFY(!rig.setup.dialogs.boxes().isEmpty());
    const QString refused = rig.setup.dialogs.boxes().at(0).text;
    QVERIFY2(refused.contains(QStringLiteral("Queste voci di ")), qPrintable(refused));
    QVERIFY2(refused.contains(QStringLiteral("../dotdot.txt: rimanda a una cartella superiore (..)")),
             qPrintable(refused));
    QVERIFY2(!refused.contains(QStringLiteral("refers to a parent folder")), qPrintable(refused));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
