// The editor's Open and Save of the largest catalogue (3 tables x 2000 rows, every row with a
// picture), through its main window (shown, offscreen), against plain references on the same
// file in the same run:
// - Open against reading the file in 1 MiB blocks and XOR-ing every byte in a plain loop.
// - Save against the same reading and XOR-ing with every block written through QSaveFile into
//   the same folder. The editor saves through QSaveFile, whose commit synchronises the data
//   with the disk (fdatasync) before it renames the file over the old one, so that a crash
//   never leaves a half-written catalogue. The sync costs as much as the rest of the save or
//   more and depends on the disk, so the reference pays it too; Save against the read and XOR
//   alone is printed beside it.
// - Also printed: the read and XOR into one buffer of the file's size that is kept, the least
//   that any reader pays that holds the whole file in memory.
// Every step runs in a process of its own, so that each peak memory figure belongs to one step;
// the steps rotate their order from round to round, and the time ratios are taken within each
// round. Memory: peak of the step less the peak of the empty editor, against the file's size.
//
//   bench_editor_file [RUNS [ROWS]]        defaults 5 rounds, 2000 rows per table
//   bench_editor_file --step STEP FILE     one step in this process (used by the above)
// Environment: BENCH_WORK (where the catalogue and the saves are written; default the temporary
// folder: keep it on a disk, as a user's catalogue is).
#include "bench/editor/BenchRuns.h"
#include "bench/editor/BenchServices.h"
#include "bench/editor/BigCatalogue.h"
#include "bench/editor/References.h"

#include "editor/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

const QStringList Steps{QStringLiteral("empty"), QStringLiteral("xor"),  QStringLiteral("kept"),
                        QStringLiteral("open"),  QStringLiteral("save"), QStringLiteral("xor-save")};

