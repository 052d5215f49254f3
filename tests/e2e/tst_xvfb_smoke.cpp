// Both programs in a real X server (Xvfb): each starts, shows its main window on the server's
// screen, saves a picture of it and closes cleanly. The pictures stay in the build tree.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const QString BinDir = QStringLiteral(ZOLIX_BIN_DIR);
const QString ScreensDir = QStringLiteral(ZOLIX_XVFB_SCREENS);

int runZolcat(const QStringList &args, QByteArray *err)
{
    QProcess p;
    p.start(BinDir + QStringLiteral("/zolcat"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The X server's screen as Xvfb keeps it in its frame-buffer file: an XWD image whose header
// fields are big-endian, followed by the colour map and the pixels. Null while unreadable.
QImage screenOf(const QString &frameBuffer)
{
    QFile file(frameBuffer);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(100);
    if (head.size() < 100)
        return {};
    const auto field = [&head](int i) { return qFromBigEndian<quint32>(head.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                  bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32 || width == 0 || height == 0 || bytesPerLine < width * 4)
        return {};
    if (!file.seek(qint64(headerSize) + qint64(colours) * 12)) // 12 bytes per colour-map entry
        return {};
    const QByteArray pixels = file.read(qint64(bytesPerLine) * height);
    if (pixels.size() < qint64(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char *row = pixels.constData() + qsizetype(y) * bytesPerLine;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const quint32 v = byteOrder == 0 ? qFromLittleEndian<quint32>(row + 4 * x)
                                             : qFromBigEndian<quint32>(row + 4 * x);
            out[x] = 0xff000000u | (v & 0xffffffu);
        }
    }
    return image;
}

// Pixels that are not the black of the empty screen.
qsizetype litPixels(const QImage &screen)
{
    qsizetype lit = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            lit += (row[x] & 0xffffffu) != 0;
    }
    return lit;
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> seen;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2)
            seen.insert(rgb.pixel(x, y));
    return int(seen.size());
}

} // namespace

class TestXvfbSmoke : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void programShowsItsWindow_data();
    void programShowsItsWindow();

private:
    QTemporaryDir m_work;
    QProcess m_server;
    QString m_display;
    QString m_frameBuffer;
    QString m_catalogue;
    QString m_medium;
};

void TestXvfbSmoke::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed (Debian package xvfb): the real-window smoke test is skipped");
    QVERIFY(m_work.isValid());
    QVERIFY(QDir().mkpath(ScreensDir));
    qInfo("screenshots go to %s", qPrintable(ScreensDir));

    // A catalogue for the editor and a medium for the shell, made by zolcat.
    QImage picture(120, 84, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 40));
    QVERIFY(picture.save(m_work.filePath(QStringLiteral("racer.png"))));
    QFile json(m_work.filePath(QStringLiteral("cd.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(R"({"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12", "category": "Car Racing",
                       "notes": "Fast laps\r\nNight tracks", "run": "RACER.EXE", "picture": "racer.png"},
                      {"name": "Chess", "path": "\\GAMES\\CHESS.ZIP", "size": "2", "category": "Puzzle"}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "1", "category": "Disk Utility"}],
            "other": []}})");
    json.close();
    m_catalogue = m_work.filePath(QStringLiteral("RACERS.zol"));
    QByteArray err;
    QVERIFY2(runZolcat({QStringLiteral("build"), json.fileName(), m_catalogue}, &err) == 0, err.constData());
    m_medium = m_work.filePath(QStringLiteral("CD"));
    QVERIFY(QDir().mkpath(m_medium));
    QVERIFY2(runZolcat({QStringLiteral("mkcd"), QStringLiteral("--catalogue"), m_catalogue, QStringLiteral("--dest"),
                        m_medium},
                       &err)
                 == 0,
             err.constData());

    // The server picks a free display and writes its number once it accepts clients; it keeps
    // its screen in a file, so the test sees what the server shows. The root window is black.
    const QString fbDir = m_work.filePath(QStringLiteral("fb"));
    QVERIFY(QDir().mkpath(fbDir));
    m_frameBuffer = fbDir + QStringLiteral("/Xvfb_screen0");
    m_server.setStandardErrorFile(m_work.filePath(QStringLiteral("xvfb.log")));
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-fbdir"), fbDir, QStringLiteral("-br")});
    QVERIFY2(m_server.waitForStarted(10000), qPrintable(m_server.errorString()));
    QByteArray number;
    while (!number.contains('\n') && m_server.state() == QProcess::Running && m_server.waitForReadyRead(20000))
        number += m_server.readAllStandardOutput();
    if (!number.contains('\n')) {
        QFile log(m_work.filePath(QStringLiteral("xvfb.log")));
        const QByteArray said = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        QFAIL(qPrintable(QStringLiteral("Xvfb gave no display number: ") + QString::fromLocal8Bit(said)));
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    qInfo("Xvfb runs on display %s", qPrintable(m_display));
    QVERIFY(!screenOf(m_frameBuffer).isNull());
}

