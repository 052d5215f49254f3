// Tests of the volume queries over QStorageInfo.
#include "QtVolumes.h"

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
};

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

QTEST_MAIN(TestQtVolumes)
#include "tst_qtvolumes.moc"
