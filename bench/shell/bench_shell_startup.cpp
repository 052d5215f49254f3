// Shell start-up with the largest catalogue (3 tables x 2000 rows, every row with a picture)
// against the same shell with a catalogue of one row and no picture: time from process start
// to the main window shown, and peak memory.
//
// The real ZOLIXShell runs, copied beside each catalogue (it looks for the catalogue in its own
// folder), with ZOLIXSHELL_QUIT_WHEN_SHOWN=1: once its window has painted for the first time it
// prints a line and quits. The time is taken from just before the process is started to the
// moment that line arrives; what the program does after it (tearing down the window) is not
// counted. The peak memory is the whole process's. The two catalogues alternate from run to run.
//
//   bench_shell_startup [ZOLIXSHELL [RUNS [ROWS]]]   defaults: the shell of this build, 7 runs,
//                                                     2000 rows per table
//   bench_shell_startup --make FOLDER ROWS           writes FOLDER/catalogue.zol (0 rows: the
//                                                     one-row catalogue without picture)
//   bench_shell_startup --steps CATALOGUE TEMP       the three steps of the loading alone, as the
//                                                     shell runs them, each timed (used by the above)
//   bench_shell_startup --kept CATALOGUE             reads the file into one buffer that is kept:
//                                                     the least a start that holds it can cost
// Environment: BENCH_WORK (where the catalogues are made; default the temporary folder).
#include "BenchRuns.h"
#include "BigCatalogue.h"
#include "References.h"

#include "CatalogueLoader.h"
#include "CopiaFile.h"
#include "FileCrypt.h"
#include "Secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

void makeCatalogue(const QString &folder, int rowsPerTable)
{
    QDir().mkpath(folder);
    QString error;
    const QString path = QDir(folder).filePath(QStringLiteral("catalogue.zol"));
    if (!zolix::CatalogueFile::save(zolix::bench::makeCatalogue(rowsPerTable, true), path, &error))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
}

// The loading's three steps in a fresh process, as the shell runs them: the copy into the
// temporary folder, the deciphering in place, the reading. Prints the milliseconds of each.
int loadingSteps(const QString &catalogue, const QString &temp)
{
    const QString copy = QDir(temp).filePath(zolix::secrets::tempCopyName());
    bool ok = true;
    const double copyMs = zolix::bench::timeMs([&] { ok = zolix::CopiaFile(catalogue, copy); });
    zolix::TFileCrypt decfile;
    decfile.Password = zolix::secrets::shellPassword();
    decfile.Filename = copy;
    const double decipherMs = zolix::bench::timeMs([&] { ok = ok && decfile.ProcessFile(); });
    zolix::ShellCatalogue loaded;
    QString error;
    const double readMs = zolix::bench::timeMs([&] {
        ok = ok && zolix::shell::CatalogueLoader::LOADZOL(copy, loaded, &error) == zolix::ShellOutcome::Loaded;
    });
    QFile::remove(copy);
    if (!ok)
        qFatal("the loading steps failed: %s", qPrintable(error));
    printf("copy_ms=%.1f\ndecipher_ms=%.1f\nread_ms=%.1f\n", copyMs, decipherMs, readMs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--make")) {
        makeCatalogue(args.at(2), args.at(3).toInt());
        return 0;
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("--steps"))
        return loadingSteps(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == QLatin1String("--kept")) {
        QByteArray kept;
        printf("kept_ms=%.1f\n", zolix::bench::timeMs([&] { kept = zolix::bench::readAndXorKept(args.at(2)); }));
        return 0;
    }

    const QString shell = args.size() > 1 ? args.at(1) : QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXShell");
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    const int rowsPerTable = args.size() > 3 ? args.at(3).toInt() : 2000;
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
    makeCatalogue(big, rowsPerTable);
    makeCatalogue(small, 0);
    for (const QString &folder : {big, small}) {
        if (!QFile::copy(shell, QDir(folder).filePath(QStringLiteral("ZOLIXShell"))))
            qFatal("cannot copy %s", qPrintable(shell));
    }
    const qint64 bigBytes = QFileInfo(QDir(big).filePath(QStringLiteral("catalogue.zol"))).size();
    const qint64 smallBytes = QFileInfo(QDir(small).filePath(QStringLiteral("catalogue.zol"))).size();
    // TEMP decides where the shell makes its private copy: inside the work folder, so that
    // nothing is left behind elsewhere if a run is cut short.
    const QStringList env{QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN=1"), QStringLiteral("TEMP=") + work.path()};

    struct Variant {
        const char *name;
        QString folder;
    };
    const std::vector<Variant> variants{{"big", big}, {"small", small}};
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
    // Where the large start's time goes: the loading's steps, each in a fresh process as in the
    // shell, and the plain reading of the file for comparison.
    std::map<std::string, std::vector<double>> steps;
    for (int round = 0; round < runs; ++round) {
        const zolix::bench::ChildRun run = zolix::bench::runChild(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--steps"), QDir(big).filePath(QStringLiteral("catalogue.zol")), work.path()});
        if (!run.ok)
            qFatal("the loading steps failed");
        for (const char *key : {"copy_ms", "decipher_ms", "read_ms"})
            steps[key].push_back(run.value(key));
        const zolix::bench::ChildRun kept = zolix::bench::runChild(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--kept"), QDir(big).filePath(QStringLiteral("catalogue.zol"))});
        steps["kept_ms"].push_back(kept.value("kept_ms"));
    }
    const auto stepMs = [&](const char *key) { return zolix::bench::spreadOf(steps[key]).median; };
    printf("the large start's loading, step by step (median of %d fresh processes): copy %.1f ms, decipher in "
           "place %.1f ms, read %.1f ms\n",
           runs, stepMs("copy_ms"), stepMs("decipher_ms"), stepMs("read_ms"));
    printf("reading the file once into one buffer that is kept, nothing else: %.1f ms\n", stepMs("kept_ms"));
    const auto med = [&](const char *n) { return zolix::bench::spreadOf(ms[n]).median; };
    const auto peak = [&](const char *n) { return zolix::bench::spreadOf(rss[n]).median; };
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "time to window shown, big / one row",
                              med("big") / med("small"), 1.5);
    // The least any start holding the file could take: the one-row start plus one reading of it.
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "floor: (one row + reading once) / one row",
                              (med("small") + stepMs("kept_ms")) / med("small"), 0);
    // Memory: the large start may hold 1.25 times the file's size more than the one-row start.
    zolix::bench::printResult("1 shell start-up, 6000 rows with pictures", "(peak big - peak one row) / file",
                              (peak("big") - peak("small")) / double(bigBytes), 1.25);
    return 0;
}
