// KeyByte, the catalogue XOR, the scrambler and the secrets both programs must agree on.
#include "catalogue/CopiaFile.h"
#include "catalogue/EncryptIt.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/Secrets.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace zolix;
using zolix::test::writeFile;

namespace {
QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (auto &c : b)
        c = char(gen.bounded(256));
    return b;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void keyByte_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("key");
        QTest::newRow("single") << QByteArray("A") << 65;
        QTest::newRow("weighted") << QByteArray("AB") << (65 + 2 * 66) % 256;
        QTest::newRow("order matters") << QByteArray("BA") << (66 + 2 * 65) % 256;
        QTest::newRow("multiple of 256") << QByteArray("\x80\x40", 2) << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }

    void keyByte()
    {
        QFETCH(QByteArray, password);
        QFETCH(int, key);
        QCOMPARE(int(KeyByte(password)), key);
    }

    void xorBytesMatchesByteByByte_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        // Around the 64-byte blocks it works in, and from an odd start.
        for (int size : {0, 1, 63, 64, 65, 128, 1000})
            QTest::addRow("%d bytes", size) << size << 0;
        QTest::newRow("odd start") << 200 << 3;
    }

    void xorBytesMatchesByteByByte()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        const QByteArray original = randomBytes(size + offset);
        QByteArray data = original;
        xorBytes(data.data() + offset, size, 0xA7);
        for (int i = 0; i < data.size(); ++i) {
            const char expected = i < offset ? original.at(i) : char(original.at(i) ^ 0xA7);
            QVERIFY2(data.at(i) == expected, qPrintable(QStringLiteral("byte %1").arg(i)));
        }
    }

    void xorTwiceRestores_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("small") << 13;
        QTest::newRow("exact vector blocks") << 3 * 64;
        QTest::newRow("partial block") << 10240 + 7;
    }

    void xorTwiceRestores()
    {
        QFETCH(int, size);
        const QByteArray original = randomBytes(size);
        QByteArray once = original;
        xorBytes(once.data(), once.size(), KeyByte("AB"));
        QCOMPARE(once.size(), original.size());
        // Every byte changes, each by the same key, whatever its place in a block.
        for (qsizetype i = 0; i < once.size(); ++i)
            QCOMPARE(quint8(once.at(i) ^ original.at(i)), KeyByte("AB"));
        xorBytes(once.data(), once.size(), KeyByte("AB"));
        QCOMPARE(once, original);
    }

    void keyZeroLeavesBytes()
    {
        // 0x80 * 1 + 0x40 * 2 wraps round to a key of 0.
        QCOMPARE(KeyByte(QByteArray("\x80\x40", 2)), quint8(0));
        const QByteArray original = randomBytes(100);
        QByteArray bytes = original;
        xorBytes(bytes.data(), bytes.size(), KeyByte(QByteArray("\x80\x40", 2)));
        QCOMPARE(bytes, original);
    }

    void scramblerRoundTrips()
    {
        const QByteArray text = randomBytes(64);
        for (quint16 seed : {quint16(0), quint16(1), quint16(0xBEEF)}) {
            const QByteArray s = EncryptIt::Encrypt(text, seed);
            QCOMPARE(s.size(), text.size());
            QVERIFY(s != text);
            QCOMPARE(EncryptIt::Decrypt(s, seed), text);
        }
    }

    void secretsAgree()
    {
        const QByteArray sig = secrets::editorSignature();
        QCOMPARE(sig.size(), 6);
        QVERIFY(sig.mid(4, 2) != "de" && sig.mid(4, 2) != "10");
        QCOMPARE(secrets::shellSignatureBytes(), sig.left(4));
        QCOMPARE(secrets::shellMarkers(), QByteArray("GUO"));
        QCOMPARE(secrets::editorPassword().size(), 13);
        QCOMPARE(secrets::shellPassword(), secrets::editorPassword());
        const QString temp = secrets::tempCopyName();
        QCOMPARE(temp.size(), 9);
        QVERIFY(temp.startsWith(QLatin1Char('.')));
    }

    // The plain password and signature must not stand in any shipped program.
    void secretsAreNotInTheBinaries()
    {
        const QDir bin(QStringLiteral(ZOLIX_BIN_DIR));
        const QStringList programs = bin.entryList(QDir::Files | QDir::Executable);
        if (programs.isEmpty())
            QSKIP("no program built yet");
        for (const QString &name : programs) {
            const QByteArray bytes = readFile(bin.filePath(name));
            QVERIFY2(!bytes.contains(secrets::editorPassword()), qPrintable(name));
            QVERIFY2(!bytes.contains(secrets::editorSignature()), qPrintable(name));
            QVERIFY2(!bytes.contains(secrets::tempCopyName().toLatin1()), qPrintable(name));
        }
    }

    // The source is 2 × 61440 + 5 bytes and the destination already holds other content, so the
    // copy must replace it completely. The source's modification time is set two days back, so a
    // copy stamped with the current time would fail the date check.
    void copiaFileKeepsDateAndReportsFailure()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src.bin"));
        const QByteArray bytes = randomBytes(61440 * 2 + 5);
        QVERIFY(writeFile(src, bytes));
        const QDateTime old = QDateTime::currentDateTime().addDays(-2);
        {
            QFile f(src);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const QString dst = dir.filePath(QStringLiteral("dst.bin"));
        QVERIFY(writeFile(dst, "older and longer content that must go away"));
        QVERIFY(CopiaFile(src, dst));
        QCOMPARE(readFile(dst), bytes);
        // The times are compared in whole seconds, because the file system may store a different
        // sub-second precision than QDateTime.
        QCOMPARE(QFileInfo(dst).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
        // A failure says why, for the sentence that tells the user which file was not copied.
        const Status missing = CopiaFile(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("x")));
        // A missing source reports NotFound with the system text for ENOENT, and the destination
        // must not be created.
        QCOMPARE(missing.kind(), ErrorKind::NotFound);
        QCOMPARE(missing.message(), systemCause(ENOENT));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x"))));
        // A destination under a regular file cannot be created, even as root.
        const Status underFile = CopiaFile(src, src + QStringLiteral("/sub/x"));
        // A path below the regular file src fails with ENOTDIR, and the failure is reported as
        // WriteFailed rather than as a read failure.
        QCOMPARE(underFile.kind(), ErrorKind::WriteFailed);
        QCOMPARE(underFile.message(), systemCause(ENOTDIR));
    }

    // These are five ways to name one file twice: the identical path, a path through a symbolic
    // link to its folder, a path with . and .. parts, a symbolic link to the file, and a hard
    // link.
    void copiaFileOntoItself_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the same path") << QStringLiteral("same");
        QTest::newRow("a path through a second folder name") << QStringLiteral("folder link");
        QTest::newRow("a path with dots") << QStringLiteral("dots");
        QTest::newRow("a link to the file") << QStringLiteral("link");
        QTest::newRow("a second name of the file") << QStringLiteral("hard link");
    }

    void copiaFileOntoItself()
    {
        // Opening the destination for writing used to empty the source when both were one file.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("medium"))));
        const QString src = dir.filePath(QStringLiteral("medium/RUN.EXE"));
        const QByteArray bytes = randomBytes(61440 + 9);
        QVERIFY(writeFile(src, bytes));
        QFETCH(QString, how);
        QString dst = src;
        if (how == QLatin1String("folder link")) {
            // QFile::link makes a symbolic link, so usb/RUN.EXE reaches medium/RUN.EXE through the
            // linked folder.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("medium")), dir.filePath(QStringLiteral("usb"))));
            dst = dir.filePath(QStringLiteral("usb/RUN.EXE"));
        } else if (how == QLatin1String("dots")) {
            dst = dir.filePath(QStringLiteral("medium/./../medium/RUN.EXE"));
        } else if (how == QLatin1String("link")) {
            dst = dir.filePath(QStringLiteral("RUN.EXE"));
            QVERIFY(QFile::link(src, dst));
        } else if (how == QLatin1String("hard link")) {
            dst = dir.filePath(QStringLiteral("RUN2.EXE"));
            // The POSIX link() call gives the same file a second directory entry, and it returns 0
            // on success.
            QCOMPARE(::link(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()), 0);
        }
        // Each row must first be recognised by sameFile as one file. Only then does the check that
        // the copy keeps the source's bytes mean anything.
        QVERIFY(sameFile(src, dst));
        QVERIFY(CopiaFile(src, dst));
        QCOMPARE(readFile(src), bytes);
        QCOMPARE(readFile(dst), bytes);
        // Hidden files are listed too, so a leftover temporary copy would show up. In the link and
        // hard-link rows the second name lives outside medium, so only RUN.EXE is expected.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("medium"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("RUN.EXE")});
    }

    // The destination is a symbolic link to a third file. CopiaFile must put a regular file with
    // the new bytes in place of the link itself, and the file the link pointed at stays unchanged.
    void copiaFileReplacesALinkWithoutWritingThroughIt()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src.bin"));
        QVERIFY(writeFile(src, "new program"));
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        QVERIFY(writeFile(outside, "keep"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dest"))));
        const QString dst = dir.filePath(QStringLiteral("dest/RUN.EXE"));
        QVERIFY(QFile::link(outside, dst));
        // The link's target differs from the source, so this is an ordinary copy and not the
        // copy-onto-itself case.
        QVERIFY(!sameFile(src, dst));
        QVERIFY(CopiaFile(src, dst));
        QCOMPARE(readFile(outside), QByteArray("keep"));
        QVERIFY(!QFileInfo(dst).isSymLink());
        QCOMPARE(readFile(dst), QByteArray("new program"));
    }

    void copiaFileThatFailsLeavesTheFormerFile()
    {
        // A source whose reading fails part-way: the destination keeps its former bytes and no
        // part of the copy stays beside it.
        const QString failing = QStringLiteral("/proc/self/mem");
        // /proc/self/mem can be opened, but reading it from offset 0 fails with EIO because that
        // address is not mapped in the process.
        if (!QFileInfo::exists(failing))
            QSKIP("needs /proc");
        QTemporaryDir dir;
        const QString dst = dir.filePath(QStringLiteral("RUN.EXE"));
        QVERIFY(writeFile(dst, "former"));
        const Status copied = CopiaFile(failing, dst);
        // The failure is attributed to reading, and its message is the system text for EIO.
        QCOMPARE(copied.kind(), ErrorKind::ReadFailed);
        QCOMPARE(copied.message(), systemCause(EIO));
        QCOMPARE(readFile(dst), QByteArray("former"));
        // Only RUN.EXE remains, hidden files included, so whatever temporary file the copy had
        // begun was removed after the failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RUN.EXE")});
    }

    // Temporary files named .NAME.zolix-copy-PID-N are tied to process PID. CopiaFile deletes
    // those in the destination folder whose process has ended, whatever NAME and N are, and keeps
    // the rest.
    void copiaFileSweepsWhatAKilledCopyLeft()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src.bin"));
        QVERIFY(writeFile(src, "program"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dest"))));
        // The process id of a process that ended: a child that has been waited for.
        const pid_t gone = fork();
        // fork returns 0 in the child, which leaves at once through _exit, so it runs no test code
        // and no exit handlers.
        if (gone == 0)
            _exit(0);
        QVERIFY(gone > 0);
        int status = 0;
        // After waitpid the child is reaped, so its id no longer names a running process.
        QCOMPARE(waitpid(gone, &status, 0), gone);
        const QString dest = dir.filePath(QStringLiteral("dest/"));
        // Two different names and trailing numbers are used, 0 and 3, so the sweep is not tied to
        // the file being copied.
        const QStringList leftovers{QStringLiteral(".RUN.EXE.zolix-copy-%1-0").arg(gone),
                                    QStringLiteral(".OTHER.DAT.zolix-copy-%1-3").arg(gone)};
        // A copy still at work (this process's parent), and files that only look alike, stay.
        const QStringList kept{QStringLiteral(".RUN.EXE.zolix-copy-%1-0").arg(getppid()),
                               QStringLiteral(".notes.zolix-copy-draft"),
                               QStringLiteral("RUN.zolix-copy-%1-0").arg(gone)};
        // Of the kept names, the first belongs to getppid(), the still-running parent of the test.
        // The second lacks the PID-number tail, and the third lacks the leading dot.
        for (const QString &name : leftovers + kept)
            QVERIFY(writeFile(dest + name, QByteArray(80000, 'p')));
        QVERIFY(CopiaFile(src, dest + QStringLiteral("RUN.EXE")));
        QStringList expected = kept;
        expected << QStringLiteral("RUN.EXE");
        expected.sort();
        // entryList with only filters does not sort, so both lists are sorted before comparing.
        QStringList found = QDir(dest).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QCOMPARE(found, expected);
    }

    void copiaFileAcrossFileSystems()
    {
        // Between file systems the kernel's own copy is refused and the buffered copy takes over.
        if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
            QSKIP("no second file system at hand");
        // The source lives under /dev/shm, an in-memory file system, while the destination is in
        // the default temporary location. The 3 × 61440 + 11 bytes must still arrive whole.
        QTemporaryDir from(QStringLiteral("/dev/shm/zolix-copy-XXXXXX"));
        QTemporaryDir to;
        // If /dev/shm cannot be written, the folder is not created, and the test stops here rather
        // than copying from nowhere.
        QVERIFY(from.isValid() && to.isValid());
        const QString src = from.filePath(QStringLiteral("src.bin"));
        const QByteArray bytes = randomBytes(61440 * 3 + 11);
        QVERIFY(writeFile(src, bytes));
        const QString dst = to.filePath(QStringLiteral("dst.bin"));
        QVERIFY(CopiaFile(src, dst));
        QCOMPARE(readFile(dst), bytes);
    }

    void copiaFileKeepsAProgramRunnable()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no execute permission");
#endif
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("RACER.EXE"));
        QVERIFY(writeFile(program, "#!/bin/sh\n"));
        // The owner and others get read and execute, the group gets nothing, and nobody can write.
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const QString copy = dir.filePath(QStringLiteral("copy.exe"));
        QVERIFY(CopiaFile(program, copy));
        const QFileDevice::Permissions p = QFile::permissions(copy);
        // Execute bits are carried over class by class. The owner and others keep them, and the
        // group, which lacked one, gets none.
        QVERIFY(p.testFlags(QFile::ExeOwner | QFile::ExeOther));
        QVERIFY(!p.testFlag(QFile::ExeGroup));
        // Still writable, though the source was not.
        QVERIFY(p.testFlag(QFile::WriteOwner));

        // A plain file stays plain.
        const QString plain = dir.filePath(QStringLiteral("notes.txt"));
        // A file written without execute bits gives a copy with none for any class.
        QVERIFY(writeFile(plain, "text"));
        QVERIFY(CopiaFile(plain, dir.filePath(QStringLiteral("notes2.txt"))));
        QVERIFY(!(QFile::permissions(dir.filePath(QStringLiteral("notes2.txt")))
                  & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, which is all that file and byte tests
// need.
QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
