/*
 * Answers --help, --version and usage errors before the real application exists. answerCommandLine
 * returns at once when no argument looks like an option. Otherwise it builds a temporary
 * QCoreApplication, lets the caller declare its options, adds help and version, and registers Qt's
 * window options so the parser accepts them. The temporary application is destroyed on return, so
 * the caller can create its own afterwards.
 */
#include "platform/CommandLine.h"

#include "catalogue/HelpText.h"

#include <QCoreApplication>

#include <cstdio>

namespace zolix::platform {

namespace {

// The options QGuiApplication and QApplication take from the command line themselves.
void acceptQtWindowOptions(QCommandLineParser &parser)
{
    // Declared with a value so that the word after -platform is taken as its value and not as a
    // positional argument; hidden so the help does not list them.
    const char *withValue[] = {"platform",      "platformpluginpath",
                               "platformtheme", "plugin",
                               "qmljsdebugger", "qwindowgeometry",
                               "geometry",      "qwindowicon",
                               "icon",          "qwindowtitle",
                               "title",         "session",
                               "display",       "name",
                               "style",         "stylesheet",
                               "dialogs",       "fontengine"};
    const char *flags[] = {"reverse", "nograb", "dograb", "testability", "widgetcount"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Flushed at once because the program may end right after, with the returned exit code.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv, const QString &program, const QString &version,
                                     const std::function<void(QCommandLineParser &parser)> &declare)
{
    // Without an option there is nothing to answer or refuse: the usual start makes no extra
    // application object.
    bool anyOption = false;
    for (int i = 1; i < argc && !anyOption; ++i)
        anyOption = argv[i][0] == '-' && argv[i][1] != '\0';
    if (!anyOption)
        return std::nullopt;

    // A core application reads the arguments as the real one will, and needs no display.
    int count = argc;
    QCoreApplication app(count, argv);
    QCoreApplication::setApplicationName(program);
    QCoreApplication::setApplicationVersion(version);

    QCommandLineParser parser;
    // Qt's options are single words after one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declare(parser);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    acceptQtWindowOptions(parser);

    if (!parser.parse(QCoreApplication::arguments())) {
        const QString usage = usageLine(parser, program);
        print(stderr, QStringLiteral("%1: %2\n%3\n").arg(program, parser.errorText(), usage));
        return 2;
    }
    // --help-all is an option separate from help, so it is checked by name.
    if (parser.isSet(help) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        print(stdout, helpText(parser, program));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, version));
        return 0;
    }
    return std::nullopt;
}

} // namespace zolix::platform
