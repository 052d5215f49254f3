// Shell start-up with the largest catalogue (3 tables x 2000 rows, every row with a picture)
// against the same shell with a catalogue of one row and no picture: time from process start
// to the main window shown, and peak memory.
//
// Two measurements, each alternating the large and the small catalogue:
// - "window": this program starts the shell exactly as its main() does (the same loader, window
//   and CD list) and stamps the moment the window has painted for the first time; the parent
//   compares it with the moment it started the process. Nothing is waited for after that.
// - "program": the real ZOLIXShell, copied beside each catalogue, timed from start to exit.
//   When the program knows ZOLIXSHELL_QUIT_WHEN_SHOWN it quits once shown; otherwise it runs
//   its screenshot mode (ZOLIXSHELL_SCREENSHOT), which waits a fixed 700 ms for the folder
//   tree, grabs and saves a picture and closes: the ratio then carries that constant in both.
//
//   bench_shell_startup [ZOLIXSHELL [RUNS [ROWS]]]   the whole benchmark (defaults: the shell of
//                                                     this build, 7 runs, 2000 rows per table)
//   bench_shell_startup --make FOLDER ROWS           writes FOLDER/catalogue.zol (0 rows: the
//                                                     one-row catalogue without picture)
//   bench_shell_startup --child FOLDER               one start-up as the shell's main() does it
#include "BenchRuns.h"
#include "BigCatalogue.h"

#include "CatalogueLoader.h"
#include "CdListDialog.h"
#include "Language.h"
#include "MainWindow.h"
#include "QtServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <map>

namespace {

// Stamps the end of the window's first paint, prints the figures and ends the process at once:
// tearing down a window over half a gigabyte of pictures is not part of the start-up.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The stamp is taken once this paint has been handled and flushed.
            QTimer::singleShot(0, [] {
                const qint64 shown = bench::monotonicNs();
                printf("shown_ns=%lld\nrss_kb=%ld\n", static_cast<long long>(shown), bench::peakRssKb());
                fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The shell's main() up to the window's first show, with exeFolder given instead of taken
// from the program's own folder.
int childStart(int argc, char **argv, const QString &exeFolder)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXShell"));

    const bool italiano = zolix::shell::CheckItaliano({});
    zolix::platform::QtServices qtServices;
    const zolix::platform::Services services = qtServices.services();

    zolix::shell::StartupResult loaded = zolix::shell::CatalogueLoader::load(
        exeFolder, zolix::shell::CatalogueLoader::tempBase(), italiano, services);
    if (!loaded.loaded())
        return loaded.exitCode();

    zolix::shell::TForm1 form(services, std::move(loaded.catalogue), exeFolder, italiano);
    auto *cdList = new zolix::shell::TForm4(form.services(), &form);
    form.m_listHook = [&form, cdList] {
        cdList->setSource(&form.catalogue().catalogue, form.catalogue().has,
                          form.services().volumes.label(form.mediumRoot()));
        cdList->run(form.italiano());
    };
    form.m_retranslateHooks.push_back([cdList] { cdList->retranslateUi(); });

    FirstPaint watcher;
    form.installEventFilter(&watcher);
    form.show();
    QTimer::singleShot(30000, [] {
        fprintf(stderr, "the window was not painted within 30 s\n");
        _exit(3);
    });
    return QApplication::exec();
}

void makeCatalogue(const QString &folder, int rowsPerTable)
{
    QDir().mkpath(folder);
    QString error;
    const QString path = QDir(folder).filePath(QStringLiteral("catalogue.zol"));
    if (!zolix::CatalogueFile::save(bench::makeCatalogue(rowsPerTable, true), path, &error))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
}

bool fileContains(const QString &path, const QByteArray &needle)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(needle);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return childStart(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--make")) {
        makeCatalogue(args.at(2), args.at(3).toInt());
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

    // Each catalogue in a folder of its own with a copy of the shell: it looks beside itself.
    QTemporaryDir work(QDir(qEnvironmentVariable("BENCH_WORK", QDir::tempPath())).filePath(QStringLiteral("zolix-shell-XXXXXX")));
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

    const bool quitWhenShown = fileContains(shell, "ZOLIXSHELL_QUIT_WHEN_SHOWN");
    const QString png = work.filePath(QStringLiteral("shot.png"));
    const QStringList programEnv = quitWhenShown ? QStringList{QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN=1")}
                                                 : QStringList{QStringLiteral("ZOLIXSHELL_SCREENSHOT=") + png};

    // window-big, window-small, program-big, program-small, in rotating order.
    struct Variant
    {
        const char *name;
        bool program;
        QString folder;
    };
    const std::vector<Variant> variants{{"window big", false, big},
                                        {"window small", false, small},
                                        {"program big", true, big},
                                        {"program small", true, small}};
    std::map<std::string, std::vector<double>> ms, rss;
    for (int round = 0; round < runs + 1; ++round) {
        for (int i : bench::rotatedOrder(int(variants.size()), round)) {
            const Variant &v = variants[i];
            bench::ChildRun run;
            if (v.program) {
                run = bench::runChild(QDir(v.folder).filePath(QStringLiteral("ZOLIXShell")), {}, programEnv);
            } else {
                run = bench::runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), v.folder});
            }
            if (!run.ok) {
                fprintf(stderr, "%s: the shell ended with %d\n", v.name, run.exitCode);
                return 1;
            }
            if (round == 0)
                continue; // the first round warms the caches
            const double t = v.program ? run.wallMs : double(qint64(run.value("shown_ns")) - run.startNs) / 1e6;
            ms[v.name].push_back(t);
            rss[v.name].push_back(double(run.maxRssKb) * 1024);
        }
    }

