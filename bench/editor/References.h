// The references that file benchmarks are measured against: the same bytes read, XOR-ed and,
// for a save, written in the plainest way.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>

// The reference's XOR is a plain byte loop; GCC turns it into vector instructions only at -O3
// (Clang already does at -O2), and a reference held back by its compiler would flatter us.
#if defined(__GNUC__) && !defined(__clang__)
#define BENCH_VECTORISE __attribute__((optimize("O3")))
#else
#define BENCH_VECTORISE
#endif

namespace zolix::bench {

BENCH_VECTORISE inline void xorPlain(char *p, qint64 n, char key)
{
    for (qint64 i = 0; i < n; ++i)
        p[i] = char(p[i] ^ key);
}

inline QFile &openForReading(QFile &f)
{
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return f;
}

// Reads the file in 1 MiB blocks into one buffer and XORs every byte. Returns a byte of the
// result, so that nothing can be left out.
inline quint8 readAndXor(const QString &path)
{
    QFile f(path);
    openForReading(f);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    quint8 sum = 0;
    for (;;) {
        const qint64 got = f.read(buf.data(), buf.size());
        if (got <= 0)
            break;
        xorPlain(buf.data(), got, 0x5A);
        sum = quint8(sum + quint8(buf[got - 1]));
    }
    return sum;
}

// The same into one buffer of the file's size that is kept: what any reader pays that holds
// the whole file in memory (the system hands the memory over page by page as it is first written).
inline QByteArray readAndXorKept(const QString &path)
{
    QFile f(path);
    openForReading(f);
    QByteArray all(f.size(), Qt::Uninitialized);
    qint64 at = 0;
    while (at < all.size()) {
        const qint64 got = f.read(all.data() + at, qMin<qint64>(1 << 20, all.size() - at));
        if (got <= 0)
            qFatal("short read of %s", qPrintable(path));
        xorPlain(all.data() + at, got, 0x5A);
        at += got;
    }
    return all;
}

// Reads and XORs as readAndXor, and writes every block to `out` through QSaveFile, as a safe
// save must: a temporary file, its data synchronised to the disk, then renamed over `out`.
inline void readXorAndSave(const QString &path, const QString &out)
{
    QFile f(path);
    openForReading(f);
    QSaveFile save(out);
    if (!save.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(out));
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = f.read(buf.data(), buf.size());
        if (got <= 0)
            break;
        xorPlain(buf.data(), got, 0x5A);
        if (save.write(buf.constData(), got) != got)
            qFatal("cannot write %s", qPrintable(out));
    }
    if (!save.commit())
        qFatal("cannot write %s", qPrintable(out));
}

} // namespace zolix::bench
