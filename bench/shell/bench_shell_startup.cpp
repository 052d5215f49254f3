// Shell start-up with the largest catalogue (3 tables x 2000 rows, every row with a picture)
// against the same shell with a catalogue of one row and no picture: time from process start
// to the main window shown, and peak memory. The same large catalogue with 32-bit pictures
// runs beside them. Then the start-up's reading on a slow medium (7 MiB/s, file not cached).
//
// The real ZOLIXShell runs, copied beside each catalogue (it looks for the catalogue in its own
// folder), with ZOLIXSHELL_QUIT_WHEN_SHOWN=1: once its window has painted for the first time it
// prints a line and quits. The time is taken from just before the process is started to the
// moment that line arrives; what the program does after it (tearing down the window) is not
// counted. The peak memory is the whole process's. The catalogues alternate from run to run.
//
// The slow medium is a throttling reader in this process: the file's pages are dropped from the
// system's cache first (posix_fadvise DONTNEED), and every read then waits until no more than
// RATE bytes per second have gone through; each seek to another place costs SEEKMS more (an
// optical drive's head moving). The shell's reader runs over it as the shell runs it on such a
// medium (reading through) and, for comparison, as it runs on cheap-seeking media (jumping over
// pictures); the reference is one plain sequential read of the file through the same reader.
//
//   bench_shell_startup [ZOLIXSHELL [RUNS [ROWS [SLOWROWS]]]]
//                                         defaults: the shell of this build, 7 runs, 2000 rows
//                                         per table, 200 rows per table on the slow medium
//   bench_shell_startup --make FOLDER ROWS [32]  writes FOLDER/catalogue.zol (0 rows: the
//                                         one-row catalogue without picture; 32: 32-bit pictures)
//   bench_shell_startup --slow CATALOGUE plain|sequential|skip RATE SEEKMS
//                                         one reading on the slow medium (used by the above)
// Environment: BENCH_WORK (where the catalogues are made; default the temporary folder).
#include "bench/editor/BenchRuns.h"
#include "bench/editor/BigCatalogue.h"

#include "shell/CatalogueLoader.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/Secrets.h"
#include "catalogue/ShellCatalogue.h"
#include "catalogue/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cstdio>
#include <fcntl.h>
#include <map>

