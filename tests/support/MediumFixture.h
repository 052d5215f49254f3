// A medium folder made on the spot for the check, image and disc-step tests: the start files,
// a catalogue and archives where its rows say. Header only; the tests that use it link
// zolix_medium.
#pragma once

#include "CatalogueFile.h"
#include "MediumBuilder.h"
#include "MediumLayout.h"
#include "MediumCheck.h"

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
    // The launcher, the shell (stand-ins unless real ones are copied over them), the runtime
    // folder and autorun.sh; no catalogue yet.
    MediumFixture()
    {
        put(MediumLayout::launcherName(), "launcher");
        put(MediumLayout::shellName(), "shell");
        put(MediumLayout::runtimeFolderName() + QStringLiteral("/lib/readme.txt"), "runtime");
        put(QStringLiteral("autorun.sh"), medium::MediumBuilder::autorunSh(QString(), false));
    }

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

    // Writes a file under the medium, making its folders.
    bool put(const QString &relative, const QByteArray &data)
    {
        const QString target = file(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile f(target);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
    }

    // Copies one of the sample archives under the medium.
    bool putSample(const QString &sample, const QString &relative)
    {
        const QString target = file(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        return QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/") + sample, target);
    }

    // Saves the catalogue with these rows as the editor does (enciphered).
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
        QString error;
        return CatalogueFile::save(c, file(name), &error);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zolix::test
