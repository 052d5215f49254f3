// Save and open of the largest catalogue (3 tables x 2000 rows, every row with a picture),
// each as a ratio to reading the same file and XOR-ing it in a plain loop, in the same run.
//
// Every step runs in a process of its own, so that each peak memory figure belongs to one
// step; the steps rotate their order from round to round. Each child times its step itself.
//
//   bench_catalogue [ROWS [RUNS]]      the whole benchmark (defaults 2000 and 5)
//   bench_catalogue --step STEP FILE   one step in this process (used by the above)
#include "BenchRuns.h"
#include "BigCatalogue.h"
#include "CatalogueFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

using namespace zolix;

namespace {

// The reference: read the file in 1 MiB blocks and XOR every byte, as simply as possible.
quint64 readAndXor(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QByteArray buf(1 << 20, Qt::Uninitialized);
    quint64 sum = 0;
    for (;;) {
        const qint64 got = f.read(buf.data(), buf.size());
        if (got <= 0)
            break;
        char *p = buf.data();
        for (qint64 i = 0; i < got; ++i)
            p[i] = char(p[i] ^ 0x5A);
        sum += quint8(buf[got - 1]);
    }
    return sum;
}

void open(const QString &path, Catalogue &into)
{
    QString error;
    if (!CatalogueFile::loadEditor(path, into, &error))
        qFatal("open failed: %s", qPrintable(error));
}

void save(const Catalogue &cat, const QString &path)
{
    QString error;
    if (!CatalogueFile::save(cat, path, &error))
        qFatal("save failed: %s", qPrintable(error));
}

// The write alone: the same bytes through a plain QFile, no temporary name, no sync.
void writePlain(const Catalogue &cat, const QString &path)
{
    QFile f(path);
    QString error;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !CatalogueFile::write(cat, f, 0x5A, &error))
        qFatal("write failed: %s", qPrintable(error));
}

// One step; prints ms= and rss_kb= (peak resident memory at the end of the step).
int runStep(const QString &step, const QString &file)
{
    const QString disk = file + QStringLiteral(".saved");
    const QString shm = QStringLiteral("/dev/shm/zolix-bench-%1.zol").arg(QCoreApplication::applicationPid());
    double ms = 0;
    if (step == QLatin1String("empty")) {
        // Nothing but the program: the base that memory figures are measured from.
    } else if (step == QLatin1String("xor")) {
        ms = bench::timeMs([&] { readAndXor(file); });
    } else if (step == QLatin1String("open")) {
        Catalogue cat;
        ms = bench::timeMs([&] { open(file, cat); });
    } else {
        // The saves start from the catalogue open, as in the editor.
        Catalogue cat;
        open(file, cat);
        if (step == QLatin1String("save"))
            ms = bench::timeMs([&] { save(cat, disk); });
        else if (step == QLatin1String("save-shm"))
            ms = bench::timeMs([&] { save(cat, shm); });
        else if (step == QLatin1String("write-shm"))
            ms = bench::timeMs([&] { writePlain(cat, shm); });
        else
            qFatal("unknown step %s", qPrintable(step));
        QFile::remove(disk);
        QFile::remove(shm);
    }
    printf("ms=%.3f\nrss_kb=%ld\n", ms, bench::peakRssKb());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--step"))
        return runStep(args.at(2), args.at(3));

    const int rowsPerTable = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;

    QTemporaryDir dir(QDir(qEnvironmentVariable("BENCH_WORK", QDir::tempPath())).filePath(QStringLiteral("zolix-bench-XXXXXX")));
    const QString path = dir.filePath(QStringLiteral("big.zol"));
    save(bench::makeCatalogue(rowsPerTable, true), path);
    const qint64 fileBytes = QFile(path).size();
    readAndXor(path); // into the page cache: every step reads a cached file

    // save: QSaveFile on the disk, with its fdatasync and rename. save-shm: the same on tmpfs,
    // where the sync costs nothing. write-shm: the bytes alone through a plain QFile.
    const QStringList steps{QStringLiteral("empty"), QStringLiteral("xor"), QStringLiteral("open"),
                            QStringLiteral("save"), QStringLiteral("save-shm"), QStringLiteral("write-shm")};
    std::map<QString, std::vector<double>> ms, rss;
    for (int round = 0; round < runs; ++round) {
        for (int i : bench::rotatedOrder(int(steps.size()), round)) {
            const bench::ChildRun run = bench::runChild(QCoreApplication::applicationFilePath(),
                                                        {QStringLiteral("--step"), steps[i], path});
            if (!run.ok) {
                fprintf(stderr, "step %s failed\n", qPrintable(steps[i]));
                return 1;
            }
            ms[steps[i]].push_back(run.value("ms"));
            rss[steps[i]].push_back(double(run.maxRssKb) * 1024);
        }
    }

    const double mib = double(1 << 20);
    const double base = bench::spreadOf(ms["xor"]).median;
    const double emptyRss = bench::spreadOf(rss["empty"]).median;
    printf("catalogue: %d rows x 3 tables with pictures, %.1f MiB (%lld bytes); %d rounds, one process per step\n",
           rowsPerTable, double(fileBytes) / mib, qint64(fileBytes), runs);
    printf("%-34s %9s %17s %7s %10s %12s\n", "step", "median ms", "min-max ms", "ratio", "peak MiB",
           "(peak-empty)/file");
    for (const QString &s : steps) {
        const bench::Spread t = bench::spreadOf(ms[s]);
        const double peak = bench::spreadOf(rss[s]).median;
        printf("%-34s %9.1f %8.1f-%-8.1f %7.2f %10.1f %12.2f\n", qPrintable(s), t.median, t.min, t.max,
               s == QLatin1String("empty") ? 0.0 : t.median / base, peak / mib,
               (peak - emptyRss) / double(fileBytes));
    }
    printf("(empty: the process alone; xor: the reference; save: QSaveFile on disk with fdatasync; "
           "save-shm: the same on tmpfs; write-shm: serialise and encipher into a plain file on tmpfs)\n");
    const auto ratio = [&](const char *s) { return bench::spreadOf(ms[s]).median / base; };
    const auto memory = [&](const char *s) { return (bench::spreadOf(rss[s]).median - emptyRss) / double(fileBytes); };
    bench::printResult("2 core open", "time / read+XOR", ratio("open"), 1.5);
    bench::printResult("2 core save (disk, fdatasync)", "time / read+XOR", ratio("save"), 1.5);
    bench::printResult("2 core save (tmpfs, no sync cost)", "time / read+XOR", ratio("save-shm"), 1.5);
    bench::printResult("2 core open", "(peak RSS - empty) / file", memory("open"), 1.5);
    bench::printResult("2 core save", "(peak RSS - empty) / file", memory("save"), 1.5);
    return 0;
}
