// The folder tree's cost while the shell is idle and another program churns a folder the tree
// shows open: the CPU time of this whole process (every thread) over a fixed wall time, as a
// share of one core. Against it, as the reference, a tree over Qt's QFileSystemModel that shows
// the same folders, which reads a folder again at every change. The two alternate from round
// to round and each figure is the median of the rounds.
//
//   bench_folder_idle [RUNS [SECONDS [FILES]]]   default 5 rounds of 4 s; FILES files stay in
//                                                the churned folder (default 2000)
// Environment: BENCH_WORK (folder for the churned folder; default the system's temporary one).
// Needs python3, which creates and deletes files in the folder throughout.
#include "bench/editor/BenchRuns.h"

#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <vector>

using zolix::platform::FolderTree;

namespace {

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Share of one core used by this process while the event loop runs for ms.
double idleShare(int ms)
{
    QElapsedTimer wall;
    const double before = zolix::bench::cpuMs();
    wall.start();
    spin(ms);
    const double used = zolix::bench::cpuMs() - before;
    return 100.0 * used / double(wall.elapsed());
}

// Our tree, open down to a folder inside the churned one, so that the churned folder is open.
double ourTree(const QString &inside, int ms)
{
    FolderTree tree;
    tree.resize(250, 400);
    tree.show();
    tree.selectPath(inside);
    spin(1000); // settle: first reads and layout
    return idleShare(ms);
}

// The reference: the same folders open in a view over QFileSystemModel.
double referenceTree(const QString &inside, int ms)
{
    QTreeView view;
    auto *model = new QFileSystemModel(&view);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setReadOnly(true);
    model->setRootPath(QString());
    view.setModel(model);
    view.resize(250, 400);
    view.show();
    const QModelIndex index = model->index(inside);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        view.expand(parent);
    view.setCurrentIndex(index);
    spin(1000);
    return idleShare(ms);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const int files = argc > 3 ? std::max(0, atoi(argv[3])) : 2000;

    const QString base = qEnvironmentVariableIsEmpty("BENCH_WORK") ? QDir::tempPath()
                                                                   : qEnvironmentVariable("BENCH_WORK");
    QTemporaryDir work(base + QStringLiteral("/folder-idle-XXXXXX"));
    if (!work.isValid()) {
        fprintf(stderr, "bench_folder_idle: cannot make a folder under %s\n", qPrintable(base));
        return 2;
    }
    const QString churned = work.filePath(QStringLiteral("churned"));
    QDir().mkpath(churned + QStringLiteral("/inside"));
    for (int i = 0; i < files; ++i) {
        QFile file(churned + QStringLiteral("/kept%1.txt").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return 2;
    }

    // About a thousand files made and removed a second, as a busy build or download would.
    QProcess churn;
    churn.setProgram(QStringLiteral("python3"));
    churn.setArguments({QStringLiteral("-c"),
                        QStringLiteral("import os, sys, time\n"
                                       "d = sys.argv[1]\n"
                                       "i = 0\n"
                                       "while True:\n"
                                       "    p = os.path.join(d, 'tmp%d' % (i % 50))\n"
                                       "    open(p, 'w').close()\n"
                                       "    os.remove(p)\n"
                                       "    i += 1\n"
                                       "    if i % 10 == 0: time.sleep(0.01)\n"),
                        churned});
    churn.start();
    if (!churn.waitForStarted()) {
        fprintf(stderr, "bench_folder_idle: python3 could not be started\n");
        return 2;
    }

    const QString inside = churned + QStringLiteral("/inside");
    std::vector<double> ours;
    std::vector<double> reference;
    for (int round = 0; round < runs; ++round) {
        for (const int step : zolix::bench::rotatedOrder(2, round)) {
            if (step == 0)
                ours.push_back(ourTree(inside, seconds * 1000));
            else
                reference.push_back(referenceTree(inside, seconds * 1000));
        }
    }
    churn.kill();
    churn.waitForFinished();

    const zolix::bench::Spread o = zolix::bench::spreadOf(ours);
    const zolix::bench::Spread r = zolix::bench::spreadOf(reference);
    printf("folder tree idle while a folder it shows open churns (%d files kept, %d rounds of %d s)\n", files, runs,
           seconds);
    printf("%-34s %8s %17s\n", "tree", "median %", "min-max %");
    printf("%-34s %8.2f %8.2f-%-8.2f\n", "ours (watches open folders)", o.median, o.min, o.max);
    printf("%-34s %8.2f %8.2f-%-8.2f\n", "QFileSystemModel (reference)", r.median, r.min, r.max);
    zolix::bench::printResult("6 folder tree idle", "% of a core, a shown folder churning", o.median, 2.0);
    zolix::bench::printResult("6 folder tree idle", "reference % of a core (QFileSystemModel)", r.median, 0);
    return 0;
}
