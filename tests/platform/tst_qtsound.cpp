// Sound comes from a module of its own, loaded when music first plays: a program that plays
// nothing never loads it, and a PC that cannot load it (no sound libraries) stays silent instead
// of failing.
#include "platform/QtSound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using zolix::platform::QtSound;

namespace {

// A short silent PCM WAV file.
QByteArray silentWav()
{
    const quint32 samples = 800;
    QByteArray data(int(samples * 2), '\0');
    QByteArray out;
    auto u32 = [&out](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&le), 4);
    };
    auto u16 = [&out](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char *>(&le), 2);
    };
    out += "RIFF";
    u32(36 + quint32(data.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(quint32(data.size()));
    out += data;
    return out;
}

} // namespace

class TestQtSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsOnlyWhenMusicPlays_data();
    void loadsOnlyWhenMusicPlays();
    void defaultModuleIsBesideTheProgram();

private:
    QTemporaryDir m_dir;
    QString m_wav;
};

void TestQtSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_wav = m_dir.filePath(QStringLiteral("ZOLIX.wav"));
    QFile file(m_wav);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(silentWav()), qint64(silentWav().size()));
}

void TestQtSound::loadsOnlyWhenMusicPlays_data()
{
    QTest::addColumn<bool>("moduleThere");
    QTest::addColumn<bool>("wavThere");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("saysWhy");
    QTest::newRow("music plays") << true << true << true << false;
    QTest::newRow("no music file: nothing loaded") << true << false << false << false;
    QTest::newRow("module missing: silent, with the reason") << false << true << false << true;
    QTest::newRow("neither") << false << false << false << false;
}

void TestQtSound::loadsOnlyWhenMusicPlays()
{
    QFETCH(bool, moduleThere);
    QFETCH(bool, wavThere);
    QFETCH(bool, loaded);
    QFETCH(bool, saysWhy);
    const QString module = moduleThere ? QStringLiteral(ZOLIX_BIN_DIR "/zolix_sound")
                                       : m_dir.filePath(QStringLiteral("nowhere/zolix_sound"));
    QtSound sound(module);
    QVERIFY(!sound.loaded());
    const QString wav = wavThere ? m_wav : m_dir.filePath(QStringLiteral("missing.wav"));
    sound.play(wav, true);
    QCOMPARE(sound.loaded(), loaded);
    QCOMPARE(!sound.errorString().isEmpty(), saysWhy);
    if (saysWhy)
        QVERIFY2(sound.errorString().contains(QStringLiteral("zolix_sound")), qPrintable(sound.errorString()));
    // Stopping and playing again keep to the same outcome, whatever it was.
    sound.stop();
    sound.play(wav, false);
    QCOMPARE(sound.loaded(), loaded);
}

void TestQtSound::defaultModuleIsBesideTheProgram()
{
    // A test program lives in its own folder: the default is the module named beside it.
    const QString path = QtSound::defaultModulePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("zolix_sound"));
    QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
}

QTEST_MAIN(TestQtSound)
#include "tst_qtsound.moc"
