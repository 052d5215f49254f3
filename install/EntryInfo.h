// One entry of an archive as a listing shows it.
#pragma once

#include <QList>
#include <QString>

namespace zolix::install {

struct EntryInfo {
    QString name;    // as stored, with '/' separators, decoded as UTF-8 whatever the process locale
    qint64 size = 0; // uncompressed size recorded in the archive (0 for folders and links)
    bool isDir = false;
    bool isSymlink = false;
    // The header says the data is enciphered: it cannot be unpacked without a password.
    bool encrypted = false;
};

// Sum of the recorded uncompressed sizes: the maximum of the ZIP progress bar.
qint64 totalSize(const QList<EntryInfo> &entries);

} // namespace zolix::install
