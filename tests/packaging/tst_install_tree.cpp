// The installed tree: `cmake --install` of the build into a temporary prefix, then the programs,
// links, manual, translations, desktop entry and file type checked as installed.
#include "catalogue/CatalogueFile.h"
#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtEndian>

#include <unistd.h>

using namespace zolix;
using zolix::medium::MediumBuilder;
using zolix::test::readAll;

namespace {

const QString CatalogueType = QStringLiteral("application/x-zolix-catalogue");

struct ProcessResult {
    int code = -1;
    QByteArray out, err;
};

ProcessResult run(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                  const QString &workingDir = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// What a link holds, as written (QFileInfo only offers the resolved target).
QString linkText(const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    char buffer[4096];
    const ssize_t n = ::readlink(local.constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

bool isInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The .qm a program carries among its resources. The resource compiler stores each file as a
// big-endian 32-bit length and then the bytes; a .qm opens with a fixed 16-byte magic.
// Every translation file compiled into a program (its own and Qt's).
QList<QByteArray> builtInQms(const QByteArray &program)
{
    static const QByteArray magic = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");
    QList<QByteArray> found;
    for (qsizetype at = program.indexOf(magic); at >= 0; at = program.indexOf(magic, at + 1)) {
        if (at < 4)
            continue;
        const quint32 size = qFromBigEndian<quint32>(program.constData() + at - 4);
        if (size >= quint32(magic.size()) && at + qsizetype(size) <= program.size())
            found.append(program.mid(at, size));
    }
    return found;
}

// Key=value lines of the [Desktop Entry] group.
QHash<QString, QString> desktopEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

class TestInstallTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: Qt reads its MIME search path once, so nothing may ask it before this sets it.
    void mimeTypeMapsCatalogues();
    void programs_data();
    void programs();
    void everyLinkResolvesInsideThePrefix();
    void manualBesideTheEditor();
    void translationsBuiltIn_data();
    void translationsBuiltIn();
    void installedEditorShowsItalian();
    void desktopEntry();
    void desktopEntryValidates();
    void manualPagesAndDocuments_data();
    void manualPagesAndDocuments();
    void catalogueKnownByContent_data();
    void catalogueKnownByContent();
    void metainfoValidates();
    void metainfoMatchesTheTree();
    void installedZolcatBuildsMedium();

private:
    QString share(const QString &rest) const { return m_prefix.filePath(QStringLiteral("share/") + rest); }

    // A space in the prefix catches unquoted paths in the install rules and links.
    QTemporaryDir m_prefix{QDir::tempPath() + QStringLiteral("/zolix install XXXXXX")};
    QString m_root;       // canonical prefix
    QString m_programDir; // where bin/ links lead: the four programs side by side
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
};

void TestInstallTree::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    m_root = QFileInfo(m_prefix.path()).canonicalFilePath();
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const ProcessResult r = run(
        QStringLiteral(ZOLIX_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(ZOLIX_BUILD_DIR), QStringLiteral("--prefix"), m_prefix.path()},
        m_env);
    QVERIFY2(r.code == 0, (r.out + r.err).constData());

    const QFileInfo zolcat(m_prefix.filePath(QStringLiteral("bin/zolcat")));
    QVERIFY2(zolcat.exists(), "bin/zolcat is missing or a broken link");
    m_programDir = QFileInfo(zolcat.canonicalFilePath()).path();
    QVERIFY2(isInside(m_programDir, m_root), qPrintable(m_programDir));
}

// Qt reads the installed XML as a file manager's MIME database would, with nothing else in
// its search path; so the glob and the XML are checked together.
void TestInstallTree::mimeTypeMapsCatalogues()
{
    const QString xmlPath = share(QStringLiteral("mime/packages/zolix-catalogue.xml"));
    QFile xml(xmlPath);
    QVERIFY2(xml.open(QIODevice::ReadOnly), qPrintable(xmlPath));
    QXmlStreamReader reader(&xml);
    QStringList types, globs;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("mime-type"))
            types << reader.attributes().value(QLatin1String("type")).toString();
        else if (reader.name() == QLatin1String("glob"))
            globs << reader.attributes().value(QLatin1String("pattern")).toString();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(types, QStringList{CatalogueType});
    QCOMPARE(globs, QStringList{QStringLiteral("*.zol")});

    QTemporaryDir emptyHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(emptyHome.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_prefix.filePath(QStringLiteral("share"))));
    const QStringList mimeDirs = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                           QStandardPaths::LocateDirectory);
    QCOMPARE(mimeDirs.size(), 1);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("/nowhere/My Disc.ZOL"),
                                                           QMimeDatabase::MatchExtension);
    QCOMPARE(type.name(), CatalogueType);
    QCOMPARE(type.iconName(), QStringLiteral("application-x-zolix-catalogue"));
    QVERIFY(QFile::exists(share(QStringLiteral("icons/hicolor/48x48/mimetypes/application-x-zolix-catalogue.png"))));
    QVERIFY(QFile::exists(share(QStringLiteral("icons/hicolor/scalable/mimetypes/application-x-zolix-catalogue.svg"))));
}

