// The shell's start-up loading: find the catalogue beside the shell, decipher a private copy, read it.
#pragma once

#include "CatalogueFile.h"
#include "Services.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace zolix::shell {

struct StartupResult {
    enum class Outcome {
        Loaded,
        NoCatalogue,  // no *.zol beside the shell
        NoTempFolder, // the private temporary folder could not be made
        CopyFailed,   // the catalogue could not be copied into it
        Unreadable,   // the copy could not be deciphered or opened
        BadSignature, // the signature test failed
        Damaged,      // a record runs past the end or holds no picture where it says so
        Empty         // no row in any table
    };

    Outcome outcome = Outcome::NoCatalogue;
    // The text of the error box that was shown; empty when loaded.
    QString message;
    // Full path of the catalogue in use (empty when none was found).
    QString catalogueFile;
    ShellCatalogue catalogue;

    bool loaded() const { return outcome == Outcome::Loaded; }
    // The program's exit code for the outcome: 0 when loaded, distinct non-zero codes otherwise.
    int exitCode() const;
};

class CatalogueLoader
{
    Q_DECLARE_TR_FUNCTIONS(zolix::shell::CatalogueLoader)

public:
    // The whole start-up loading. exeFolder is the shell's folder; tempBase the folder in which
    // the private temporary folder is made (see tempBase()). The language is selected first, so
    // that every message comes in it. Failures are shown as error boxes titled "Error" through
    // services.dialogs before returning. The temporary folder and the copy are gone on return,
    // whatever the outcome; the catalogue on the medium is only ever read.
    static StartupResult load(const QString &exeFolder, const QString &tempBase, bool italiano,
                              platform::Services services, QWidget *parent = nullptr);

    // The first *.zol in folder by name without regard to case; hidden and system files are not
    // seen. Returns the full path, or an empty string.
    static QString findCatalogue(const QString &folder);

    // TEMP when it names an existing folder, otherwise the system's temporary folder.
    static QString tempBase();

    // Reads the deciphered copy as the shell does (LOADZOL's reading side).
    static ShellOutcome LOADZOL(const QString &plainCopy, ShellCatalogue &out, QString *error);
};

} // namespace zolix::shell
