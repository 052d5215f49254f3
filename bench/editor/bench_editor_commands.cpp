// Editor commands at the bound of 2000 rows, each timed through the real main window (shown,
// offscreen) from the command's handler until the window has repainted, and set against the
// same command on a table that ends at 20 rows:
// - Sort: a table of 2000 rows in descending order of Name (every comparison of the bubble
//   sort exchanges), each row with a picture.
// - Insert at row 1 of a table of 1999 rows (it then holds 2000).
// - Ins.Dir: a folder of 2000 files, 1999 of them .EXE, .ZIP or .RAR, into an empty table
//   (its blank row and the 1999 rows); the import dialog is confirmed as soon as it runs.
// - Drop: 500 .ZIP files on a table of 1500 rows.
// The 20-row commands: Sort of 20 rows, Insert on 19 rows, a folder of 20 files (19 taken),
// 5 files dropped on 15 rows. Before each run the table is set back, untimed.
//
//   bench_editor_commands [RUNS [COMMAND]]   default 15 runs of each command and size; COMMAND
//                                            (the start of a name, such as Sort) runs that one
//                                            alone, for a profiler
// Environment: BENCH_WORK (where the folders of files are made; default the temporary folder).
#include "bench/editor/BenchRuns.h"
#include "bench/editor/BenchServices.h"
#include "bench/editor/BigCatalogue.h"

#include "editor/EditorDialogs.h"
#include "editor/ImportDialog.h"
#include "editor/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using zolix::TableKind;

namespace {

struct Command {
    const char *name;
    // Sets the window up for a run at the bound (big) or at 20 rows; untimed.
    std::function<void(bool big)> setUp;
    // The command itself.
    std::function<void(bool big)> run;
    // The Games table's rows afterwards, as a check that the command did its work.
    int rowsAfterBig;
    int rowsAfterSmall;
};

// A folder of files, count - 1 of them programs (.EXE, .ZIP and .RAR in turn) and one text file.
void makeFolder(const QString &path, int count)
{
    QDir().mkpath(path);
    const char *extensions[] = {".EXE", ".ZIP", ".RAR"};
    for (int i = 0; i < count; ++i) {
        const QString name = i + 1 == count
            ? QStringLiteral("README.TXT")
            : QStringLiteral("PROG%1%2").arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(extensions[i % 3]));
        QFile f(QDir(path).filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
    }
}

// count .ZIP files in a folder, native separators, as a drop hands them on.
QStringList makeDropFiles(const QString &path, int count)
{
    QDir().mkpath(path);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QFile f(QDir(path).filePath(QStringLiteral("DROP%1.ZIP").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        names.append(QDir::toNativeSeparators(f.fileName()));
    }
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 15;
    const QString only = args.size() > 2 ? args.at(2) : QString();
    // The offscreen platform says at every modal dialog that it cannot raise a window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            fprintf(stderr, "%s%s\n", type == QtFatalMsg ? "fatal: " : "", qPrintable(text));
        if (type == QtFatalMsg)
            abort();
    });

    QTemporaryDir work(
        QDir(qEnvironmentVariable("BENCH_WORK", QDir::tempPath())).filePath(QStringLiteral("zolix-commands-XXXXXX")));
    if (!work.isValid())
        qFatal("no work folder: %s", qPrintable(work.errorString()));
    const QString bigFolder = work.filePath(QStringLiteral("folder2000"));
    const QString smallFolder = work.filePath(QStringLiteral("folder20"));
    makeFolder(bigFolder, 2000);
    makeFolder(smallFolder, 20);
    const QStringList bigDrop = makeDropFiles(work.filePath(QStringLiteral("drop500")), 500);
    const QStringList smallDrop = makeDropFiles(work.filePath(QStringLiteral("drop5")), 5);

