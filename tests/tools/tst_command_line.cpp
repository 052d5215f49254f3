// --help and --version of every program and zolcat command, and their usage errors, run as a
// script runs them: without a display, and with the help read from standard output.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Build folder of the programs and their version, both given by the build as macros.
const QString BinDir = QStringLiteral(ZOLIX_BIN_DIR);
const QByteArray Version = ZOLIX_PROGRAM_VERSION;

// Exit code, or -1 when the program crashed or was stopped after the timeout, with its standard
// output and standard error.
struct Result {
    int code;
    QByteArray out, err;
};

// No display of any kind: a program that made its window system's application object first
// would abort here instead of answering.
Result runHeadless(const QString &program, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(BinDir + QLatin1Char('/') + program, args);
    // Thirty seconds at most; a hung program is killed and waited for so it leaves no process, and
    // its result reads -1 with the reason on the error side.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    // A crash reports -1 instead of a meaningless exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The command names `zolcat --help` lists under "Commands:".
QStringList listedCommands(const QByteArray &help)
{
    QStringList names;
    bool listing = false;
    // Collecting starts after the exact line Commands: and stops at the first line that is not two
    // spaces, a name and whitespace, such as a blank line: "  build  text" gives build, while a
    // name with nothing after it would end the list.
    for (const QByteArray &line : help.split('\n')) {
        if (line == "Commands:") {
            listing = true;
        } else if (listing) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^  (\\S+)\\s")).match(QString::fromUtf8(line));
            if (!m.hasMatch())
                break;
            names << m.captured(1);
        }
    }
    return names;
}

} // namespace