void TestInstallTree::programs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onPath");
    QTest::addColumn<bool>("program");
    QTest::newRow("editor") << QStringLiteral("ZOLIXMaker") << true << true;
    QTest::newRow("zolcat") << QStringLiteral("zolcat") << true << true;
    // Only useful from a medium folder, so not on the path; the editor copies them from here.
    QTest::newRow("shell") << QStringLiteral("ZOLIXShell") << false << true;
    QTest::newRow("launcher") << QStringLiteral("ZOLIX") << false << true;
    // Loaded by the programs from their own folder when music first plays; a library, not run.
    QTest::newRow("sound module") << QStringLiteral("libzolix_sound.so") << false << false;
}

void TestInstallTree::programs()
{
    QFETCH(QString, name);
    QFETCH(bool, onPath);
    QFETCH(bool, program);
    const QFileInfo file(QDir(m_programDir).filePath(name));
    QVERIFY2(file.isFile() && !file.isSymLink(), qPrintable(file.filePath()));
    QVERIFY(file.permissions().testFlag(QFile::ReadOther));
    QCOMPARE(file.isExecutable(), program);
    QCOMPARE(file.permissions().testFlag(QFile::ExeOther), program);

    const QString link = m_prefix.filePath(QStringLiteral("bin/") + name);
    QCOMPARE(QFileInfo(link).isSymLink(), onPath);
    if (onPath) {
        QCOMPARE(QFileInfo(link).canonicalFilePath(), file.canonicalFilePath());
        // Relative, so that a staged tree (DESTDIR, a package) keeps working where it lands.
        QVERIFY2(!linkText(link).startsWith(QLatin1Char('/')), qPrintable(linkText(link)));
    }
}

void TestInstallTree::everyLinkResolvesInsideThePrefix()
{
    int links = 0;
    QDirIterator it(m_prefix.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            continue;
        ++links;
        const QString text = linkText(info.filePath());
        QVERIFY2(!text.startsWith(QLatin1Char('/')), qPrintable(info.filePath() + " -> " + text));
        QVERIFY2(info.exists(), qPrintable(info.filePath() + " -> " + text + " is broken"));
        QVERIFY2(isInside(info.canonicalFilePath(), m_root), qPrintable(info.filePath() + " leaves the prefix"));
    }
    QVERIFY(links > 0);
}

// The editor's Help opens ZOLIXMaker.html from its own folder; the pictures it names must show.
void TestInstallTree::manualBesideTheEditor()
{
    const QString manual = QDir(m_programDir).filePath(QStringLiteral("ZOLIXMaker.html"));
    const QByteArray html = readAll(manual);
    QVERIFY2(!html.isEmpty(), qPrintable(manual));

    static const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"#]+)\""));
    int local = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(QString::fromUtf8(html))) {
        const QString target = m.captured(1);
        if (target.contains(QLatin1Char(':')))
            continue; // a web or mail address
        ++local;
        const QString file = QDir(m_programDir).filePath(target);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(target + " does not resolve beside the editor"));
    }
    QVERIFY2(local > 0, "the manual shows no pictures");
}

void TestInstallTree::translationsBuiltIn_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("carried"); // the catalogues of the program and its libraries
    QTest::addColumn<QStringList>("absent");  // of libraries it does not link
    const QStringList libraries{QStringLiteral(ZOLIX_CATALOGUE_QM), QStringLiteral(ZOLIX_INSTALL_QM),
                                QStringLiteral(ZOLIX_PLATFORM_QM)};
    QTest::newRow("editor") << QStringLiteral("ZOLIXMaker")
                            << QStringList{QStringLiteral(ZOLIX_EDITOR_QM), QStringLiteral(ZOLIX_MEDIUM_QM)} + libraries
                            << QStringList{QStringLiteral(ZOLIX_SHELL_QM)};
    QTest::newRow("shell") << QStringLiteral("ZOLIXShell") << QStringList{QStringLiteral(ZOLIX_SHELL_QM)} + libraries
                           << QStringList{QStringLiteral(ZOLIX_EDITOR_QM), QStringLiteral(ZOLIX_MEDIUM_QM)};
}

