// RAR unpacking without process start-up: the two largest sample archives (RAR 4 and RAR 5)
// unpacked many times in one process by our extractor (with its listing pass and progress
// events, as the shell runs it) and by the plain libarchive loop that bsdtar -xf runs (the
// same read and disk-write objects and extraction flags, no listing, no checks of our own).
//
//   bench_unpack_rar FIXTURES [LOOPS [RUNS]]    defaults 200 unpacks per run, 7 runs
// Environment: BENCH_DEST (folder to unpack into; default /dev/shm when it exists).
#include "bench/editor/BenchRuns.h"

#include "install/ArchiveKind.h"
#include "install/ExtractObserver.h"
#include "install/Extractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <cstdio>

namespace {

// What the shell's dialog keeps of the events: the total and the position.
class Counting : public zolix::install::ExtractObserver
{
public:
    qint64 total = 0;
    qint64 done = 0;
    void progress(qint64 doneNow, qint64 totalNow) override
    {
        done = doneNow;
        total = totalNow;
    }
};

// bsdtar -xf ARCHIVE -C DEST, as libarchive's own tool does it.
bool plainExtract(const QByteArray &archive, const QString &dest)
{
    struct archive *in = archive_read_new();
    archive_read_support_format_rar(in);
    archive_read_support_format_rar5(in);
    struct archive *out = archive_write_disk_new();
    archive_write_disk_set_options(
        out, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    archive_write_disk_set_standard_lookup(out);
    bool ok = archive_read_open_filename(in, archive.constData(), 10240) == ARCHIVE_OK;
    const QByteArray root = QFile::encodeName(dest) + '/';
    archive_entry *entry = nullptr;
    while (ok && archive_read_next_header(in, &entry) == ARCHIVE_OK) {
        archive_entry_copy_pathname(entry, (root + archive_entry_pathname(entry)).constData());
        if (archive_write_header(out, entry) < ARCHIVE_WARN) {
            ok = false;
            break;
        }
        int status = ARCHIVE_EOF;
        // Only files carry data (the RAR 5 reader refuses to read a folder's).
        if (archive_entry_filetype(entry) == AE_IFREG) {
            const void *buffer = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            while ((status = archive_read_data_block(in, &buffer, &size, &offset)) == ARCHIVE_OK)
                archive_write_data_block(out, buffer, size, offset);
        }
        ok = status == ARCHIVE_EOF && archive_write_finish_entry(out) >= ARCHIVE_WARN;
    }
    archive_write_free(out);
    archive_read_free(in);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setlocale(LC_CTYPE, "C.UTF-8"); // as bsdtar under a UTF-8 locale
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: bench_unpack_rar FIXTURES [LOOPS [RUNS]]\n");
        return 2;
    }
    const QStringList archives{QDir(args.at(1)).filePath(QStringLiteral("rar4-normal.rar")),
                               QDir(args.at(1)).filePath(QStringLiteral("rar5-multi.rar"))};
    for (const QString &a : archives) {
        if (!QFileInfo(a).isFile())
            qFatal("no archive %s", qPrintable(a));
    }
    const int loops = args.size() > 2 ? args.at(2).toInt() : 200;
    const int runs = args.size() > 3 ? args.at(3).toInt() : 7;
    const QString base = qEnvironmentVariable(
        "BENCH_DEST", QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    const QString dest = QDir(base).filePath(
        QStringLiteral("zolix-bench-rar-%1").arg(QCoreApplication::applicationPid()));

    const auto ours = [&] {
        for (int i = 0; i < loops; ++i) {
            const QString into = QStringLiteral("%1/%2").arg(dest).arg(i);
            Counting progress;
            zolix::install::Extractor extractor;
            if (!extractor.extract(archives[i % 2], zolix::install::ArchiveKind::Rar, into, &progress).ok()
                || progress.done != progress.total)
                qFatal("our unpacking of %s failed", qPrintable(archives[i % 2]));
        }
    };
    const auto plain = [&] {
        for (int i = 0; i < loops; ++i) {
            const QString into = QStringLiteral("%1/%2").arg(dest).arg(i);
            QDir().mkpath(into);
            if (!plainExtract(QFile::encodeName(archives[i % 2]), into))
                qFatal("the plain unpacking of %s failed", qPrintable(archives[i % 2]));
        }
    };

    std::vector<double> ms[2], ratio;
    for (int round = 0; round < runs + 1; ++round) {
        double t[2] = {};
        for (int i : zolix::bench::rotatedOrder(2, round)) {
            QDir(dest).removeRecursively();
            t[i] = zolix::bench::timeMs(i == 0 ? std::function<void()>(ours) : std::function<void()>(plain));
        }
        if (round == 0)
            continue;
        ms[0].push_back(t[0]);
        ms[1].push_back(t[1]);
        ratio.push_back(t[0] / t[1]);
    }
    QDir(dest).removeRecursively();

    printf("RAR in one process: rar4-normal.rar and rar5-multi.rar in turn, %d unpacks per run into %s, %d runs\n",
           loops, qPrintable(base), runs);
    const char *names[] = {"our extractor (listing + progress)", "plain libarchive loop (bsdtar's)"};
    for (int i = 0; i < 2; ++i) {
        const zolix::bench::Spread s = zolix::bench::spreadOf(ms[i]);
        printf("%-36s %8.1f ms (%.1f-%.1f), %.3f ms per archive\n", names[i], s.median, s.min, s.max, s.median / loops);
    }
    zolix::bench::printResult("3 unpack RAR in one process", "time ours / bsdtar's loop",
                              zolix::bench::spreadOf(ratio).median, 0);
    return 0;
}