    const double mib = double(1 << 20);
    printf("shell start-up: catalogue of %d rows x 3 tables with pictures (%.1f MiB) against one row without "
           "picture (%lld bytes); %d runs after one warm-up round\n",
           rowsPerTable, double(bigBytes) / mib, static_cast<long long>(smallBytes), runs);
    printf("program mode: %s\n", quitWhenShown ? "ZOLIXSHELL_QUIT_WHEN_SHOWN (quits once shown)"
                                               : "ZOLIXSHELL_SCREENSHOT (700 ms wait, grab, PNG, close included)");
    printf("%-14s %9s %17s %10s\n", "run", "median ms", "min-max ms", "peak MiB");
    for (const Variant &v : variants) {
        const bench::Spread t = bench::spreadOf(ms[v.name]);
        printf("%-14s %9.1f %8.1f-%-8.1f %10.1f\n", v.name, t.median, t.min, t.max,
               bench::spreadOf(rss[v.name]).median / mib);
    }
    const auto med = [&](const char *n) { return bench::spreadOf(ms[n]).median; };
    const auto peak = [&](const char *n) { return bench::spreadOf(rss[n]).median; };
    // Memory: the large start's peak over the small start's peak plus the catalogue's size.
    const auto memory = [&](const char *b, const char *s) { return (peak(b) - peak(s)) / double(bigBytes); };
    bench::printResult("1 shell start-up (to first paint)", "time big / small", med("window big") / med("window small"), 1.5);
    bench::printResult("1 shell start-up (to first paint)", "(peak big - peak small) / file",
                       memory("window big", "window small"), 1.25);
    if (quitWhenShown) {
        bench::printResult("1 shell program, quit when shown", "time big / small",
                           med("program big") / med("program small"), 1.5);
    } else {
        bench::printResult("1 shell program, screenshot mode", "time big / small",
                           med("program big") / med("program small"), 1.5);
        bench::printResult("1 shell program, screenshot mode", "time big / small, 700 ms taken off both",
                           (med("program big") - 700) / (med("program small") - 700), 1.5);
    }
    bench::printResult("1 shell program", "(peak big - peak small) / file", memory("program big", "program small"), 1.25);
    return 0;
}
