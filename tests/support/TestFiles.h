// Reading, writing and listing files in tests: one copy for every test program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zolix::test {

// The file's bytes, or "<missing>" when it cannot be read (so a missing file never equals an
// empty one).
QByteArray readAll(const QString &path);

// Writes bytes as the whole file. A failure is also recorded as a failure of the running test,
// so a caller that goes on without looking cannot pass by accident.
bool writeFile(const QString &path, const QByteArray &bytes);

// Everything under dir, hidden items included, one sorted line per item: "d path" for a
// folder, "f path size" for a file, "l path -> target" for a link (not followed).
QStringList treeOf(const QString &dir);

} // namespace zolix::test
