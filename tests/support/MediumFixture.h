// A medium made on the spot for the check, image and disc-step tests by the real builder (from
// stand-in programs and runtime): the start files, a catalogue and archives where its rows say.
// Header only; the tests that use it link zolix_medium.
#pragma once

#include "catalogue/CatalogueFile.h"
#include "medium/MediumBuilder.h"
#include "medium/MediumCheck.h"
#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zolix::test {

struct MediumRow {
    TableKind table = TableKind::Games;
    QString name;
    QString path;
    QString size;
    QString run;
};

class MediumFixture
{
public:
    // Built as MakeShell builds it, with the CD subdirectory subdir: AutoRun.inf and autorun.sh
    // at the root, the launcher and the runtime folder with the shell (stand-ins unless real
    // ones are copied over them) where AutoRun.inf points; no catalogue yet.
    explicit MediumFixture(const QString &subdir = QStringLiteral("\\"))
    {
        const QDir tools(m_tools.path());
        tools.mkpath(MediumLayout::runtimeFolderName() + QStringLiteral("/lib"));
        write(tools.filePath(MediumLayout::launcherName()), "launcher");
        write(tools.filePath(shellOnMedium()), "shell");
        write(tools.filePath(MediumLayout::runtimeFolderName() + QStringLiteral("/lib/readme.txt")), "runtime");
        medium::BuildRequest request;
        request.dest = m_dir.path();
        request.toolFolder = m_tools.path();
        request.subdir = subdir;
        m_built = medium::MediumBuilder::buildMedium(request);
        m_prefix = MediumLayout::subdirFolder(m_built.subdir);
        if (!m_prefix.isEmpty())
            m_prefix += QLatin1Char('/');
    }

    // The root of the medium, a file below it, and a file in the folder of the shell files.
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }
    QString inMedium(const QString &relative) const { return m_prefix + relative; }
    // What the builder said.
    const medium::BuildResult &built() const { return m_built; }
    // The shell as the builder lays it, relative to the folder of the shell files.
    static QString shellOnMedium()
    {
        return MediumLayout::runtimeFolderName() + QLatin1Char('/') + MediumLayout::shellName();
    }

    // Writes a file under the medium, making its folders.
    bool put(const QString &relative, const QByteArray &data) { return write(file(relative), data); }

    // Copies one of the sample archives under the medium.
    bool putSample(const QString &sample, const QString &relative)
    {
        const QString target = file(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        return QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/") + sample, target);
    }

    // Saves the catalogue with these rows as the editor does (enciphered), in the folder of the
    // shell files.
    bool writeCatalogue(const QList<MediumRow> &rows, const QString &name = QStringLiteral("cd.zol"))
    {
        Catalogue c;
        c.clear(false);
        for (const MediumRow &row : rows) {
            ProgramEntry e;
            e.setCell(Name, row.name);
            e.setCell(Path, row.path);
            e.setCell(SizeMB, row.size);
            e.setCell(Category, QStringLiteral("Test"));
            e.setCell(Run, row.run);
            if (!c.table(row.table).appendRow(e))
                return false;
        }
        return CatalogueFile::save(c, file(inMedium(name))).ok();
    }

private:
    static bool write(const QString &target, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile f(target);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
    }

    QTemporaryDir m_tools;
    QTemporaryDir m_dir;
    medium::BuildResult m_built;
    QString m_prefix;
};

} // namespace zolix::test
