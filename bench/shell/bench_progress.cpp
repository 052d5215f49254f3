// The cost of progress reporting: a ZIP unpacked by the shell's progress dialog (TForm3, shown
// modally offscreen: the listing pass for the total, the worker thread, every extractor event
// sent to the dialog, the bar and the percentage updated and painted) against the same archive
// unpacked without progress:
// - worker: the extractor without observer on a worker thread while the window's thread waits
//   in its event loop, as the installer must run any unpacking (the window stays responsive):
//   the dialog's path less its progress reporting. The target is measured against this.
// - plain: the extractor without observer on the calling thread, no second thread at all.
// The three alternate within each round, the ratios are taken within the round, and each figure
// is the median of the rounds, so that slow and fast moments of a shared machine fall on all
// sides alike.
//
//   bench_progress ZIP [RUNS [MODE]]   default 15 rounds; MODE (plain, worker or dialog) runs
//                                      that one alone, RUNS times, for a profiler
// Environment: BENCH_DEST (folder to unpack into; default /dev/shm when it exists, so that the
// disk's write-back does not drown a difference of a per cent).
#include "bench/editor/BenchRuns.h"

#include "install/ArchiveKind.h"
#include "install/EntryInfo.h"
#include "install/Extractor.h"
#include "install/UnpackJob.h"
#include "shell/ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <string>

using namespace zolix;