// Runs the built programs as separate processes and checks their help, version, usage errors and
// installed manual pages against each other.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();
    void zolcatListsEveryCommand();
    void manPagesFollowTheHelp_data();
    void manPagesFollowTheHelp();
};

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("usage");    // how the help's first line begins; empty for --version
    QTest::addColumn<QByteArrayList>("says"); // what the help must mention

    // Each row names the program, its arguments, the expected start of the help (empty expects the
    // version line instead) and the texts the help must contain.
    const auto row = [](const char *name, const QString &program, const QStringList &args, const QByteArray &usage,
                        const QByteArrayList &says = {}) { QTest::newRow(name) << program << args << usage << says; };
    row("ZOLIXMaker --help", "ZOLIXMaker", {"--help"}, "Usage: ZOLIXMaker [options] [ita] [FILE.zol]",
        {"--version", "catalogue", "Italian"});
    row("ZOLIXMaker -h", "ZOLIXMaker", {"-h"}, "Usage: ZOLIXMaker");
    row("ZOLIXMaker ita --help", "ZOLIXMaker", {"ita", "--help"}, "Usage: ZOLIXMaker");
    row("ZOLIXMaker --version", "ZOLIXMaker", {"--version"}, {});
    // Qt's own window options are left to the application, not refused.
    row("ZOLIXMaker -platform xcb --version", "ZOLIXMaker", {"-platform", "xcb", "--version"}, {});
    row("ZOLIXMaker -style=fusion -v", "ZOLIXMaker", {"-style=fusion", "-v"}, {});
    row("ZOLIXShell --help", "ZOLIXShell", {"--help"}, "Usage: ZOLIXShell [options] [ita]", {"ZOLIX_MEDIUM"});
    row("ZOLIXShell ITA --version", "ZOLIXShell", {"ITA", "--version"}, {});
    row("ZOLIX --help", "ZOLIX", {"--help"}, "Usage: ZOLIX [ita]", {"--version", "127"});
    row("ZOLIX -v", "ZOLIX", {"-v"}, {});
    row("zolcat --help", "zolcat", {"--help"}, "Usage: zolcat [options] COMMAND",
        {"check", "mkiso", "list", "Exit status"});
    row("zolcat --version", "zolcat", {"--version"}, {});
    row("zolcat build --help", "zolcat", {"build", "--help"}, "Usage: zolcat build [options] SOURCE.json OUT.zol",
        {"picture"});
    row("zolcat dump --help", "zolcat", {"dump", "--help"}, "Usage: zolcat dump [options] FILE.zol");
    row("zolcat list --help", "zolcat", {"list", "--help"}, "Usage: zolcat list [options] FILE.zol",
        {"--utf8", "Windows-1252"});
    row("zolcat mkcd --help", "zolcat", {"mkcd", "--help"}, "Usage: zolcat mkcd [options]",
        {"--catalogue <FILE.zol>", "--dest <DIR>", "--subdir <S>", "--italian", "--icon <FILE>", "--wav <FILE>",
         "--picture <FILE>"});
    row("zolcat unpack --help", "zolcat", {"unpack", "--help"}, "Usage: zolcat unpack [options] ARCHIVE DEST");
    row("zolcat check --help", "zolcat", {"check", "--help"}, "Usage: zolcat check [options] MEDIUM_DIR");
    row("zolcat mkiso --help", "zolcat", {"mkiso", "--help"}, "Usage: zolcat mkiso [options] MEDIUM_DIR OUT.iso",
        {"--label <LABEL>", "--quiet", "keeps A-Z,", "0-9 and _", "level 3", "32 characters"});
    // An -h after the positional arguments still answers with help instead of running the command.
    row("zolcat mkiso -h after arguments", "zolcat", {"mkiso", "a", "b", "-h"}, "Usage: zolcat mkiso");
    row("zolcat mkcd --version", "zolcat", {"mkcd", "--version"}, {});
    row("zolcat check -v", "zolcat", {"check", "-v"}, {});
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, usage);
    QFETCH(QByteArrayList, says);

    // Help and version must succeed with exit code 0 and print nothing on standard error.
    const Result r = runHeadless(program, args);
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    if (usage.isEmpty()) {
        // The version answer is exactly one line: the program's name, a space, the version and a
        // newline.
        QCOMPARE(r.out, program.toLatin1() + ' ' + Version + '\n');
        return;
    }
    QVERIFY2(r.out.startsWith(usage), r.out.constData());
    // Every help, top level or per command, lists the short and long help options together.
    QVERIFY2(r.out.contains("-h, --help"), r.out.constData());
    for (const QByteArray &text : says)
        QVERIFY2(r.out.contains(text), (text + " missing in:\n" + r.out).constData());
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("says"); // on standard error

    QTest::newRow("ZOLIXMaker unknown option") << "ZOLIXMaker" << QStringList{"--bogus"} << QByteArray("bogus");
    QTest::newRow("ZOLIXMaker option without value")
        << "ZOLIXMaker" << QStringList{"-platform"} << QByteArray("platform");
    QTest::newRow("ZOLIXShell unknown option") << "ZOLIXShell" << QStringList{"ita", "-x"} << QByteArray("'x'");
    QTest::newRow("ZOLIX unknown option") << "ZOLIX" << QStringList{"--bogus"} << QByteArray("--bogus");
    // zolcat without a command is a usage error, not help: it exits with 2 and prints the usage on
    // standard error.
    QTest::newRow("zolcat alone") << "zolcat" << QStringList{} << QByteArray("Usage: zolcat");
    QTest::newRow("zolcat unknown command") << "zolcat" << QStringList{"burn"} << QByteArray("\"burn\"");
    QTest::newRow("zolcat unknown option") << "zolcat" << QStringList{"--bogus"} << QByteArray("bogus");
    QTest::newRow("mkiso unknown option")
        << "zolcat" << QStringList{"mkiso", "a", "b", "--bogus"} << QByteArray("Usage: zolcat mkiso");
    QTest::newRow("mkiso label without value")
        << "zolcat" << QStringList{"mkiso", "a", "b", "--label"} << QByteArray("label");
    QTest::newRow("list two files") << "zolcat" << QStringList{"list", "a.zol", "b.zol"}
                                    << QByteArray("Usage: zolcat list [options] FILE.zol");
    QTest::newRow("mkcd without dest") << "zolcat" << QStringList{"mkcd", "--catalogue", "a.zol"}
                                       << QByteArray("Usage: zolcat mkcd");
    QTest::newRow("unpack one argument") << "zolcat" << QStringList{"unpack", "a.zip"}
                                         << QByteArray("Usage: zolcat unpack");
}

void TestCommandLine::usageErrors()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, says);

    const Result r = runHeadless(program, args);
    // A usage error exits with 2, prints nothing on standard output and names the offending input
    // on standard error.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.out.isEmpty(), r.out.constData());
    QVERIFY2(r.err.contains(says), r.err.constData());
}

