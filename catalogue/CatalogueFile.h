// The .zol catalogue file: writer, the editor's reader and the shell's reader.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/ShellCatalogue.h"
#include "catalogue/Status.h"

#include <QCoreApplication>
#include <QIODevice>
#include <array>
#include <functional>

namespace zolix {

enum class Layout { Current, Legacy };

class CatalogueFile
{
    Q_DECLARE_TR_FUNCTIONS(zolix::CatalogueFile)

public:
    // Called as a file is read or written: bytes done of the file's size.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Writes the current layout, every byte XOR `key` (0 writes plain bytes). Blank rows are left out.
    // Refused for a cell that cannot be encoded, WriteFailed when the device fails.
    static Status write(const Catalogue &catalogue, QIODevice &out, quint8 key, const Progress &progress = {});
    // The plain bytes of the current layout.
    static QByteArray serialize(const Catalogue &catalogue);

    // Enciphers and writes through QSaveFile: the former file is replaced only once the new one
    // is complete, so a failed save never leaves a plain, partial or missing catalogue.
    // The message names the file and the cause.
    static Status save(const Catalogue &catalogue, const QString &path, const Progress &progress = {});

    // The editor's Open: reads and deciphers in memory, never writes the user's file. On failure
    // `out` is left as it was and the message names the file and what is wrong. WrongFormat when
    // the file is no catalogue at all (its signature is wrong), ReadFailed when the system failed
    // to read it, NotFound when it is not there, Damaged or Refused when its content is unusable.
    static Status loadEditor(const QString &path, Catalogue &out, Layout *layout = nullptr,
                             const Progress &progress = {});

    // Whether deciphered bytes begin as every catalogue does: the first four signature bytes,
    // which both layouts share.
    static bool hasSignature(QByteArrayView plainHead);

    // A table's name as messages about the catalogue give it ("Games", "Utilities", "Other").
    static QString tableName(TableKind kind);

    // Reads deciphered bytes as the editor does: current and legacy layout, markers in any case,
    // stray bytes skipped. All or nothing: a damaged file fails and `out` is untouched.
    // A device that fails to read, or whose size changes while it is read, is a ReadFailed
    // error, never the end of the catalogue.
    static Status parseEditor(QIODevice &plain, Catalogue &out, Layout *layout = nullptr, quint8 key = 0,
                              const Progress &progress = {});

    // Reads deciphered bytes as the shell does: current layout only, the four-byte signature rule
    // (see ShellReader, which also reads enciphered bytes and leaves the pictures in the file).
    static Status parseShell(QIODevice &plain, ShellCatalogue &out);
};

} // namespace zolix
