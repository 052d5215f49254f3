// Helpers for the shell's tests: catalogues on disk, a shell folder with its temporary base.
#pragma once

#include "catalogue/CatalogueFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestServices.h"

#include <QColor>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zolix::shell {
class TForm1;
}

namespace zolix::test {

struct Row {
    // picture: an invalid colour gives a row without picture.
    Row(const QString &name, const QString &size = QStringLiteral("1"), const QString &category = {},
        const QString &notes = {}, const QColor &picture = {}, const QString &path = {}, const QString &run = {})
        : name(name)
        , size(size)
        , category(category)
        , notes(notes)
        , picture(picture)
        , path(path)
        , run(run)
    {}
    Row(const char *name)
        : Row(QString::fromUtf8(name))
    {}

    QString name;
    QString size;
    QString category;
    QString notes;
    QColor picture;
    QString path;
    QString run;
};

// A catalogue as the editor would hold it; tables given no rows get their one blank row.
Catalogue makeCatalogue(const QList<Row> &games, const QList<Row> &utilities, const QList<Row> &other,
                        bool music = false);
// A 200x140 picture of one colour.
PreviewImage solidPicture(const QColor &color);
// The plain bytes of a catalogue file, and those bytes enciphered as the editor writes them.
QByteArray plainBytes(const Catalogue &catalogue);
QByteArray encipher(QByteArray plain);

// A Dialogs double that runs a callback the moment each box would show.
class WatchingDialogs : public ScriptedDialogs
{
public:
    std::function<void(const Box &)> onBox;
    QMessageBox::StandardButton message(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
};

// The folder the shell runs from and the folder its private temporary folder goes into,
// with one double of each service.
class ShellSetup
{
public:
    ShellSetup();
    ~ShellSetup();

    bool isValid() const { return m_exe.isValid() && m_temp.isValid(); }
    QString exeFolder() const { return m_exe.path() + QLatin1Char('/'); }
    // The test's temporary folder: TMPDIR and TEMP name it while this lives.
    QString tempBase() const { return m_temp.path(); }
    QString exePath(const QString &name) const { return m_exe.filePath(name); }

    // Writes the catalogue under name beside the shell.
    bool addCatalogue(const QString &name, const Catalogue &catalogue);
    bool addPlainCatalogue(const QString &name, const QByteArray &plain);

    // Everything left under the temporary base, hidden files included, recursively.
    QStringList tempLeftovers() const;

    WatchingDialogs dialogs;
    TestServices doubles;
    platform::Services services()
    {
        return {dialogs, doubles.volumes, doubles.programs, doubles.sound, doubles.browser};
    }

    // Loads from the shell folder and, when that succeeds, builds the main window.
    std::unique_ptr<shell::TForm1> start(bool italiano = false);

private:
    QTemporaryDir m_exe;
    QTemporaryDir m_temp;
};

} // namespace zolix::test
