// ZIP archives made on the spot for the unpacking tests, written with libarchive.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zolix::test {

// One entry of a ZIP made by makeZip: a file with its data, a folder, or a symbolic link to
// target.
struct ZipItem {
    enum Type { File, Dir, Link };
    ZipItem(const QByteArray &name, const QByteArray &data = {}, Type type = File, const QByteArray &target = {})
        : name(name)
        , data(data)
        , type(type)
        , target(target)
    {}
    QByteArray name;
    QByteArray data;
    Type type;
    QByteArray target;
};

// Writes a ZIP at path (making its folder) with the items in order. Names are stored exactly
// as given, hostile ones included; every entry has the same time, so the bytes do not depend
// on when the test runs. False when the archive could not be written whole.
bool makeZip(const QString &path, const QList<ZipItem> &items);

} // namespace zolix::test
