// Tests of the volume queries over QStorageInfo.
#include "platform/QtVolumes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using zolix::platform::QtVolumes;

class TestQtVolumes : public QObject
{
    Q_OBJECT

private slots:
    void freeBytesCannotBeAsked_data();
    void freeBytesCannotBeAsked();
    void freeBytesOfExistingFolder();
    void rootOfHoldsThePath();
    void rootOfMissingFolderIsItsParentsVolume();
    void unknownLabelIsEmpty();
    void writableFolder_data();
    void writableFolder();
    void readOnlyMountIsNotWritable();
};

namespace {

// Whether a file can really be made in folder: what isWritable must agree with, whoever runs
// the test (the owner of a mode 555 folder cannot write there; root can).
bool canCreateIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("zolix-probe")));
    const bool made = probe.open(QIODevice::WriteOnly);
    if (made) {
        probe.close();
        probe.remove();
    }
    return made;
}

} // namespace

void TestQtVolumes::freeBytesCannotBeAsked_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("zolix-no-such-folder/deeper"));
}

void TestQtVolumes::freeBytesCannotBeAsked()
{
    QFETCH(QString, path);
    QCOMPARE(QtVolumes().freeBytes(path), qint64(-1));
}

void TestQtVolumes::freeBytesOfExistingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Other programs (the other tests among them) write to the same disk meanwhile: the answer
    // must lie between what the system reports just before and just after, give or take what
    // they may write in that moment.
    const qint64 before = QStorageInfo(dir.path()).bytesAvailable();
    const qint64 free = QtVolumes().freeBytes(dir.path());
    const qint64 after = QStorageInfo(dir.path()).bytesAvailable();
    constexpr qint64 slack = qint64(64) << 20;
    QVERIFY2(free >= 0, qPrintable(QString::number(free)));
    QVERIFY2(free >= std::min(before, after) - slack && free <= std::max(before, after) + slack,
             qPrintable(QStringLiteral("%1 against %2 .. %3").arg(free).arg(before).arg(after)));
}

void TestQtVolumes::rootOfHoldsThePath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = QtVolumes().rootOf(dir.path());
    QVERIFY(!root.isEmpty());
    QVERIFY2(QDir(dir.path()).canonicalPath().startsWith(root), qPrintable(root));
    QCOMPARE(root, QStorageInfo(dir.path()).rootPath());
}

void TestQtVolumes::rootOfMissingFolderIsItsParentsVolume()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QtVolumes volumes;
    QCOMPARE(volumes.rootOf(dir.filePath(QStringLiteral("not/yet/made"))), volumes.rootOf(dir.path()));
    QCOMPARE(volumes.rootOf(QString()), QString());
}

void TestQtVolumes::unknownLabelIsEmpty()
{
    QtVolumes volumes;
    QCOMPARE(volumes.label(QString()), QString());
    QCOMPARE(volumes.label(QDir::temp().filePath(QStringLiteral("zolix-no-such-folder"))), QString());
}

void TestQtVolumes::writableFolder_data()
{
    QTest::addColumn<QString>("mode"); // what is done to a fresh folder
    QTest::newRow("own folder") << "plain";
    QTest::newRow("mode 555") << "555";
    QTest::newRow("mode 500") << "500";
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file, not a folder") << "file";
}

void TestQtVolumes::writableFolder()
{
    QFETCH(QString, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.filePath(QStringLiteral("dest"));
    QVERIFY(QDir().mkpath(folder));
    bool expected = true;
    if (mode == "555" || mode == "500") {
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
            | (mode == "555"
                   ? QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther
                   : QFileDevice::Permissions());
        QVERIFY(QFile::setPermissions(folder, readOnly));
        expected = canCreateIn(folder);
    } else if (mode == "missing") {
        folder = dir.filePath(QStringLiteral("not-made"));
        expected = false;
    } else if (mode == "file") {
        folder = dir.filePath(QStringLiteral("file"));
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        expected = false;
    }
    const bool writable = QtVolumes().isWritable(folder);
    // Let the temporary folder be removed again.
    QFile::setPermissions(dir.filePath(QStringLiteral("dest")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(writable, expected);
    QCOMPARE(QtVolumes().isWritable(QString()), false);
}

void TestQtVolumes::readOnlyMountIsNotWritable()
{
    // A read-only mount stops root too, so this holds whoever runs the test; the machine must
    // have one (containers usually mount /sys or /proc/sys read-only).
    QString folder;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isReadOnly() && QFileInfo(volume.rootPath()).isDir()) {
            folder = volume.rootPath();
            break;
        }
    }
    if (folder.isEmpty())
        QSKIP("no read-only mount on this machine");
    QVERIFY2(!canCreateIn(folder), qPrintable(folder));
    QVERIFY2(!QtVolumes().isWritable(folder), qPrintable(folder));
}

QTEST_MAIN(TestQtVolumes)
#include "tst_qtvolumes.moc"
