// The cost of progress reporting: a ZIP unpacked by the shell's progress dialog (TForm3, shown
// modally offscreen: the listing pass for the total, the worker thread, every extractor event
// posted to the dialog, the bar and the percentage updated and painted) against the same
// archive unpacked by the extractor alone, without observer, on the calling thread. The two
// alternate within each round, the ratio is taken within the round, and the figure is the
// median of the rounds, so that slow and fast moments of a shared machine fall on both sides.
//
//   bench_progress ZIP [RUNS [MODE]]   default 9 rounds; MODE (dialog or plain) runs that one
//                                      alone, RUNS times, for a profiler
// Environment: BENCH_DEST (folder to unpack into; default /dev/shm when it exists, so that the
// disk's write-back does not drown a difference of a per cent).
#include "BenchRuns.h"

#include "ArchiveKind.h"
#include "EntryInfo.h"
#include "Extractor.h"
#include "ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace zolix;

namespace {

struct Outcome
{
    double ms = 0;
    double cpuMs = 0;
    int percent = -1;
};

Outcome unpack(const QString &zip, const QString &dest, bool dialog, shell::TForm3 &form)
{
    QDir(dest).removeRecursively();
    Outcome o;
    bool ok = false;
    const double cpuBefore = bench::cpuMs();
    o.ms = bench::timeMs([&] {
        if (dialog) {
            QObject::connect(&form, &shell::TForm3::percentShown, &form, [&o](int p) { o.percent = p; });
            form.prepare(install::ArchiveKind::Zip, zip, dest, QStringLiteral("Benchmark"), dest);
            ok = form.exec() == QDialog::Accepted && form.result().ok;
        } else {
            install::Extractor extractor;
            ok = extractor.extract(zip, install::ArchiveKind::Zip, dest, nullptr).ok;
        }
    });
    o.cpuMs = bench::cpuMs() - cpuBefore;
    QObject::disconnect(&form, &shell::TForm3::percentShown, &form, nullptr);
    if (!ok || (dialog && o.percent != 100))
        qFatal("unpacking %s failed (the dialog showed %d%%)", qPrintable(zip), o.percent);
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform says at every modal dialog that it cannot raise a window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            fprintf(stderr, "%s\n", qPrintable(text));
        if (type == QtFatalMsg)
            abort();
    });
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isFile()) {
        fprintf(stderr, "usage: bench_progress ZIP [RUNS [dialog|plain]]\n");
        return 2;
    }
    const QString zip = args.at(1);
    const int runs = args.size() > 2 ? args.at(2).toInt() : 9;
    const QString base = qEnvironmentVariable("BENCH_DEST", QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                                                ? QStringLiteral("/dev/shm")
                                                                : QDir::tempPath());
    const QString dest =
        QDir(base).filePath(QStringLiteral("zolix-bench-progress-%1").arg(QCoreApplication::applicationPid()));
    shell::TForm3 form;

    if (args.size() > 3) {
        const bool dialog = args.at(3) == QLatin1String("dialog");
        for (int i = 0; i < runs; ++i)
            printf("%.1f ms\n", unpack(zip, dest, dialog, form).ms);
        QDir(dest).removeRecursively();
        return 0;
    }

    unpack(zip, dest, false, form); // warms the cache
    unpack(zip, dest, true, form);
    std::vector<double> ms[2], cpu[2], ratio, cpuRatio, listMs;
    int shown = -1;
    for (int round = 0; round < runs; ++round) {
        Outcome o[2];
        for (int i : bench::rotatedOrder(2, round))
            o[i] = unpack(zip, dest, i == 1, form);
        for (int i = 0; i < 2; ++i) {
            ms[i].push_back(o[i].ms);
            cpu[i].push_back(o[i].cpuMs);
        }
        ratio.push_back(o[1].ms / o[0].ms);
        cpuRatio.push_back(o[1].cpuMs / o[0].cpuMs);
        shown = o[1].percent;
        // The part of the dialog's path that reads the archive: the listing pass for the total.
        listMs.push_back(bench::timeMs([&] {
            QList<install::EntryInfo> entries;
            install::Extractor().list(zip, install::ArchiveKind::Zip, &entries, nullptr);
        }));
    }
    QDir(dest).removeRecursively();

    printf("progress cost: %s (%lld bytes) unpacked into %s, %d rounds\n", qPrintable(zip),
           static_cast<long long>(QFileInfo(zip).size()), qPrintable(base), runs);
    printf("%-34s %9s %17s %10s\n", "run", "median ms", "min-max ms", "CPU ms");
    const char *names[] = {"extractor alone, no observer", "progress dialog (TForm3)"};
    for (int i = 0; i < 2; ++i) {
        const bench::Spread t = bench::spreadOf(ms[i]);
        printf("%-34s %9.1f %8.1f-%-8.1f %10.1f\n", names[i], t.median, t.min, t.max, bench::spreadOf(cpu[i]).median);
    }
    const bench::Spread l = bench::spreadOf(listMs);
    printf("%-34s %9.1f %8.1f-%-8.1f\n", "the listing pass alone", l.median, l.min, l.max);
    const bench::Spread r = bench::spreadOf(ratio);
    const bench::Spread c = bench::spreadOf(cpuRatio);
    printf("time ratio in round %.3f (%.3f-%.3f), CPU ratio in round %.3f (%.3f-%.3f); the dialog ended at %d%%\n",
           r.median, r.min, r.max, c.median, c.min, c.max, shown);
    bench::printResult("5 progress dialog while unpacking", "time with / without (median of rounds)", r.median, 1.02);
    bench::printResult("5 progress dialog while unpacking", "CPU time with / without (both threads)", c.median, 0);
    return 0;
}