    // The tables the commands start from; copies share their cells and pictures.
    const zolix::Catalogue sortBig = zolix::bench::makeGamesTable(2000, true);
    const zolix::Catalogue sortSmall = zolix::bench::makeGamesTable(20, true);
    const zolix::Catalogue insertBig = zolix::bench::makeGamesTable(1999, true);
    const zolix::Catalogue insertSmall = zolix::bench::makeGamesTable(19, true);
    const zolix::Catalogue dropBig = zolix::bench::makeGamesTable(1500, true);
    const zolix::Catalogue dropSmall = zolix::bench::makeGamesTable(15, true);

    zolix::bench::BenchServices services;
    zolix::editor::TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, QCoreApplication::applicationDirPath());
    window.show();
    QCoreApplication::processEvents();

    const auto start = [&](const zolix::Catalogue &from) {
        window.catalogue() = from;
        window.setActiveTable(TableKind::Games);
        window.setCurrentCell(TableKind::Games, 1);
        window.repaint();
        QCoreApplication::processEvents();
    };
    const auto emptyTable = [&] {
        window.catalogue().clear(true);
        window.setActiveTable(TableKind::Games);
        window.repaint();
        QCoreApplication::processEvents();
    };

    const std::vector<Command> commands{
        {"Sort", [&](bool big) { start(big ? sortBig : sortSmall); }, [&](bool) { window.SortbtnClick(); }, 2000, 20},
        {"Insert at row 1", [&](bool big) { start(big ? insertBig : insertSmall); },
         [&](bool) { window.AddbtnClick(); }, 2000, 20},
        {"Ins.Dir of a folder",
         [&](bool big) {
             emptyTable();
             if (!dialogs.importDialog().selectFolder(big ? bigFolder : smallFolder))
                 qFatal("the import dialog cannot select the folder");
         },
         [&](bool) {
             // Done, as soon as the dialog runs.
             QTimer::singleShot(0, &dialogs.importDialog(), &zolix::editor::TForm4::OKbtnClick);
             window.insdirbtnClick();
         },
         2000, 20},
        {"Drop of files", [&](bool big) { start(big ? dropBig : dropSmall); },
         [&](bool big) { window.DroppedFilesDroped(big ? bigDrop : smallDrop); }, 2000, 20},
    };

    printf("editor commands through the main window (offscreen), %d runs each after one warm-up, "
           "from the handler until the window has repainted\n",
           runs);
    printf("%-22s %12s %17s %12s %17s %9s\n", "command", "2000 rows ms", "min-max", "20 rows ms", "min-max", "ratio");
    for (const Command &c : commands) {
        if (!QLatin1String(c.name).startsWith(only))
            continue;
        std::vector<double> ms[2];
        for (int round = 0; round < runs + 1; ++round) {
            for (int i : zolix::bench::rotatedOrder(2, round)) {
                const bool big = i == 0;
                c.setUp(big);
                const double t = zolix::bench::timeMs([&] {
                    c.run(big);
                    window.repaint();
                });
                const int rows = window.catalogue().table(TableKind::Games).rowCount();
                if (rows != (big ? c.rowsAfterBig : c.rowsAfterSmall) || !services.dialogs.boxes.isEmpty())
                    qFatal("%s left %d rows (boxes: %s)", c.name, rows,
                           qPrintable(services.dialogs.boxes.join(QStringLiteral(" / "))));
                if (round > 0)
                    ms[i].push_back(t);
            }
        }
        const zolix::bench::Spread b = zolix::bench::spreadOf(ms[0]);
        const zolix::bench::Spread s = zolix::bench::spreadOf(ms[1]);
        printf("%-22s %12.2f %8.2f-%-8.2f %12.2f %8.2f-%-8.2f %9.1f\n", c.name, b.median, b.min, b.max, s.median, s.min,
               s.max, b.median / s.median);
        const std::string target = std::string("4 editor ") + c.name + " at 2000 rows";
        zolix::bench::printResult(target.c_str(), "ms", b.median, 100);
        zolix::bench::printResult(target.c_str(), "time / same at 20 rows", b.median / s.median, 0);
    }
    return 0;
}
