/*
 * Builds the shell tests' fixtures on disk. makeCatalogue turns lists of Row into a Catalogue,
 * with optional one-colour pictures; plainBytes and encipher turn that catalogue into file bytes,
 * and ShellSetup writes them into a temporary shell folder. While a ShellSetup lives, TMPDIR and
 * TEMP name its own temporary folder, so tempLeftovers() can list what the shell left behind.
 * start() loads from the shell folder through the same doubles the test inspects, and
 * WatchingDialogs shows every box to an optional callback before the scripted answer is chosen.
 */
#include "tests/shell/ShellTestKit.h"

#include "shell/CatalogueLoader.h"
#include "catalogue/FileCrypt.h"
#include "shell/MainWindow.h"
#include "catalogue/Secrets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zolix::test {

PreviewImage solidPicture(const QColor &color)
{
    QImage img(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    img.fill(color);
    return PreviewImage::fromImage(img);
}

Catalogue makeCatalogue(const QList<Row> &games, const QList<Row> &utilities, const QList<Row> &other, bool music)
{
    Catalogue cat(CatalogueTable::EditorMaxRows);
    cat.emptyForReading();
    cat.setMusicLoop(music);
    // tables[t] is paired with AllTableKinds[t], so the argument order games, utilities, other is
    // tied to the order of AllTableKinds.
    const QList<Row> *tables[] = {&games, &utilities, &other};
    for (int t = 0; t < TableCount; ++t) {
        for (const Row &r : *tables[t]) {
            ProgramEntry e;
            e.setCell(Name, r.name);
            e.setCell(Path, r.path);
            e.setCell(SizeMB, r.size);
            e.setCell(Category, r.category);
            e.setCell(Notes, r.notes);
            e.setCell(Run, r.run);
            // Rows past the editor's bound are left out, as the editor's reader leaves them.
            (void)cat.appendRowWithPicture(AllTableKinds[t], e,
                                           r.picture.isValid() ? solidPicture(r.picture) : PreviewImage());
        }
    }
    // This runs after every append, so only tables that are still empty receive a row.
    cat.ensureOneRow();
    return cat;
}

QByteArray plainBytes(const Catalogue &catalogue)
{
    return CatalogueFile::serialize(catalogue);
}

QByteArray encipher(QByteArray plain)
{
    // plain is taken by value, so the caller's bytes stay unchanged while the copy is passed
    // through xorBytes with a KeyByte made from secrets::shellPassword().
    xorBytes(plain.data(), plain.size(), KeyByte(secrets::shellPassword()));
    return plain;
}

QMessageBox::StandardButton WatchingDialogs::message(Kind kind, QWidget *parent, const QString &title,
                                                     const QString &text, QMessageBox::StandardButtons buttons)
{
    // The callback sees the box before the base class records it and picks the answer, so a test
    // can act while the box would be on screen.
    if (onBox)
        onBox(Box{kind, title, text, buttons});
    return ScriptedDialogs::message(kind, parent, title, text, buttons);
}

namespace {

// The system's temporary folder and variables as they were before any ShellSetup pointed
// TMPDIR and TEMP elsewhere: setups may overlap (a new one made before the old one goes).
struct OuterTemp {
    QString path = QDir::tempPath();
    QByteArray tmpdir = qgetenv("TMPDIR");
    QByteArray temp = qgetenv("TEMP");
};
const OuterTemp &outerTemp()
{
    // The function-local static is built on the first call, which comes from the first
    // ShellSetup's member initialisers before any qputenv. It therefore holds the untouched
    // values, even while setups overlap.
    static const OuterTemp outer;
    return outer;
}

void restore(const char *name, const QByteArray &value)
{
    // A null value means the variable was unset to begin with, so it is removed rather than set to
    // empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

ShellSetup::ShellSetup()
    : m_exe(outerTemp().path + "/zolix-shell-XXXXXX")
    , m_temp(outerTemp().path + "/zolix-temp-XXXXXX")
{
    // Whatever the shell might write to a temporary folder lands where tempLeftovers() looks.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    qputenv("TEMP", QFile::encodeName(m_temp.path()));
}

ShellSetup::~ShellSetup()
{
    // Only the newest setup puts the variables back.
    if (qgetenv("TMPDIR") == QFile::encodeName(m_temp.path())) {
        // The variables go back to the values from before any setup, not to what an older,
        // still-living setup had set.
        restore("TMPDIR", outerTemp().tmpdir);
        restore("TEMP", outerTemp().temp);
    }
}

bool ShellSetup::addCatalogue(const QString &name, const Catalogue &catalogue)
{
    return writeFile(exePath(name), encipher(plainBytes(catalogue)));
}

bool ShellSetup::addPlainCatalogue(const QString &name, const QByteArray &plain)
{
    return writeFile(exePath(name), encipher(plain));
}

QStringList ShellSetup::tempLeftovers() const
{
    QStringList found;
    // AllEntries alone skips hidden and system entries, so those flags are added; NoDotAndDotDot
    // keeps . and .. out of the list.
    QDirIterator it(m_temp.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

std::unique_ptr<shell::TForm1> ShellSetup::start(bool italiano)
{
    shell::StartupResult r = shell::CatalogueLoader::load(exeFolder(), italiano, services());
    // If the load fails, no window is built and null is returned; the doubles still hold whatever
    // the load did.
    if (!r.loaded())
        return nullptr;
    return std::make_unique<shell::TForm1>(services(), std::move(r.catalogue), exeFolder(), italiano);
}

} // namespace zolix::test