// One step; prints ms= (the timed part) and rss_kb= (this process's peak so far).
int runStep(int argc, char **argv, const QString &step, const QString &file)
{
    const QString saved = QFileInfo(file).dir().filePath(QStringLiteral("saved-%1.zol").arg(getpid()));
    double ms = 0;
    if (step == QLatin1String("xor")) {
        volatile quint8 sink = 0;
        ms = zolix::bench::timeMs([&] { sink = zolix::bench::readAndXor(file); });
        Q_UNUSED(sink);
    } else if (step == QLatin1String("kept")) {
        QByteArray kept;
        ms = zolix::bench::timeMs([&] { kept = zolix::bench::readAndXorKept(file); });
    } else if (step == QLatin1String("xor-save")) {
        ms = zolix::bench::timeMs([&] { zolix::bench::readXorAndSave(file, saved); });
        QFile::remove(saved);
    } else {
        QApplication app(argc, argv);
        zolix::bench::BenchServices services;
        services.dialogs.saveName = saved;
        zolix::editor::TForm1 window(services.services());
        window.show();
        QCoreApplication::processEvents();
        if (step == QLatin1String("open")) {
            ms = zolix::bench::timeMs([&] {
                window.LoadZOL(file);
                window.repaint();
            });
        } else if (step == QLatin1String("save")) {
            window.LoadZOL(file);
            window.repaint();
            ms = zolix::bench::timeMs([&] {
                window.SaveZOL();
                window.repaint();
            });
            if (QFileInfo(saved).size() != QFileInfo(file).size())
                qFatal("the save wrote %lld bytes of %lld", QFileInfo(saved).size(), QFileInfo(file).size());
            QFile::remove(saved);
        } else if (step != QLatin1String("empty")) {
            qFatal("unknown step %s", qPrintable(step));
        }
        if (step != QLatin1String("empty") && window.catalogue().table(zolix::TableKind::Games).rowCount() < 2)
            qFatal("the catalogue was not opened");
        if (!services.dialogs.boxes.isEmpty())
            qFatal("a box was shown: %s", qPrintable(services.dialogs.boxes.join(QStringLiteral(" / "))));
    }
    printf("ms=%.3f\nrss_kb=%ld\n", ms, zolix::bench::peakRssKb());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--step") == 0)
        return runStep(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 5;
    const int rowsPerTable = args.size() > 2 ? args.at(2).toInt() : 2000;

    QTemporaryDir dir(
        QDir(qEnvironmentVariable("BENCH_WORK", QDir::tempPath())).filePath(QStringLiteral("zolix-editor-XXXXXX")));
    if (!dir.isValid())
        qFatal("no work folder: %s", qPrintable(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("big.zol"));
    {
        const zolix::Status saved = zolix::CatalogueFile::save(zolix::bench::makeCatalogue(rowsPerTable, true), path);
        if (!saved.ok())
            qFatal("cannot write %s: %s", qPrintable(path), qPrintable(saved.message()));
    }
    const qint64 fileBytes = QFileInfo(path).size();
    zolix::bench::readAndXor(path); // into the page cache: every step reads a cached file

    std::map<QString, std::vector<double>> ms, rss, ratio;
    const auto within = [&](const char *name, double value) { ratio[QString::fromLatin1(name)].push_back(value); };
    // Round 0 warms up and is not counted.
    for (int round = 0; round < runs + 1; ++round) {
        std::map<QString, double> t;
        for (int i : zolix::bench::rotatedOrder(int(Steps.size()), round)) {
            const zolix::bench::ChildRun run = zolix::bench::runChild(QCoreApplication::applicationFilePath(),
                                                                      {QStringLiteral("--step"), Steps[i], path});
            if (!run.ok) {
                fprintf(stderr, "step %s failed\n", qPrintable(Steps[i]));
                return 1;
            }
            t[Steps[i]] = run.value("ms");
            if (round > 0) {
                ms[Steps[i]].push_back(run.value("ms"));
                rss[Steps[i]].push_back(double(run.maxRssKb) * 1024);
            }
        }
        if (round > 0) {
            within("open/xor", t["open"] / t["xor"]);
            within("save/xor-save", t["save"] / t["xor-save"]);
            within("save/xor", t["save"] / t["xor"]);
            within("open/kept", t["open"] / t["kept"]);
        }
    }

    const double mib = double(1 << 20);
    const double emptyRss = zolix::bench::spreadOf(rss["empty"]).median;
    printf("editor Open and Save: %d rows x 3 tables with pictures, %.1f MiB (%lld bytes) in %s; %d rounds, "
           "one process per step\n",
           rowsPerTable, double(fileBytes) / mib, static_cast<long long>(fileBytes), qPrintable(dir.path()), runs);
    printf("%-10s %9s %17s %10s %18s\n", "step", "median ms", "min-max ms", "peak MiB", "(peak-empty)/file");
    for (const QString &s : Steps) {
        const zolix::bench::Spread t = zolix::bench::spreadOf(ms[s]);
        const double peak = zolix::bench::spreadOf(rss[s]).median;
        printf("%-10s %9.1f %8.1f-%-8.1f %10.1f %18.2f\n", qPrintable(s), t.median, t.min, t.max, peak / mib,
               (peak - emptyRss) / double(fileBytes));
    }
    printf("(empty: the editor's window alone; xor: read and XOR in 1 MiB blocks; kept: the same into one buffer "
           "that is kept; open: LoadZOL; save: SaveZOL after an untimed LoadZOL; xor-save: read, XOR, write "
           "through QSaveFile)\n");
    const auto r = [&](const char *name) {
        const zolix::bench::Spread s = zolix::bench::spreadOf(ratio[QString::fromLatin1(name)]);
        printf("%-14s median %.3f (%.3f-%.3f)\n", name, s.median, s.min, s.max);
        return s.median;
    };
    const double open = r("open/xor"), save = r("save/xor-save"), saveLiteral = r("save/xor"), floor = r("open/kept");
    const auto memory = [&](const char *s) {
        return (zolix::bench::spreadOf(rss[s]).median - emptyRss) / double(fileBytes);
    };
    zolix::bench::printResult("2 editor Open", "time / read+XOR", open, 1.5);
    zolix::bench::printResult("2 editor Open", "time / read+XOR into a kept buffer", floor, 1.25);
    zolix::bench::printResult("2 editor Save", "time / read+XOR+write via QSaveFile", save, 1.5);
    zolix::bench::printResult("2 editor Save", "time / read+XOR (no write, no sync)", saveLiteral, 0);
    zolix::bench::printResult("2 editor Open", "(peak - empty editor) / file", memory("open"), 1.5);
    zolix::bench::printResult("2 editor Save", "(peak - empty editor) / file", memory("save"), 1.5);
    return 0;
}
