// The check of a built medium: every row's file there, archives readable, sizes honest, names a
// disc can hold, the medium's own programs present.
#pragma once

#include "catalogue/TableKind.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace zolix::medium {

struct Finding {
    enum class Severity { Error, Warning };
    enum class Kind {
        PartMissing,       // the launcher, shell, runtime, autorun.sh or catalogue is not there
        CatalogueUnusable, // the catalogue cannot be read, or the shell would find it empty
        NoPath,            // the row names no file
        FileMissing,       // the row's archive or program is not on the medium
        ArchiveUnreadable, // damaged, encrypted, or not the ZIP/RAR its name says
        RunFileMissing,    // Run names a file that is not beside the archive
        SizeUnderstated,   // Size(MB) below what the archive unpacks to
        SizeOverstated,    // Size(MB) more than twice what the archive unpacks to
        NameTooLong,       // a name a Joliet image cannot hold
        NamesDifferInCase, // two names in one folder that only letter case tells apart
        OverCapacity       // larger than a CD or a single-layer DVD
    };

    Severity severity = Severity::Error;
    Kind kind = Kind::FileMissing;
    // The table and row Name for a row's finding; none for a finding about the medium itself.
    std::optional<TableKind> table;
    QString rowName;
    // The path concerned: a catalogue path ("\GAMES\RACER.ZIP") for rows, otherwise the path
    // on the medium with back-slashes as the catalogue writes them.
    QString path;
    // What is wrong, in the current language.
    QString text;

    bool isError() const { return severity == Severity::Error; }
};

struct CheckReport {
    QList<Finding> findings;
    // Bytes the medium's files take on a disc (each file rounded up to whole 2048-byte sectors).
    qint64 mediumBytes = 0;
    // The catalogue that was read (full path), empty when none was found.
    QString catalogueFile;
    // The folder taken as the medium's root, and the folder of its shell files (the root or
    // the CD subdirectory).
    QString root;
    QString mediumFolder;
    int rowsChecked = 0;
    int archivesListed = 0;

    int errorCount() const;
    int warningCount() const;
    bool hasErrors() const { return errorCount() > 0; }
};

class MediumCheck
{
    Q_DECLARE_TR_FUNCTIONS(zolix::medium::MediumCheck)

public:
    // What a CD and a single-layer DVD hold: 700 MiB, and the 4.7 GB written on the disc.
    static constexpr qint64 CdBytes = 700LL * 1024 * 1024;
    static constexpr qint64 DvdBytes = 4700LL * 1000 * 1000;
    // The longest name a Joliet directory record holds.
    static constexpr int JolietNameLength = 64;

    // mediumDir is the disc's root or the folder of the shell files (MediumLayout says which
    // is which). Reads the catalogue beside the shell files as the shell would, finds every
    // row's file from the medium's root as the shell finds it, lists every archive (headers
    // only, nothing is unpacked) and walks the whole medium. Errors first, then warnings, each
    // group in the order met.
    static CheckReport check(const QString &mediumDir);

    // One line for a finding: severity, table, row Name and path, then what is wrong, as in
    // "error: Games, "Racer", \GAMES\RACER.ZIP: the archive is not on the medium".
    static QString line(const Finding &finding);
    // "No problems found." or "2 errors, 1 warning." in the current language.
    static QString summary(const CheckReport &report);
};

} // namespace zolix::medium
