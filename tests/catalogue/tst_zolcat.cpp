// zolcat build and dump, through the real program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "catalogue/FileCrypt.h"
#include "catalogue/Secrets.h"

namespace {
// Outcome of one zolcat run. code holds the exit code, or -1 when the process did not exit
// normally (a crash, or still running at the timeout), so a crash is never read as exit 0 or 1.
struct Run {
    int code;
    QByteArray out, err;
};

Run zolcat(const QStringList &args)
{
    QProcess p;
    // ZOLIX_BIN_DIR must expand to a string literal, because it is joined to "/zolcat" by literal
    // concatenation at compile time.
    p.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Writes text to path, truncating any earlier content; it serves both the JSON sources and the
// hand-made catalogue file.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class TestZolcat : public QObject
{
    Q_OBJECT

private slots:
    // Round trip: build a catalogue from JSON, dump it back as JSON, and check that each field
    // survives, including CRLF inside notes, backslashes in paths and a non-ASCII name.
    void buildThenDump()
    {
        QTemporaryDir dir;
        QImage pic(64, 32, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(dir.filePath(QStringLiteral("racer.png"))));
        QVERIFY(pic.save(dir.filePath(QStringLiteral("tool.bmp"))));
        // The second games row has a path but no name, and the third has a name and nothing else;
        // the checks below show which rows are kept and how an entry without a picture dumps.
        writeText(dir.filePath(QStringLiteral("src.json")), R"({"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12", "category": "Car Racing",
                       "notes": "line 1\r\nline 2", "run": "RACER.EXE", "picture": "racer.png"},
                      {"path": "\\SKIPPED.ZIP"}, {"name": "Caf\u00e9"}],
            "utilities": [{"name": "Tool", "picture": "tool.bmp"}], "other": []}})");
        const QString zol = dir.filePath(QStringLiteral("out.zol"));
        Run r = zolcat({QStringLiteral("build"), dir.filePath(QStringLiteral("src.json")), zol});
        QVERIFY2(r.code == 0, r.err.constData());
        r = zolcat({QStringLiteral("dump"), zol});
        QVERIFY2(r.code == 0, r.err.constData());
        const QJsonObject root = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(root.value("layout").toString(), QStringLiteral("current"));
        // With true as the default, a missing "music" key fails this check instead of passing as
        // false.
        QCOMPARE(root.value("music").toBool(true), false);
        const QJsonArray games = root.value("tables").toObject().value("games").toArray();
        QCOMPARE(games.size(), 2); // the row without a name is not written
        const QJsonObject racer = games.at(0).toObject();
        QCOMPARE(racer.value("path").toString(), QStringLiteral("\\GAMES\\RACER.ZIP"));
        QCOMPARE(racer.value("notes").toString(), QStringLiteral("line 1\r\nline 2"));
        QCOMPARE(racer.value("run").toString(), QStringLiteral("RACER.EXE"));
        // The PNG and the BMP of the same 64x32 image give the same stored byte count (see the
        // utilities check), so the stored size does not depend on the source file's format.
        QCOMPARE(racer.value("picture_bytes").toInt(), 84054);
        QCOMPARE(games.at(1).toObject().value("name").toString(), QString::fromUtf8("Café"));
        // The "Café" row, built without a picture, dumps with zero picture bytes.
        QCOMPARE(games.at(1).toObject().value("picture_bytes").toInt(), 0);
        const QJsonArray utils = root.value("tables").toObject().value("utilities").toArray();
        QCOMPARE(utils.size(), 1);
        QCOMPARE(utils.at(0).toObject().value("picture_bytes").toInt(), 84054);
        QCOMPARE(root.value("tables").toObject().value("other").toArray().size(), 0);
    }

    void readErrorIsNamed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("where"); // 0 a row boundary, 1 mid-row
        for (const char *command : {"list", "dump"}) {
            QTest::addRow("%s, at a row boundary", command) << QString::fromLatin1(command) << 0;
            QTest::addRow("%s, mid-row", command) << QString::fromLatin1(command) << 1;
        }
    }

    void readErrorIsNamed()
    {
        // Reads of the catalogue fail after two of its three rows: a shorter catalogue must never
        // come out as a whole one.
        QFETCH(QString, command);
        QFETCH(int, where);
        QTemporaryDir dir;
        // The full size of the two-row catalogue, taken as the offset where the third row starts
        // in the three-row file.
        qint64 boundary = 0;
        QString zol;
        // The two-row file is built first so that boundary is known. zol is left naming the
        // three-row file, which is the one read under the shim.
        for (int rows = 2; rows <= 3; ++rows) {
            QByteArray json = "{\"music\": true, \"tables\": {\"games\": [";
            for (int i = 0; i < rows; ++i)
                json += (i ? "," : "") + QByteArray("{\"name\": \"Row ") + QByteArray::number(i) + "\"}";
            json += "]}}";
            const QString source = dir.filePath(QStringLiteral("rows%1.json").arg(rows));
            writeText(source, json);
            zol = dir.filePath(QStringLiteral("rows%1.zol").arg(rows));
            const Run built = zolcat({QStringLiteral("build"), source, zol});
            QVERIFY2(built.code == 0, built.err.constData());
            if (rows == 2)
                boundary = QFileInfo(zol).size();
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZOLIX_FAILREAD_LIB));
        env.insert(QStringLiteral("ZOLIX_FAIL_READ_PATH"), QFileInfo(zol).canonicalFilePath());
        // For where 0 the read fails exactly at boundary; for where 1 it fails at boundary + 5,
        // inside the third row.
        env.insert(QStringLiteral("ZOLIX_FAIL_READ_AT"), QString::number(boundary + (where == 0 ? 0 : 5)));
        // A sanitized build wants its runtime first; the shim is loaded before it.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), {command, zol});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains("read error at byte") && err.contains("Input/output error"), err.constData());
        // Empty stdout means that neither list nor dump printed the rows it had read before the
        // failure.
        QVERIFY2(p.readAllStandardOutput().isEmpty(), err.constData());

        // Without the shim the same file reads whole.
        const Run whole = zolcat({command, zol});
        QVERIFY2(whole.code == 0, whole.err.constData());
        // The shim-free run shows that the failure came from the injected read error and not from
        // a bad file.
        QVERIFY(whole.out.contains("Row 2"));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("not json") << QByteArray("{oops") << QStringLiteral("src.json");
        QTest::newRow("field type") << QByteArray(R"({"tables": {"games": [{"name": 5}]}})") << QStringLiteral("name");
        QTest::newRow("missing picture") << QByteArray(R"({"tables": {"games": [{"name": "a", "picture": "no.png"}]}})")
                                         << QStringLiteral("no.png");
        QTest::newRow("unknown table") << QByteArray(R"({"tables": {"toys": []}})") << QStringLiteral("toys");
        QTest::newRow("terminator letter")
            << QByteArray(R"({"tables": {"other": [{"name": "CAF\u00c8"}]}})") << QString::fromUtf8("È");
    }

    // Every bad source must give exit 1, a single newline-terminated line on stderr naming the
    // faulty item, and no output file.
    void badInput()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, mentions);
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("src.json")), json);
        const QString zol = dir.filePath(QStringLiteral("out.zol"));
        const Run r = zolcat({QStringLiteral("build"), dir.filePath(QStringLiteral("src.json")), zol});
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(mentions), r.err.constData());
        // Counting newlines catches both a missing message and extra lines, such as a second error
        // after the first.
        QCOMPARE(QString::fromUtf8(r.err).count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(zol));
    }

    void dumpRefusesAPictureThatClaimsTooMuch()
    {
        // 200 rows whose 64-byte pictures each claim 5700x5700: refused at once as damaged,
        // naming the first such row, without decoding any of them.
        QByteArray bmp(54 + 10, '\0');
        // A 64-byte BMP: 54 bytes of standard file and info headers plus 10 pixel bytes. The
        // header claims 5700x5700 at 24 bits per pixel, which is 5700 x 3 = 17100 bytes per row
        // times 5700 rows, about 97 MB.
        bmp[0] = 'B';
        bmp[1] = 'M';
        qToLittleEndian<qint32>(qint32(bmp.size()), bmp.data() + 2);
        qToLittleEndian<qint32>(54, bmp.data() + 10);
        qToLittleEndian<qint32>(40, bmp.data() + 14);
        qToLittleEndian<qint32>(5700, bmp.data() + 18);
        qToLittleEndian<qint32>(5700, bmp.data() + 22);
        qToLittleEndian<quint16>(1, bmp.data() + 26);
        qToLittleEndian<quint16>(24, bmp.data() + 28);
        const char T = char(200);
        // The picture's length as a little-endian 32-bit value; each row carries it just ahead of
        // its picture bytes.
        QByteArray size(4, '\0');
        qToLittleEndian<qint32>(qint32(bmp.size()), size.data());
        // The catalogue is assembled byte by byte: one leading record, then 200 rows that each
        // carry the size field and the oversized picture.
        QByteArray plain = zolix::secrets::editorSignature() + "Y" + "uFine" + T + T + T + T + T + T
            + QByteArray(4, '\0') + T;
        for (int i = 0; i < 200; ++i)
            plain += QByteArray("gHuge") + T + T + T + T + T + T + size + T + bmp;
        // Each byte is XORed with one key byte derived from the editor password. XOR with the same
        // byte undoes itself, so zolcat's reader gets the plain bytes back.
        const quint8 key = zolix::KeyByte(zolix::secrets::editorPassword());
        for (char &c : plain)
            c = char(quint8(c) ^ key);
        QTemporaryDir dir;
        const QString zol = dir.filePath(QStringLiteral("huge.zol"));
        writeText(zol, plain);
        const Run r = zolcat({QStringLiteral("dump"), zol});
        QCOMPARE(r.code, 1);
        // Expecting "row 1" checks that the first offending row is the one named, not a later one.
        QVERIFY2(r.err.contains("huge.zol") && r.err.contains("row 1 of the Games table")
                     && r.err.contains("5700x5700"),
                 r.err.constData());
    }

    void usageAndMissingFile()
    {
        // Usage errors (no command, a command without its file, an unknown command) exit 2, which
        // keeps them apart from the 1 of a command that fails.
        QCOMPARE(zolcat({}).code, 2);
        QCOMPARE(zolcat({QStringLiteral("dump")}).code, 2);
        QCOMPARE(zolcat({QStringLiteral("frobnicate")}).code, 2);
        const Run r = zolcat({QStringLiteral("dump"), QStringLiteral("/nonexistent/cat.zol")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("cat.zol"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, since QImage and QProcess work without a GUI.
QTEST_GUILESS_MAIN(TestZolcat)
#include "tst_zolcat.moc"