// Italian travels inside the program, one catalogue for the program and one for each library
// it links: no .qm file is installed beside it.
void TestInstallTree::translationsBuiltIn()
{
    QFETCH(QString, program);
    QFETCH(QStringList, carried);
    QFETCH(QStringList, absent);
    const QList<QByteArray> qms = builtInQms(readAll(QDir(m_programDir).filePath(program)));
    for (const QString &qm : carried) {
        const QByteArray built = readAll(qm);
        QVERIFY2(!built.isEmpty(), qPrintable(qm));
        QVERIFY2(qms.contains(built), qPrintable(qm + QStringLiteral(": not carried by the installed program")));
        QTranslator translator;
        QVERIFY(translator.load(reinterpret_cast<const uchar *>(built.constData()), int(built.size())));
        QVERIFY(!translator.isEmpty());
    }
    for (const QString &qm : absent)
        QVERIFY2(!qms.contains(readAll(qm)), qPrintable(qm + QStringLiteral(": carried though not linked")));
    QVERIFY2(qms.size() >= carried.size() + 1, "the installed program does not carry Qt's own Italian");

    // Qt's own translations travel in the medium runtime, for the PCs that have no Qt; ours
    // are nowhere else.
    const QString runtimeQms =
        QDir(m_programDir).filePath(MediumLayout::runtimeFolderName() + QStringLiteral("/translations/"));
    QDirIterator it(m_prefix.path(), {QStringLiteral("*.qm")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString found = it.next();
        QVERIFY2(QFileInfo(found).canonicalFilePath().startsWith(runtimeQms)
                     && found.contains(QStringLiteral("/qtbase_")),
                 qPrintable(found));
    }
}

// Started through its link, the installed editor with ITA draws Italian captions: its picture
// differs from the English one and matches the build tree's Italian one.
void TestInstallTree::installedEditorShowsItalian()
{
    QTemporaryDir out;
    auto shot = [&](const QString &program, const QStringList &args, const QString &name) {
        QProcessEnvironment env = m_env;
        const QString file = out.filePath(name);
        env.insert(QStringLiteral("ZOLIXMAKER_SCREENSHOT"), file);
        const ProcessResult r = run(program, args, env, out.path());
        if (r.code != 0)
            qWarning() << program << args << r.code << r.err;
        return QImage(file);
    };
    const QString installed = m_prefix.filePath(QStringLiteral("bin/ZOLIXMaker"));
    const QImage english = shot(installed, {}, QStringLiteral("en.png"));
    const QImage italian = shot(installed, {QStringLiteral("ITA")}, QStringLiteral("it.png"));
    const QImage buildTree = shot(QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXMaker"), {QStringLiteral("ita")},
                                  QStringLiteral("build-it.png"));
    QVERIFY(!english.isNull());
    QVERIFY(!italian.isNull());
    QVERIFY(!buildTree.isNull());
    QVERIFY2(italian != english, "ITA changed nothing in the installed editor");
    QVERIFY2(italian == buildTree, "the installed editor in Italian looks unlike the built one");
}

void TestInstallTree::desktopEntry()
{
    const QString path = share(QStringLiteral("applications/zolixmaker.desktop"));
    const QHash<QString, QString> keys = ::desktopEntry(path);
    QVERIFY2(!keys.isEmpty(), qPrintable(path));
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));

    // The program it starts is on the installed path and takes the catalogue file it is given.
    const QStringList exec = keys.value(QStringLiteral("Exec")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(exec.size(), 2);
    QVERIFY(QFileInfo(m_prefix.filePath(QStringLiteral("bin/") + exec.at(0))).isExecutable());
    QCOMPARE(exec.at(1), QStringLiteral("%f"));
    QVERIFY(keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(CatalogueType));

    const QString icon = keys.value(QStringLiteral("Icon"));
    QVERIFY(!icon.isEmpty());
    QVERIFY(QFile::exists(share(QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(icon))));
    int sizes = 0;
    for (const QFileInfo &dir :
         QDir(share(QStringLiteral("icons/hicolor"))).entryInfoList({QStringLiteral("*x*")}, QDir::Dirs)) {
        for (const QString &context : {QStringLiteral("apps"), QStringLiteral("mimetypes")}) {
            for (const QFileInfo &png :
                 QDir(dir.filePath() + QLatin1Char('/') + context).entryInfoList({QStringLiteral("*.png")})) {
                // An icon whose size is not its folder's is dropped or blurred by the theme.
                const QImage image(png.filePath());
                QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), dir.fileName());
            }
        }
        sizes += QFile::exists(dir.filePath() + QStringLiteral("/apps/") + icon + QStringLiteral(".png"));
    }
    QVERIFY2(sizes >= 4, "the editor's icon comes in too few sizes");
}

