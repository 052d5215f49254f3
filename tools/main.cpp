// zolcat: command-line front to the catalogue core and the extractor.
#include "tools/Commands.h"

#include "catalogue/HelpText.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zolix::zolcat {

namespace {

// This is a function-local static, so it is built on first use. The `ZOLCAT_COMMAND` registrations
// in other files may run during static initialization before anything else here. `std::map` keeps
// the names sorted, so help lists the commands in alphabetical order.
std::map<QString, Command> &registry()
{
    static std::map<QString, Command> r;
    return r;
}

void declareTop(QCommandLineParser &parser)
{
    QString description = QStringLiteral(
        "Works on ZOLIX catalogues, media and disc images from scripts.\n\nCommands:\n");
    // The widest name sets the column. With "mkiso" and "unpack" the width is 6, so "mkiso" is
    // padded by one space and both summaries start in the same column.
    qsizetype width = 0;
    for (const auto &[name, command] : registry())
        width = std::max(width, name.size());
    for (const auto &[name, command] : registry())
        description += QStringLiteral("  %1  %2\n").arg(name.leftJustified(width), QString::fromUtf8(command.summary));
    description += QStringLiteral("\n\"zolcat COMMAND --help\" describes a command and its options.\n"
                                  "Exit status: 0 success, 1 bad input or failure (one line on standard error), "
                                  "2 wrong usage.");
    parser.setApplicationDescription(description);
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("The command to run, one of those above."));
    parser.addPositionalArgument(QStringLiteral("ARGUMENTS"), QStringLiteral("The command's arguments and options."),
                                 QStringLiteral("[ARGUMENTS...]"));
}

// Answers --help and --version, and refuses what the parser cannot read. Returns -1 when the
// command line is fine to act on, else the exit code.
int answerParser(QCommandLineParser &parser, const QStringList &arguments, const QString &shownName)
{
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // `parse`, unlike `process`, does not exit on its own. Errors print the reason and the usage
    // line, and return `Usage`.
    if (!parser.parse(arguments)) {
        err() << "zolcat: " << parser.errorText() << '\n' << usageLine(parser, shownName) << Qt::endl;
        return Usage;
    }
    // --help-all comes with the help option too; zolcat has no other options to add by it.
    if (parser.isSet(help) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        out() << helpText(parser, shownName);
        return Ok;
    }
    if (parser.isSet(version)) {
        out() << "zolcat " << QCoreApplication::applicationVersion() << '\n';
        return Ok;
    }
    return -1;
}

int dispatch(const QStringList &arguments)
{
    QCommandLineParser top;
    // Everything after the first positional argument stays positional. In `zolcat mkiso --label X
    // a b`, the top parser sees "mkiso", "--label", "X", "a" and "b" as positionals instead of
    // refusing `--label`.
    top.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    declareTop(top);
    const QString program = QStringLiteral("zolcat");
    // Only a `--help` or `--version` placed before the command name is answered here. After the
    // name, these options reach the command's own parser.
    const int answered = answerParser(top, arguments, program);
    if (answered >= 0)
        return answered;
    QStringList rest = top.positionalArguments();
    if (rest.isEmpty()) {
        err() << usageLine(top, program) << "\n\"zolcat --help\" lists the commands." << Qt::endl;
        return Usage;
    }
    // After this, `rest` holds exactly the command's own arguments and options.
    const QString name = rest.takeFirst();
    const auto it = registry().find(name);
    if (it == registry().end()) {
        err() << "zolcat: unknown command \"" << name << "\"\n"
              << usageLine(top, program) << "\n\"zolcat --help\" lists the commands." << Qt::endl;
        return Usage;
    }

    const Command &command = it->second;
    const QString shown = program + QLatin1Char(' ') + name;
    QCommandLineParser parser;
    command.declare(parser);
    // The program path is put back in front, because `parse` treats the first element as the
    // program name and skips it.
    const int answeredCommand = answerParser(parser, QStringList{arguments.constFirst()} + rest, shown);
    if (answeredCommand >= 0)
        return answeredCommand;
    const int rc = command.run(parser);
    // The usage line is printed here, so commands only return `Usage` and never print it
    // themselves.
    if (rc == Usage)
        err() << usageLine(parser, shown) << Qt::endl;
    return rc;
}

} // namespace

bool registerCommand(const Command &command)
{
    // A second command with the same name replaces the first. The returned true exists only so the
    // macro can initialize a static bool.
    registry()[QString::fromLatin1(command.name)] = command;
    return true;
}

QTextStream &out()
{
    // The streams are buffered, which is why `main` flushes both before returning.
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int fail(const QString &message)
{
    // `Qt::endl` flushes, so the message is out even if the program ends abnormally afterwards.
    err() << "zolcat: " << message << Qt::endl;
    return BadInput;
}

int fail(const Status &status)
{
    return fail(status.message());
}

bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

} // namespace zolix::zolcat

int main(int argc, char **argv)
{
    // QImage works without a display: a core application is enough, even for the image plugins.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zolcat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLIX_PROGRAM_VERSION));
    const int rc = zolix::zolcat::dispatch(QCoreApplication::arguments());
    // `out()` is flushed before `err()`, so any buffered results reach stdout before the streams
    // are dropped at exit.
    zolix::zolcat::out().flush();
    zolix::zolcat::err().flush();
    return rc;
}
