// The shell's start-up loading: find the catalogue beside the shell and read it where it lies.
#pragma once

#include "catalogue/CatalogueFile.h"
#include "platform/LoadingProgress.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace zolix::shell {

struct StartupResult {
    enum class Outcome {
        Loaded,
        NoCatalogue,  // no *.zol beside the shell
        BadSignature, // the signature test failed
        Damaged,      // unreadable, or a record runs past the end or holds no picture where it says so
        Empty         // no row in any table
    };

    Outcome outcome = Outcome::NoCatalogue;
    // The text of the error box that was shown; empty when loaded.
    QString message;
    // Full path of the catalogue in use (empty when none was found).
    QString catalogueFile;
    ShellCatalogue catalogue;
    // The loading window, when loading took long enough to show it: it stays until the main
    // window shows (reset it then).
    std::unique_ptr<platform::LoadingProgress> progress;

    bool loaded() const { return outcome == Outcome::Loaded; }
    // The program's exit code for the outcome: 0 when loaded, distinct non-zero codes otherwise.
    int exitCode() const;
};

class CatalogueLoader
{
    Q_DECLARE_TR_FUNCTIONS(zolix::shell::CatalogueLoader)

public:
    // The whole start-up loading. exeFolder is the shell's folder. The language is selected
    // first, so that every message comes in it. Failures are shown as error boxes titled "Error"
    // through services.dialogs before returning (the loading window gone first). The catalogue
    // is read and deciphered in memory, never copied: nothing is written anywhere, and the file
    // stays open in the result for the pictures, which are read when their row is shown.
    // Loading that lasts longer than progressDelayMs shows the loading window.
    static StartupResult load(const QString &exeFolder, bool italiano, platform::Services services,
                              QWidget *parent = nullptr,
                              int progressDelayMs = platform::LoadingProgress::DefaultDelayMs);

    // Reads the enciphered catalogue file as the shell does (LOADZOL), choosing how to read by
    // the file system it lies on. On success the file stays open as out's picture source.
    // mode, when given, overrides that choice (benchmarks compare both). Fails as
    // ShellReader::read does, and with ReadFailed when the file cannot be opened.
    static Status LOADZOL(const QString &file, ShellCatalogue &out, const ShellReader::Progress &progress = {},
                          std::optional<ShellReadMode> mode = std::nullopt);
};

} // namespace zolix::shell