void TestInstallTree::desktopEntryValidates()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const ProcessResult r = run(validator, {share(QStringLiteral("applications/zolixmaker.desktop"))}, m_env);
    QVERIFY2(r.code == 0 && r.out.isEmpty() && r.err.isEmpty(), (r.out + r.err).constData());
}

void TestInstallTree::manualPagesAndDocuments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("mayBeGzipped");
    QTest::newRow("editor page") << QStringLiteral("man/man1/ZOLIXMaker.1") << true;
    QTest::newRow("zolcat page") << QStringLiteral("man/man1/zolcat.1") << true;
    QTest::newRow("copyright") << QStringLiteral("doc/zolix/copyright") << false;
    QTest::newRow("changelog") << QStringLiteral("doc/zolix/changelog") << true;
}

void TestInstallTree::manualPagesAndDocuments()
{
    QFETCH(QString, path);
    QFETCH(bool, mayBeGzipped);
    const QString plain = share(path);
    const QString gz = plain + QStringLiteral(".gz");
    QVERIFY2(QFile::exists(plain) != (mayBeGzipped && QFile::exists(gz)), qPrintable(plain));
    if (QFile::exists(gz))
        QVERIFY2(readAll(gz).startsWith("\x1f\x8b"), qPrintable(gz));
}

void TestInstallTree::catalogueKnownByContent_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("catalogue"); // a real catalogue, or a text file, under a name without extension
    QTest::newRow("gio, catalogue") << "gio" << true;
    QTest::newRow("gio, other file") << "gio" << false;
    QTest::newRow("xdg-mime, catalogue") << "xdg-mime" << true;
    QTest::newRow("xdg-mime, other file") << "xdg-mime" << false;
}

// A catalogue that lost its .zol is known by its first bytes, as a file manager sees it: the
// installed XML alone in a fresh data folder, compiled by update-mime-database.
void TestInstallTree::catalogueKnownByContent()
{
    QFETCH(QString, tool);
    QFETCH(bool, catalogue);
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString program = QStandardPaths::findExecutable(tool);
    QVERIFY2(!update.isEmpty() && !program.isEmpty(),
             "update-mime-database, gio and xdg-mime are needed: bash scripts/setup-debian.sh installs them");

    QTemporaryDir data;
    const QString packages = data.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(share(QStringLiteral("mime/packages/zolix-catalogue.xml")),
                        packages + QStringLiteral("/zolix-catalogue.xml")));
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    // xdg-mime asks GIO only where it takes the desktop for a GNOME one.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    const ProcessResult updated = run(update, {data.filePath(QStringLiteral("mime"))}, env);
    QVERIFY2(updated.code == 0, updated.err.constData());

    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("My Games"));
    if (catalogue) {
        Catalogue c;
        c.clear(false);
        ProgramEntry e;
        e.setCell(Name, QStringLiteral("Racer"));
        QVERIFY(c.table(TableKind::Games).appendRow(e));
        const zolix::Status saved = CatalogueFile::save(c, file);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    } else {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Racer\nChess\n");
    }

    const QStringList args = tool == QLatin1String("gio")
        ? QStringList{QStringLiteral("info"), QStringLiteral("--attributes=standard::content-type"), file}
        : QStringList{QStringLiteral("query"), QStringLiteral("filetype"), file};
    const ProcessResult r = run(program, args, env);
    QVERIFY2(r.code == 0, (r.out + r.err).constData());
    QCOMPARE(r.out.contains(CatalogueType.toLatin1()), catalogue);
    if (!catalogue)
        QVERIFY2(r.out.contains("text/plain"), r.out.constData());
}