namespace {

// The same pictures in 32-bit BMP form (four bytes a pixel, bottom-up, no compression).
QByteArray to32Bit(const QByteArray &bmp24)
{
    const int w = zolix::PreviewImage::Width, h = zolix::PreviewImage::Height;
    QByteArray out(54 + w * h * 4, '\0');
    memcpy(out.data(), bmp24.constData(), 54);
    qToLittleEndian<quint32>(quint32(out.size()), out.data() + 2);
    qToLittleEndian<quint16>(32, out.data() + 28);
    qToLittleEndian<quint32>(quint32(w * h * 4), out.data() + 34);
    const uchar *src = reinterpret_cast<const uchar *>(bmp24.constData()) + 54;
    uchar *dst = reinterpret_cast<uchar *>(out.data()) + 54;
    for (int i = 0; i < w * h; ++i) {
        dst[4 * i] = src[3 * i];
        dst[4 * i + 1] = src[3 * i + 1];
        dst[4 * i + 2] = src[3 * i + 2];
        dst[4 * i + 3] = char(0xFF);
    }
    return out;
}

// Rewrites the plain bytes of a catalogue with every picture in 32-bit form.
QByteArray withPictures32(const QByteArray &plain)
{
    const char term = char(zolix::TextCodec::FieldTerminator);
    QByteArray out = plain.left(7);
    qsizetype at = 7;
    while (at < plain.size()) {
        const qsizetype start = at;
        at += 1; // marker
        for (int cell = 0; cell < 6; ++cell)
            at = plain.indexOf(term, at) + 1;
        const qint32 size = qFromLittleEndian<qint32>(plain.constData() + at);
        out += plain.mid(start, at - start);
        at += 5;
        if (size <= 0) {
            out += plain.mid(at - 5, 5);
            continue;
        }
        const QByteArray bmp = to32Bit(plain.mid(at, size));
        char head[5];
        qToLittleEndian<qint32>(qint32(bmp.size()), head);
        head[4] = term;
        out += QByteArray(head, 5) + bmp;
        at += size;
    }
    return out;
}

// rows empty records in the first table, 12 bytes each: the catalogue with the most rows per byte.
void makeEmptyRows(const QString &folder, int rows)
{
    QDir().mkpath(folder);
    QByteArray plain = zolix::CatalogueFile::serialize(zolix::bench::makeCatalogue(0, false)).left(7);
    QByteArray record(1, 'g');
    record += QByteArray(6, char(zolix::TextCodec::FieldTerminator));
    record += QByteArray(4, '\0');
    record += char(zolix::TextCodec::FieldTerminator);
    plain.reserve(plain.size() + qsizetype(rows) * record.size());
    for (int i = 0; i < rows; ++i)
        plain += record;
    zolix::xorBytes(plain.data(), plain.size(), zolix::KeyByte(zolix::secrets::shellPassword()));
    QFile f(QDir(folder).filePath(QStringLiteral("catalogue.zol")));
    if (!f.open(QIODevice::WriteOnly) || f.write(plain) != plain.size())
        qFatal("cannot write %s", qPrintable(f.fileName()));
}

void makeCatalogue(const QString &folder, int rowsPerTable, bool bits32)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("catalogue.zol"));
    QByteArray plain = zolix::CatalogueFile::serialize(zolix::bench::makeCatalogue(rowsPerTable, true));
    if (rowsPerTable == 0)
        plain = zolix::CatalogueFile::serialize(zolix::bench::makeCatalogue(0, false));
    if (bits32)
        plain = withPictures32(plain);
    zolix::xorBytes(plain.data(), plain.size(), zolix::KeyByte(zolix::secrets::shellPassword()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(plain) != plain.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file read at no more than a given rate, each seek to another place costing extra.
class SlowMedium : public QIODevice
{
public:
    SlowMedium(const QString &path, double bytesPerSecond, double seekMs)
        : m_file(path)
        , m_rate(bytesPerSecond)
        , m_seekMs(seekMs)
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            qFatal("cannot read %s", qPrintable(path));
        // Not cached: the first reading after the catalogue was made, or after a medium change.
        posix_fadvise(m_file.handle(), 0, 0, POSIX_FADV_DONTNEED);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_clock.start();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override
    {
        if (pos != m_file.pos())
            m_debtMs += m_seekMs;
        return QIODevice::seek(pos) && m_file.seek(pos);
    }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 got = m_file.read(data, max);
        if (got > 0)
            m_bytes += got;
        const double dueMs = double(m_bytes) / m_rate * 1000.0 + m_debtMs;
        const double aheadMs = dueMs - double(m_clock.nsecsElapsed()) / 1e6;
        if (aheadMs > 0)
            QThread::usleep((unsigned long)(aheadMs * 1000));
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile m_file;
    double m_rate;
    double m_seekMs;
    double m_debtMs = 0;
    qint64 m_bytes = 0;
    QElapsedTimer m_clock;
};

int slowReading(const QString &catalogue, const QString &how, double rate, double seekMs)
{
    SlowMedium medium(catalogue, rate, seekMs);
    bool ok = true;
    const double ms = zolix::bench::timeMs([&] {
        if (how == QLatin1String("plain")) {
            QByteArray buf(256 * 1024, Qt::Uninitialized);
            while (medium.read(buf.data(), buf.size()) > 0) {}
            return;
        }
        zolix::ShellCatalogue read;
        const zolix::ShellReadMode mode = how == QLatin1String("skip") ? zolix::ShellReadMode::Skip
                                                                       : zolix::ShellReadMode::Sequential;
        ok = zolix::ShellReader::read(medium, zolix::KeyByte(zolix::secrets::shellPassword()), read, mode).ok();
    });
    if (!ok)
        qFatal("the slow reading failed");
    printf("slow_ms=%.1f\n", ms);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("--make")) {
        makeCatalogue(args.at(2), args.at(3).toInt(), args.size() > 4 && args.at(4) == QLatin1String("32"));
        return 0;
    }
    if (args.size() == 6 && args.at(1) == QLatin1String("--slow"))
        return slowReading(args.at(2), args.at(3), args.at(4).toDouble(), args.at(5).toDouble());

    const QString shell = args.size() > 1 ? args.at(1) : QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXShell");
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    const int rowsPerTable = args.size() > 3 ? args.at(3).toInt() : 2000;
    const int slowRows = args.size() > 4 ? args.at(4).toInt() : 200;
    if (!QFileInfo(shell).isExecutable()) {
        fprintf(stderr, "no shell at %s\n", qPrintable(shell));
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir work(
        QDir(qEnvironmentVariable("BENCH_WORK", QDir::tempPath())).filePath(QStringLiteral("zolix-shell-XXXXXX")));
    if (!work.isValid())
        qFatal("no work folder: %s", qPrintable(work.errorString()));
    const QString big = work.filePath(QStringLiteral("big"));
    const QString small = work.filePath(QStringLiteral("small"));
    const QString big32 = work.filePath(QStringLiteral("big32"));
    makeCatalogue(big, rowsPerTable, false);
    makeCatalogue(small, 0, false);
    makeCatalogue(big32, rowsPerTable, true);
    for (const QString &folder : {big, small, big32}) {
        if (!QFile::copy(shell, QDir(folder).filePath(QStringLiteral("ZOLIXShell"))))
            qFatal("cannot copy %s", qPrintable(shell));
    }
    const qint64 bigBytes = QFileInfo(QDir(big).filePath(QStringLiteral("catalogue.zol"))).size();
    const qint64 smallBytes = QFileInfo(QDir(small).filePath(QStringLiteral("catalogue.zol"))).size();
    const QStringList env{QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN=1")};

    struct Variant {
        const char *name;
        QString folder;
    };
    const std::vector<Variant> variants{{"big", big}, {"small", small}, {"big32", big32}};
    std::map<std::string, std::vector<double>> ms, inMain, rss;
    // Round 0 warms the caches and is not counted.
    for (int round = 0; round < runs + 1; ++round) {
        for (int i : zolix::bench::rotatedOrder(int(variants.size()), round)) {
            const Variant &v = variants[i];
            const zolix::bench::ChildRun run = zolix::bench::runChild(
                QDir(v.folder).filePath(QStringLiteral("ZOLIXShell")), {}, env);
            if (!run.ok || run.value("shown_ms") < 0) {
                fprintf(stderr, "the %s start failed (exit %d): %s\n", v.name, run.exitCode, run.out.constData());
                return 1;
            }
            if (round == 0)
                continue;
            ms[v.name].push_back(double(run.firstOutputNs - run.startNs) / 1e6);
            inMain[v.name].push_back(run.value("shown_ms"));
            rss[v.name].push_back(double(run.maxRssKb) * 1024);
        }
    }

    const double mib = double(1 << 20);
    printf("shell start-up: catalogue of %d rows x 3 tables with pictures (%.1f MiB) against one row without "
           "picture (%lld bytes); %d runs after one warm-up round\n",
           rowsPerTable, double(bigBytes) / mib, static_cast<long long>(smallBytes), runs);
    printf("%-8s %15s %17s %18s %10s\n", "run", "median ms", "min-max ms", "of which in main()", "peak MiB");
    for (const Variant &v : variants) {
        const zolix::bench::Spread t = zolix::bench::spreadOf(ms[v.name]);
        printf("%-8s %15.1f %8.1f-%-8.1f %18.1f %10.1f\n", v.name, t.median, t.min, t.max,
               zolix::bench::spreadOf(inMain[v.name]).median, zolix::bench::spreadOf(rss[v.name]).median / mib);
    }
    const auto med = [&](const char *n) { return zolix::bench::spreadOf(ms[n]).median; };
    const auto peak = [&](const char *n) { return zolix::bench::spreadOf(rss[n]).median; };
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "time to window shown, big / one row",
                              med("big") / med("small"), 1.5);
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "peak memory, big / one row",
                              peak("big") / peak("small"), 2.0);
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "32-bit pictures / 24-bit pictures",
                              med("big32") / med("big"), 1.05);

    // A million empty rows: memory against the file's size.
    const QString many = work.filePath(QStringLiteral("many"));
    makeEmptyRows(many, 1000000);
    if (!QFile::copy(shell, QDir(many).filePath(QStringLiteral("ZOLIXShell"))))
        qFatal("cannot copy %s", qPrintable(shell));
    const qint64 manyBytes = QFileInfo(QDir(many).filePath(QStringLiteral("catalogue.zol"))).size();
    std::vector<double> manyRss, manyMs;
    for (int round = 0; round < qMax(1, runs / 2); ++round) {
        const zolix::bench::ChildRun run = zolix::bench::runChild(QDir(many).filePath(QStringLiteral("ZOLIXShell")), {},
                                                                  env);
        if (!run.ok || run.value("shown_ms") < 0)
            qFatal("the start with a million rows failed");
        manyRss.push_back(double(run.maxRssKb) * 1024);
        manyMs.push_back(double(run.firstOutputNs - run.startNs) / 1e6);
    }
    const double manyPeak = zolix::bench::spreadOf(manyRss).median;
    printf("a million empty rows (%.1f MiB): start-up %.0f ms, peak %.1f MiB (one row: %.1f MiB)\n",
           double(manyBytes) / mib, zolix::bench::spreadOf(manyMs).median, manyPeak / mib, peak("small") / mib);
    zolix::bench::printResult("1 shell start-up, a million empty rows", "(peak - peak one row) / file",
                              (manyPeak - peak("small")) / double(manyBytes), 0);

    // The slow medium: a catalogue of slowRows rows per table, each reading in a fresh process.
    const QString slow = work.filePath(QStringLiteral("slow"));
    makeCatalogue(slow, slowRows, false);
    const QString slowFile = QDir(slow).filePath(QStringLiteral("catalogue.zol"));
    const qint64 slowBytes = QFileInfo(slowFile).size();
    const QString rate = QString::number(7 * 1024 * 1024);
    const QString seekMs = QStringLiteral("100");
    const int slowRuns = qMax(1, runs / 2);
    std::map<std::string, std::vector<double>> slowMs;
    for (int round = 0; round < slowRuns; ++round) {
        for (const char *how : {"plain", "sequential"}) {
            const zolix::bench::ChildRun run = zolix::bench::runChild(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--slow"), slowFile, QLatin1String(how), rate, seekMs});
            if (!run.ok)
                qFatal("the slow reading failed");
            slowMs[how].push_back(run.value("slow_ms"));
        }
    }
    // Jumping over the pictures there, once: every jump costs the drive's head a move.
    const zolix::bench::ChildRun jumping = zolix::bench::runChild(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--slow"), slowFile, QStringLiteral("skip"), rate, seekMs});
    const auto slowMed = [&](const char *n) { return zolix::bench::spreadOf(slowMs[n]).median; };
    printf("slow medium (7 MiB/s, %s ms a seek, not cached), %d rows x 3 tables (%.1f MiB): one plain read %.0f ms, "
           "the shell reading through %.0f ms, jumping over pictures %.0f ms (one run)\n",
           qPrintable(seekMs), slowRows, double(slowBytes) / mib, slowMed("plain"), slowMed("sequential"),
           jumping.value("slow_ms"));
    zolix::bench::printResult("1 shell start-up, slow medium, 600 rows", "reading through / one plain read",
                              slowMed("sequential") / slowMed("plain"), 1.05);
    zolix::bench::printResult("1 shell start-up, slow medium, 600 rows", "jumping over pictures / one plain read",
                              jumping.value("slow_ms") / slowMed("plain"), 0);
    return 0;
}
