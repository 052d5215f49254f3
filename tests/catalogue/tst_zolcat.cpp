// zolcat build and dump, through the real program.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run {
    int code;
    QByteArray out, err;
};

Run zolcat(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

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
    void buildThenDump()
    {
        QTemporaryDir dir;
        QImage pic(64, 32, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(dir.filePath(QStringLiteral("racer.png"))));
        QVERIFY(pic.save(dir.filePath(QStringLiteral("tool.bmp"))));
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
        QCOMPARE(root.value("music").toBool(true), false);
        const QJsonArray games = root.value("tables").toObject().value("games").toArray();
        QCOMPARE(games.size(), 2); // the row without a name is not written
        const QJsonObject racer = games.at(0).toObject();
        QCOMPARE(racer.value("path").toString(), QStringLiteral("\\GAMES\\RACER.ZIP"));
        QCOMPARE(racer.value("notes").toString(), QStringLiteral("line 1\r\nline 2"));
        QCOMPARE(racer.value("run").toString(), QStringLiteral("RACER.EXE"));
        QCOMPARE(racer.value("picture_bytes").toInt(), 84054);
        QCOMPARE(games.at(1).toObject().value("name").toString(), QString::fromUtf8("Café"));
        QCOMPARE(games.at(1).toObject().value("picture_bytes").toInt(), 0);
        const QJsonArray utils = root.value("tables").toObject().value("utilities").toArray();
        QCOMPARE(utils.size(), 1);
        QCOMPARE(utils.at(0).toObject().value("picture_bytes").toInt(), 84054);
        QCOMPARE(root.value("tables").toObject().value("other").toArray().size(), 0);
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
        QCOMPARE(QString::fromUtf8(r.err).count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(zol));
    }

    void usageAndMissingFile()
    {
        QCOMPARE(zolcat({}).code, 2);
        QCOMPARE(zolcat({QStringLiteral("dump")}).code, 2);
        QCOMPARE(zolcat({QStringLiteral("frobnicate")}).code, 2);
        const Run r = zolcat({QStringLiteral("dump"), QStringLiteral("/nonexistent/cat.zol")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("cat.zol"));
    }
};

QTEST_GUILESS_MAIN(TestZolcat)
#include "tst_zolcat.moc"