void TestInstallTree::metainfoValidates()
{
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    QVERIFY2(!appstream.isEmpty(), "appstreamcli is needed: bash scripts/setup-debian.sh installs it");
    const QString metainfo = share(QStringLiteral("metainfo/example.tarvo.zolixmaker.metainfo.xml"));
    QVERIFY2(QFile::exists(metainfo), qPrintable(metainfo));
    const ProcessResult r = run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo}, m_env);
    QVERIFY2(r.code == 0, (r.out + r.err).constData());
    QVERIFY2(!r.out.contains("W: ") && !r.out.contains("E: "), r.out.constData());
}

// What the metadata names is there: the desktop entry, the file type, the pictures of the
// manual, and the packaged version among the releases.
void TestInstallTree::metainfoMatchesTheTree()
{
    QFile file(share(QStringLiteral("metainfo/example.tarvo.zolixmaker.metainfo.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList launchables, mediatypes, images, releases;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("release"))
            releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (name == QLatin1String("launchable"))
            launchables << xml.readElementText();
        else if (name == QLatin1String("mediatype"))
            mediatypes << xml.readElementText();
        else if (name == QLatin1String("image"))
            images << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(launchables, QStringList{QStringLiteral("zolixmaker.desktop")});
    QVERIFY(QFile::exists(share(QStringLiteral("applications/") + launchables.first())));
    QCOMPARE(mediatypes, QStringList{CatalogueType});
    QVERIFY(images.size() >= 2);
    for (const QString &url : std::as_const(images)) {
        QVERIFY2(url.startsWith(QLatin1String("https://")), qPrintable(url));
        const QString picture = share(QStringLiteral("zolix/screenshots/") + url.section(QLatin1Char('/'), -1));
        QVERIFY2(QFile::exists(picture), qPrintable(picture));
    }
    QVERIFY2(releases.contains(QStringLiteral(ZOLIX_PACKAGE_VERSION)), qPrintable(releases.join(QLatin1Char(' '))));
}

// `zolcat mkcd` started through its link takes the shell and the launcher from the folder the
// link leads to, as the editor's "Create CD-R Shell" does.
void TestInstallTree::installedZolcatBuildsMedium()
{
    QTemporaryDir sources, dest, elsewhere;
    Catalogue catalogue;
    catalogue.clear(false);
    ProgramEntry entry;
    entry.setCell(Name, QStringLiteral("Racer"));
    entry.setCell(Path, QStringLiteral("\\GAMES\\RACER.ZIP"));
    QVERIFY(catalogue.table(TableKind::Games).appendRow(entry));
    const QString zol = sources.filePath(QStringLiteral("Disc.zol"));
    const zolix::Status saved = CatalogueFile::save(catalogue, zol);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));

    const ProcessResult r = run(
        m_prefix.filePath(QStringLiteral("bin/zolcat")),
        {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), dest.path()}, m_env,
        elsewhere.path());
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY2(!r.out.contains("Not copied"), r.out.constData());

    // The installed runtime travels with the medium, and the shell with it.
    const QString runtime = MediumLayout::runtimeFolderName() + QLatin1Char('/');
    QVERIFY2(QFileInfo(QDir(m_programDir).filePath(runtime + MediumLayout::shellName())).isFile(),
             "no medium runtime installed beside the programs");
    QVERIFY2(r.out.contains("The runtime for Linux adds "), r.out.constData());
    QVERIFY(!QFile::exists(dest.filePath(MediumLayout::shellName())));
    for (const QString &name :
         {runtime + MediumLayout::shellName(), MediumLayout::launcherName(), runtime + QStringLiteral("qt.conf")}) {
        const QByteArray onMedium = readAll(dest.filePath(name));
        QVERIFY2(!onMedium.isEmpty(), qPrintable(name + " is not on the medium"));
        QVERIFY2(onMedium == readAll(QDir(m_programDir).filePath(name)),
                 qPrintable(name + " differs from the installed one"));
        QVERIFY2(name.endsWith(QStringLiteral(".conf"))
                     || QFileInfo(dest.filePath(name)).permissions().testFlag(QFileDevice::ExeOwner),
                 qPrintable(name + " cannot be started from the medium"));
    }
    QCOMPARE(readAll(dest.filePath(QStringLiteral("Disc.zol"))), readAll(zol));
    QVERIFY(QFile::exists(dest.filePath(QStringLiteral("AutoRun.inf"))));
}

QTEST_GUILESS_MAIN(TestInstallTree)
#include "tst_install_tree.moc"