void TestCommandLine::zolcatListsEveryCommand()
{
    const Result top = runHeadless(QStringLiteral("zolcat"), {QStringLiteral("--help")});
    QCOMPARE(top.code, 0);
    const QStringList commands = listedCommands(top.out);
    // All seven commands must be listed; the list may hold more, and any extra ones are checked
    // below too.
    for (const char *name : {"build", "check", "dump", "list", "mkcd", "mkiso", "unpack"})
        QVERIFY2(commands.contains(QLatin1String(name)), qPrintable(commands.join(QLatin1Char(' '))));
    // Each listed command answers its own --help.
    for (const QString &command : commands) {
        const Result r = runHeadless(QStringLiteral("zolcat"), {command, QStringLiteral("--help")});
        // The space after the command name stops a help for a longer name that merely begins with
        // this one from passing.
        QVERIFY2(r.code == 0 && r.out.startsWith("Usage: zolcat " + command.toLatin1() + ' '),
                 qPrintable(command + QLatin1Char(':') + QString::fromUtf8(r.out + r.err)));
    }
}

void TestCommandLine::manPagesFollowTheHelp_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("ZOLIXMaker") << "ZOLIXMaker";
    QTest::newRow("zolcat") << "zolcat";
}

// The pages are made from the help by the build; whatever the help says of an option, the page
// says too (roff writes each - as \-).
void TestCommandLine::manPagesFollowTheHelp()
{
    QFETCH(QString, program);
#ifndef Q_OS_LINUX
    // Everything below runs gzip on the installed page, so it runs only on Linux.
    QSKIP("the manual pages are made where the programs install into lib/zolix");
#endif
    QProcess gunzip;
    // gzip -dc writes the unpacked page to standard output and leaves the compressed file in
    // place.
    gunzip.start(QStringLiteral("gzip"),
                 {QStringLiteral("-dc"), QStringLiteral(ZOLIX_MAN_DIR "/") + program + QStringLiteral(".1.gz")});
    QVERIFY(gunzip.waitForFinished(30000));
    QCOMPARE(gunzip.exitCode(), 0);
    const QByteArray page = gunzip.readAllStandardOutput();
    // A page begins with a roff comment or its .TH title, and the title carries the upper-case
    // program name followed by a space.
    QVERIFY2(page.startsWith(".\\\"") || page.startsWith(".TH"), page.left(200).constData());
    QVERIFY2(page.contains(".TH " + program.toUpper().toLatin1() + ' '), page.left(400).constData());
    QVERIFY2(page.contains(Version), "the page does not name the version");
    // The build folder must not appear in the installed page.
    QVERIFY2(!page.contains(ZOLIX_BIN_DIR), "the page names the build folder");

    // The empty entry is the program's own help; for zolcat each listed command follows, and each
    // must have its own .SS section in the page.
    QStringList helps{QString()};
    if (program == QLatin1String("zolcat"))
        helps << listedCommands(runHeadless(program, {QStringLiteral("--help")}).out);
    // Matches every long option in a help, such as --dest; each must appear in the page with its
    // dashes escaped, so --dest is looked for as \-\-dest.
    QRegularExpression option(QStringLiteral("(--[a-z0-9-]+)"));
    // std::as_const keeps the range loop from detaching the list.
    for (const QString &command : std::as_const(helps)) {
        QStringList args{QStringLiteral("--help")};
        if (!command.isEmpty()) {
            args.prepend(command);
            QVERIFY2(page.contains(".SS \"zolcat " + command.toLatin1() + " [options]"),
                     qPrintable(QStringLiteral("no section for ") + command));
        }
        const Result help = runHeadless(program, args);
        QCOMPARE(help.code, 0);
        auto it = option.globalMatch(QString::fromUtf8(help.out));
        int found = 0;
        while (it.hasNext()) {
            const QByteArray name = it.next().captured(1).toLatin1();
            QByteArray roff = name;
            roff.replace("-", "\\-");
            QVERIFY2(page.contains(roff), (name + " of " + command.toLatin1() + " is not in the page").constData());
            ++found;
        }
        QVERIFY(found >= 2); // --help and --version at least
    }
}

// Makes only a QCoreApplication, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
