#include "CatalogueLoader.h"

#include "CopiaFile.h"
#include "FileCrypt.h"
#include "Language.h"
#include "Secrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace zolix::shell {

int StartupResult::exitCode() const
{
    switch (outcome) {
    case Outcome::Loaded: return 0;
    case Outcome::NoCatalogue: return 2;
    case Outcome::BadSignature: return 3;
    case Outcome::Empty: return 4;
    case Outcome::NoTempFolder:
    case Outcome::CopyFailed:
    case Outcome::Unreadable:
    case Outcome::Damaged: break;
    }
    return 5;
}

QString CatalogueLoader::findCatalogue(const QString &folder)
{
    // QDir matches name filters without regard to case unless told otherwise, and leaves
    // hidden and system files out unless QDir::Hidden / QDir::System are asked for.
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.zol")}, QDir::Files | QDir::Readable,
                                            QDir::Name | QDir::IgnoreCase);
    return names.isEmpty() ? QString() : dir.absoluteFilePath(names.first());
}

QString CatalogueLoader::tempBase()
{
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty() && QFileInfo(temp).isDir())
        return QDir(temp).absolutePath();
    return QDir::tempPath();
}

ShellOutcome CatalogueLoader::LOADZOL(const QString &plainCopy, ShellCatalogue &out, QString *error)
{
    QFile file(plainCopy);
    // Unbuffered: the reader keeps its own small buffer, and pictures go straight into place.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return ShellOutcome::Damaged;
    }
    return CatalogueFile::parseShell(file, out, error);
}

namespace {

void hideFile(const QString &path)
{
#ifdef Q_OS_WIN
    SetFileAttributesW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                       FILE_ATTRIBUTE_HIDDEN);
#else
    Q_UNUSED(path); // the name's leading dot hides it already
#endif
}

} // namespace

StartupResult CatalogueLoader::load(const QString &exeFolder, const QString &tempBase, bool italiano,
                                    platform::Services services, QWidget *parent)
{
    ShellLanguage::select(italiano);

    StartupResult result;
    auto fail = [&](StartupResult::Outcome outcome, const QString &message) {
        result.outcome = outcome;
        result.message = message;
        services.dialogs.error(parent, tr("Error"), message, QMessageBox::Ok);
        return std::move(result);
    };

    result.catalogueFile = findCatalogue(exeFolder);
    if (result.catalogueFile.isEmpty())
        return fail(StartupResult::Outcome::NoCatalogue, tr("No .ZOL files found!"));

    ShellCatalogue loaded;
    ShellOutcome read = ShellOutcome::Damaged;
    QString readError;
    {
        // A fresh folder only this user may enter: nobody can plant a link under the copy's
        // fixed name in advance. It goes, with whatever is in it, at the end of this block,
        // before any message is shown.
        QTemporaryDir temp(QDir(tempBase).filePath(QStringLiteral("zolix-XXXXXX")));
        if (!temp.isValid())
            return fail(StartupResult::Outcome::NoTempFolder,
                        tr("No temporary folder could be made in %1: %2")
                            .arg(QDir::toNativeSeparators(tempBase), temp.errorString()));

        const QString copy = temp.filePath(secrets::tempCopyName());
        if (!CopiaFile(result.catalogueFile, copy)) {
            temp.remove();
            return fail(
                StartupResult::Outcome::CopyFailed,
                tr("The catalogue %1 could not be copied to the temporary folder %2.")
                    .arg(QDir::toNativeSeparators(result.catalogueFile), QDir::toNativeSeparators(temp.path())));
        }
        hideFile(copy);

        TFileCrypt decfile;
        decfile.Password = secrets::shellPassword();
        decfile.Retaindate = false;
        decfile.Filename = copy;
        if (!decfile.ProcessFile()) {
            temp.remove();
            return fail(StartupResult::Outcome::Unreadable,
                        tr("The catalogue %1 could not be read: %2")
                            .arg(QDir::toNativeSeparators(result.catalogueFile), decfile.errorString()));
        }
        read = LOADZOL(copy, loaded, &readError);
        QFile::remove(copy);
    }

    switch (read) {
    case ShellOutcome::Loaded:
        result.outcome = StartupResult::Outcome::Loaded;
        result.catalogue = std::move(loaded);
        return result;
    case ShellOutcome::BadSignature:
        return fail(StartupResult::Outcome::BadSignature, tr("The ZOL file has an error: contact technical support!"));
    case ShellOutcome::Empty: return fail(StartupResult::Outcome::Empty, tr(".ZOL File empty!"));
    case ShellOutcome::Damaged: break;
    }
    return fail(
        StartupResult::Outcome::Damaged,
        tr("The catalogue %1 could not be read: %2").arg(QDir::toNativeSeparators(result.catalogueFile), readError));
}

} // namespace zolix::shell
