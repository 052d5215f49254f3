/*
 * load selects the language, finds the catalogue, and runs LOADZOL inside a TaskJob watched by a
 * LoadingProgress; it then maps each failure to an outcome and an error box. LOADZOL opens the
 * file unbuffered, picks a read mode, derives the key byte and reads through ShellReader. Only on
 * success does it hand the still-open file to the catalogue as its picture source.
 */
#include "shell/CatalogueLoader.h"

#include "catalogue/FileCrypt.h"
#include "catalogue/Job.h"
#include "platform/InterfaceLanguage.h"
#include "catalogue/MediumLayout.h"
#include "catalogue/Secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

namespace zolix::shell {

int StartupResult::exitCode() const
{
    switch (outcome) {
    case Outcome::Loaded: return 0;
    case Outcome::NoCatalogue: return 2;
    case Outcome::BadSignature: return 3;
    case Outcome::Empty: return 4;
    // Damaged, and any value outside the enum, falls through to exit code 5.
    case Outcome::Damaged: break;
    }
    return 5;
}

Status CatalogueLoader::LOADZOL(const QString &path, ShellCatalogue &out, const ShellReader::Progress &progress,
                                std::optional<ShellReadMode> mode)
{
    // Unbuffered: the reader keeps its own small buffer and decides itself how much to read.
    auto file = std::make_unique<QFile>(path);
    // The file stays open for the pictures, which the window's thread reads: a loading job
    // hands it to that thread.
    if (QCoreApplication::instance())
        file->moveToThread(QCoreApplication::instance()->thread());
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {ErrorKind::ReadFailed, file->errorString()};
    const ShellReadMode how = mode ? *mode : ShellReader::modeFor(path);
#if defined(Q_OS_UNIX) && defined(POSIX_FADV_SEQUENTIAL)
    // On optical media every seek costs a tenth of a second: read straight through, and let
    // the kernel read ahead as far as it likes.
    if (how == ShellReadMode::Sequential)
        posix_fadvise(file->handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    // The same key byte deciphers the tables now and the pictures later, which is why it is passed
    // to the picture source.
    const quint8 key = KeyByte(secrets::shellPassword());
    const Status read = ShellReader::read(*file, key, out, how, progress);
    // On failure no picture source is set, and the file is closed when the unique_ptr goes out of
    // scope.
    if (read.ok())
        out.setPictureSource(std::make_shared<ShellPictureSource>(std::move(file), key));
    return read;
}

StartupResult CatalogueLoader::load(const QString &exeFolder, bool italiano, platform::Services services,
                                    QWidget *parent, int progressDelayMs)
{
    platform::InterfaceLanguage::selectItalian(italiano);

    StartupResult result;
    // The loading window is dropped before the error box is shown, so the box never sits behind
    // it. The result is moved out, so fail must be the last use of result.
    auto fail = [&](StartupResult::Outcome outcome, const QString &message) {
        result.outcome = outcome;
        result.message = message;
        result.progress.reset();
        services.dialogs.error(parent, tr("Error"), message, QMessageBox::Ok);
        return std::move(result);
    };

    result.catalogueFile = MediumLayout::findCatalogue(exeFolder);
    // An empty path from findCatalogue means no catalogue was found.
    if (result.catalogueFile.isEmpty())
        return fail(StartupResult::Outcome::NoCatalogue, tr("No .ZOL files found!"));

    result.progress = std::make_unique<platform::LoadingProgress>(tr("Tarvo ZOLIX"), tr("Loading the catalogue…"),
                                                                  parent, progressDelayMs);
    ShellCatalogue loaded;
    // The job captures by reference and exec() returns only when reading has ended, so loaded and
    // result are still alive throughout.
    TaskJob job([&](const TaskJob::Progress &step) { return LOADZOL(result.catalogueFile, loaded, step); });
    platform::LoadingProgress *progress = result.progress.get();
    progress->watch(job);
    job.exec();
    const Status read = job.status();
    // The window is kept only if it appeared, so that it can stay until the main window shows;
    // otherwise it is released now.
    if (!progress->wasShown())
        result.progress.reset();

    if (read.ok()) {
        result.outcome = StartupResult::Outcome::Loaded;
        result.catalogue = std::move(loaded);
        return result;
    }
    // WrongFormat maps to exit code 3 and Empty to 4. Every other kind, ReadFailed included, is
    // reported as Damaged with the native path and the reader's message.
    switch (read.kind()) {
    case ErrorKind::WrongFormat:
        return fail(StartupResult::Outcome::BadSignature, tr("The ZOL file has an error: contact technical support!"));
    case ErrorKind::Empty: return fail(StartupResult::Outcome::Empty, tr(".ZOL File empty!"));
    default: break;
    }
    return fail(StartupResult::Outcome::Damaged, tr("The catalogue %1 could not be read: %2")
                                                     .arg(QDir::toNativeSeparators(result.catalogueFile), read.message()));
}

} // namespace zolix::shell
