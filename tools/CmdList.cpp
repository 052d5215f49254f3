// zolcat list: the CD list text of a catalogue, as the shell writes it to a file.
#include "tools/Commands.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CdList.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/Secrets.h"
#include "catalogue/TextCodec.h"

#include <QDir>
#include <QFile>

namespace {

const QCommandLineOption Utf8Option(QStringLiteral("utf8"),
                                    QStringLiteral("UTF-8 text with LF line ends, for pipes and other tools, "
                                                   "instead of the Windows-1252 text with CR LF line ends that the "
                                                   "menu writes to its text file."));

void declareList(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Prints the program list of a catalogue (name, category and size of each program, by "
                       "table) as the menu writes it to a text file: Windows-1252 text with CR LF line ends, "
                       "unless --utf8 is given."));
    parser.addPositionalArgument(QStringLiteral("FILE.zol"), QStringLiteral("The catalogue file."));
    parser.addOption(Utf8Option);
}

// The catalogue is read the way the shell reads it from the medium, so the listed tables are
// exactly those the shell would list: the ones that received at least one record.
int cmdList(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return zolix::zolcat::Usage;
    const QString path = args.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return zolix::zolcat::fail(
            QStringLiteral("cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Read as the shell reads it, so that a read error is one and never a shorter list.
    zolix::ShellCatalogue read;
    const zolix::Status status = zolix::ShellReader::read(file, zolix::KeyByte(zolix::secrets::shellPassword()), read,
                                                          zolix::ShellReadMode::Sequential);
    const QString shown = QDir::toNativeSeparators(path);
    switch (status.kind()) {
    case zolix::ErrorKind::None:
    case zolix::ErrorKind::Empty: break; // an empty catalogue lists nothing
    case zolix::ErrorKind::WrongFormat:
        return zolix::zolcat::fail(QStringLiteral("%1 is not a catalogue").arg(shown));
    case zolix::ErrorKind::ReadFailed:
        return zolix::zolcat::fail(QStringLiteral("cannot read %1: %2").arg(shown, status.message()));
    default: return zolix::zolcat::fail(QStringLiteral("%1 is damaged: %2").arg(shown, status.message()));
    }

    // The list is Windows-1252 bytes: they go to stdout untouched, not through a text stream.
    QByteArray text = zolix::CdList::text(zolix::CdList::rows(read, read.has));
    if (parser.isSet(Utf8Option))
        text = zolix::TextCodec::fromCp1252(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8();
    zolix::zolcat::out().flush();
    QFile stdOut;
    if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(text) != text.size() || !stdOut.flush())
        return zolix::zolcat::fail(QStringLiteral("cannot write the list: %1").arg(stdOut.errorString()));
    return zolix::zolcat::Ok;
}

} // namespace

ZOLCAT_COMMAND("list", "prints the program list of a catalogue, as the menu writes it", declareList, cmdList);