void TestXvfbSmoke::cleanupTestCase()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

void TestXvfbSmoke::programShowsItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("screenshotVariable");
    QTest::newRow("ZOLIXMaker") << "ZOLIXMaker"
                                << "ZOLIXMAKER_SCREENSHOT";
    QTest::newRow("ZOLIXShell") << "ZOLIXShell"
                                << "ZOLIXSHELL_SCREENSHOT";
}

void TestXvfbSmoke::programShowsItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, screenshotVariable);
    const QString screenshot = ScreensDir + QLatin1Char('/') + program + QStringLiteral(".png");
    const QString serverShot = ScreensDir + QLatin1Char('/') + program + QStringLiteral("-xserver.png");
    QFile::remove(screenshot);
    QFile::remove(serverShot);
    QTemporaryDir temp, runtime, config;
    QVERIFY(temp.isValid() && runtime.isValid() && config.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.remove(QStringLiteral("TEMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The user's own settings (a remembered window place, a recent folder) stay out of it.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(screenshotVariable, screenshot);

    // The editor opens the catalogue, the shell runs from the medium the catalogue was put on.
    QProcess p;
    p.setProcessEnvironment(env);
    if (program == QLatin1String("ZOLIXMaker")) {
        p.setWorkingDirectory(m_work.path());
        p.start(BinDir + QStringLiteral("/ZOLIXMaker"), {m_catalogue});
    } else {
        // As the medium starts it: the launcher runs the shell of the medium's runtime (its own
        // Qt and xcb plugin) or, where the build made none, the shell beside it.
        p.setWorkingDirectory(m_medium);
        p.start(m_medium + QStringLiteral("/ZOLIX"), {});
    }
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));

    // While it runs, watch the server's screen for the window.
    QImage seen;
    qsizetype mostLit = 0;
    QElapsedTimer clock;
    clock.start();
    while (!p.waitForFinished(20) && clock.elapsed() < 60000) {
        const QImage screen = screenOf(m_frameBuffer);
        const qsizetype lit = litPixels(screen);
        if (lit > mostLit) {
            mostLit = lit;
            seen = screen;
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        QFAIL("the program did not close after its screenshot");
    }
    const QByteArray errors = p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, errors.constData());

    const QImage image(screenshot);
    QVERIFY2(!image.isNull(), qPrintable(screenshot));
    qInfo("%s: %s (%dx%d)", qPrintable(program), qPrintable(screenshot), image.width(), image.height());
    QVERIFY2(image.width() >= 400 && image.width() <= 1024 && image.height() >= 250 && image.height() <= 768,
             qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
    QVERIFY2(distinctColours(image) >= 16, qPrintable(QString::number(distinctColours(image))));

    // The window was on the server's screen, about as large as the picture the program took.
    QVERIFY2(!seen.isNull(), "the X server's screen never showed the window");
    QVERIFY(seen.save(serverShot));
    QVERIFY2(mostLit >= qsizetype(image.width()) * image.height() / 2,
             qPrintable(QStringLiteral("%1 lit pixels on the screen").arg(mostLit)));
}

QTEST_GUILESS_MAIN(TestXvfbSmoke)
#include "tst_xvfb_smoke.moc"
