// Save and open of the largest catalogue (3 tables x 2000 rows, every row with a picture),
// each as a ratio to reading the same file and XOR-ing it in a plain loop, in the same run.
#include "CatalogueFile.h"
#include "FileCrypt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace zolix;

namespace {

double timeIt(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The reference: read the file in 1 MiB blocks and XOR every byte, as simply as possible.
quint64 readAndXor(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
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

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rowsPerTable = argc > 1 ? atoi(argv[1]) : 2000;
    const int runs = argc > 2 ? atoi(argv[2]) : 5;

    Catalogue cat;
    cat.emptyForReading();
    for (TableKind kind : AllTableKinds) {
        for (int r = 0; r < rowsPerTable; ++r) {
            ProgramEntry e;
            e.setCell(Name, QStringLiteral("Program %1").arg(r));
            e.setCell(Path, QStringLiteral("\\FOLDER\\PROGRAM%1.ZIP").arg(r));
            e.setCell(SizeMB, QString::number(r % 700));
            e.setCell(Category, QStringLiteral("Arcade"));
            e.setCell(Notes, QStringLiteral("Some notes about this program.\r\nA second line."));
            e.setCell(Run, QStringLiteral("RUN%1.EXE").arg(r));
            QImage img(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
            img.fill(qRgb(r % 256, (r * 7) % 256, tableIndex(kind) * 80));
            cat.appendRowWithPicture(kind, e, PreviewImage::fromImage(img));
        }
    }
    cat.ensureOneRow();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.zol"));
    std::vector<double> save, open, base;
    for (int i = 0; i < runs; ++i) {
        save.push_back(timeIt([&] {
            QString error;
            if (!CatalogueFile::save(cat, path, &error))
                qFatal("save failed: %s", qPrintable(error));
        }));
        base.push_back(timeIt([&] { readAndXor(path); }));
        open.push_back(timeIt([&] {
            Catalogue back;
            QString error;
            if (!CatalogueFile::loadEditor(path, back, &error))
                qFatal("open failed: %s", qPrintable(error));
        }));
    }
    const double size = double(QFile(path).size()) / (1 << 20);
    const double b = median(base);
    printf("catalogue: %d rows x 3 tables, %.1f MiB, %d runs (medians)\n", rowsPerTable, size, runs);
    printf("%-28s %10s %8s\n", "step", "ms", "ratio");
    printf("%-28s %10.1f %8.2f\n", "read + XOR (reference)", b, 1.0);
    printf("%-28s %10.1f %8.2f\n", "save", median(save), median(save) / b);
    printf("%-28s %10.1f %8.2f\n", "open", median(open), median(open) / b);
    printf("peak RSS of the whole run: %ld MiB\n", peakRssKb() / 1024);
    return 0;
}