namespace {

struct Outcome {
    double ms = 0;
    double cpuMs = 0;
    int percent = -1;
};

enum Mode { Plain, Worker, Dialog, ModeCount };
const char *const ModeNames[] = {"plain", "worker", "dialog"};

Outcome unpack(const QString &zip, const QString &dest, Mode mode, shell::TForm3 &form)
{
    QDir(dest).removeRecursively();
    Outcome o;
    bool ok = false;
    const double cpuBefore = zolix::bench::cpuMs();
    o.ms = zolix::bench::timeMs([&] {
        if (mode == Dialog) {
            QObject::connect(&form, &shell::TForm3::percentShown, &form, [&o](int p) { o.percent = p; });
            install::UnpackJob job(install::ArchiveKind::Zip, zip, dest);
            form.prepare(job, QStringLiteral("Benchmark"), dest);
            ok = form.exec() == QDialog::Accepted && job.result().ok();
        } else if (mode == Worker) {
            QEventLoop loop;
            QThread *worker = QThread::create([&] {
                install::Extractor extractor;
                ok = extractor.extract(zip, install::ArchiveKind::Zip, dest, nullptr).ok();
            });
            QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
            worker->start();
            loop.exec();
            worker->wait();
            delete worker;
        } else {
            install::Extractor extractor;
            ok = extractor.extract(zip, install::ArchiveKind::Zip, dest, nullptr).ok();
        }
    });
    o.cpuMs = zolix::bench::cpuMs() - cpuBefore;
    QObject::disconnect(&form, &shell::TForm3::percentShown, &form, nullptr);
    if (!ok || (mode == Dialog && o.percent != 100))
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
        fprintf(stderr, "usage: bench_progress ZIP [RUNS [plain|worker|dialog]]\n");
        return 2;
    }
    const QString zip = args.at(1);
    const int runs = args.size() > 2 ? args.at(2).toInt() : 15;
    const QString base = qEnvironmentVariable(
        "BENCH_DEST", QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    const QString dest = QDir(base).filePath(
        QStringLiteral("zolix-bench-progress-%1").arg(QCoreApplication::applicationPid()));
    shell::TForm3 form;

    if (args.size() > 3) {
        const Mode mode = Mode(std::find(ModeNames, ModeNames + ModeCount, args.at(3).toStdString()) - ModeNames);
        if (mode == ModeCount) {
            fprintf(stderr, "no mode %s\n", qPrintable(args.at(3)));
            return 2;
        }
        for (int i = 0; i < runs; ++i)
            printf("%.1f ms\n", unpack(zip, dest, mode, form).ms);
        QDir(dest).removeRecursively();
        return 0;
    }

    for (int m = 0; m < ModeCount; ++m)
        unpack(zip, dest, Mode(m), form); // warms the cache and the dialog
    std::vector<double> ms[ModeCount], cpu[ModeCount], ratio[ModeCount], cpuRatio[ModeCount], listMs;
    int shown = -1;
    for (int round = 0; round < runs; ++round) {
        Outcome o[ModeCount];
        for (int m : zolix::bench::rotatedOrder(ModeCount, round))
            o[m] = unpack(zip, dest, Mode(m), form);
        for (int m = 0; m < ModeCount; ++m) {
            ms[m].push_back(o[m].ms);
            cpu[m].push_back(o[m].cpuMs);
        }
        // The dialog against the worker alone; the worker against no second thread.
        ratio[Dialog].push_back(o[Dialog].ms / o[Worker].ms);
        cpuRatio[Dialog].push_back(o[Dialog].cpuMs / o[Worker].cpuMs);
        ratio[Worker].push_back(o[Worker].ms / o[Plain].ms);
        cpuRatio[Worker].push_back(o[Worker].cpuMs / o[Plain].cpuMs);
        ratio[Plain].push_back(o[Dialog].ms / o[Plain].ms);
        shown = o[Dialog].percent;
        // The part of the dialog's path that reads the archive: the listing pass for the total.
        listMs.push_back(zolix::bench::timeMs([&] {
            QList<install::EntryInfo> entries;
            (void)install::Extractor().list(zip, install::ArchiveKind::Zip, &entries);
        }));
    }
    QDir(dest).removeRecursively();

    printf("progress cost: %s (%lld bytes) unpacked into %s, %d rounds\n", qPrintable(zip),
           static_cast<long long>(QFileInfo(zip).size()), qPrintable(base), runs);
    printf("%-40s %9s %17s %10s\n", "run", "median ms", "min-max ms", "CPU ms");
    const char *names[] = {"plain: extractor on the calling thread", "worker: extractor on a worker thread",
                           "dialog: TForm3 with its progress"};
    for (int m = 0; m < ModeCount; ++m) {
        const zolix::bench::Spread t = zolix::bench::spreadOf(ms[m]);
        printf("%-40s %9.1f %8.1f-%-8.1f %10.1f\n", names[m], t.median, t.min, t.max,
               zolix::bench::spreadOf(cpu[m]).median);
    }
    const zolix::bench::Spread l = zolix::bench::spreadOf(listMs);
    printf("%-40s %9.1f %8.1f-%-8.1f\n", "the listing pass alone", l.median, l.min, l.max);
    const auto line = [](const char *what, const std::vector<double> &t, const std::vector<double> &c) {
        const zolix::bench::Spread r = zolix::bench::spreadOf(t);
        printf("%-18s time %.3f (%.3f-%.3f)", what, r.median, r.min, r.max);
        if (!c.empty()) {
            const zolix::bench::Spread s = zolix::bench::spreadOf(c);
            printf(", CPU %.3f (%.3f-%.3f)", s.median, s.min, s.max);
        }
        printf("\n");
    };
    line("dialog / worker", ratio[Dialog], cpuRatio[Dialog]);
    line("worker / plain", ratio[Worker], cpuRatio[Worker]);
    line("dialog / plain", ratio[Plain], {});
    printf("the dialog ended at %d%%\n", shown);
    zolix::bench::printResult("5 progress dialog while unpacking", "time / same worker without progress",
                              zolix::bench::spreadOf(ratio[Dialog]).median, 1.02);
    zolix::bench::printResult("5 progress dialog while unpacking", "CPU time / same worker without progress",
                              zolix::bench::spreadOf(cpuRatio[Dialog]).median, 0);
    zolix::bench::printResult("5 progress dialog while unpacking", "time / extractor on the calling thread",
                              zolix::bench::spreadOf(ratio[Plain]).median, 0);
    return 0;
}
