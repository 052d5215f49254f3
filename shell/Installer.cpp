#include "Installer.h"

#include "CopiaFile.h"
#include "FolderTree.h"
#include "MainWindow.h"
#include "MediumLayout.h"
#include "MediumPath.h"
#include "ProgramList.h"
#include "ProgressDialog.h"
#include "RunDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace zolix::shell {

using install::ArchiveKind;

namespace {

// More refused entries than this are summed up in one line, so the box still fits the screen.
constexpr int ListedAtMost = 20;

bool isFileAt(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

Installer::Installer(TForm1 &form)
    : QObject(&form)
    , m_form(form)
    , m_progress(new TForm3(&form))
    , m_run(new TForm5(&form))
{}

Installer::~Installer() = default;

Installer *installInstaller(TForm1 &form)
{
    auto *installer = new Installer(form);
    form.setInstallHook([installer] { installer->install(); });
    form.addRetranslateHook([installer] { installer->runDialog().retranslateUi(); });
    return installer;
}

// ---- the command ----

void Installer::install()
{
    const std::optional<TableKind> table = m_form.currentKind();
    const int row = m_form.selectedRow();
    if (!table || row == 0)
        return;
    const ShellTable &grid = m_form.catalogue().table(*table);
    if (!grid.isValidRow(row))
        return;
    const QString path = grid.cell(row, Path);
    const QString run = grid.cell(row, Run);
    MediumLayout medium(m_form.exeFolder(), m_form.mediumRoot());

    const QString archive = path.isEmpty() ? QString() : medium.find(path);
    QString runFile;
    if (!archive.isEmpty()) {
        runFile = MediumLayout::runFileBeside(archive, run);
    } else if (!MediumPath::fileName(run).isEmpty()) {
        // No archive to stand beside: the run file is looked for in the archive's folder on
        // the medium, by the same search.
        runFile = medium.find(MediumLayout::folderOf(path) + MediumPath::fileName(run));
    }

    if (!archive.isEmpty()) {
        if (const std::optional<ArchiveKind> kind = install::kindForPath(archive)) {
            if (*kind == ArchiveKind::Zip)
                DoUnzip(archive);
            else
                DoUnRAR(archive);
        } else if (!DoExec(archive)) {
            return;
        }
    }

    rereadDestination();
    if (isFileAt(runFile))
        offerRunFile(runFile);
}

void Installer::DoUnzip(const QString &archive)
{
    unpack(ArchiveKind::Zip, archive);
}

void Installer::DoUnRAR(const QString &archive)
{
    unpack(ArchiveKind::Rar, archive);
}

bool Installer::DoExec(const QString &archive)
{
    return start(archive, QString());
}

void Installer::unpack(ArchiveKind kind, const QString &archive)
{
    const QString destination = m_form.destinationFolder();
    // Without a chosen folder there is nowhere to unpack to.
    if (destination.isEmpty())
        return;
    const QString folder = MediumLayout::unpackFolderFor(destination);
    m_progress->prepare(kind, archive, folder, m_form.ProgList()->currentText(), destination);
    m_progress->exec();

    const install::ExtractResult &result = m_progress->result();
    platform::Dialogs &dialogs = m_form.services().dialogs;
    const QString shownArchive = QDir::toNativeSeparators(archive);
    if (!result.refused.isEmpty()) {
        QStringList lines = result.refused.mid(0, ListedAtMost);
        if (result.refused.size() > ListedAtMost)
            lines.append(tr("(and %1 more)").arg(result.refused.size() - ListedAtMost));
        dialogs.warning(&m_form, QString(),
                        tr("These entries of %1 were not unpacked into the folder %2, each for the reason "
                           "given:")
                                .arg(shownArchive, folder)
                            + QLatin1String("\n\n") + lines.join(QLatin1Char('\n')));
    }
    if (!result.error.isEmpty()) {
        QString text = tr("The archive %1 could not be unpacked completely.").arg(shownArchive) + QLatin1Char('\n')
            + result.error;
        if (!result.failed.isEmpty()) {
            QStringList lines = result.failed.mid(0, ListedAtMost);
            if (result.failed.size() > ListedAtMost)
                lines.append(tr("(and %1 more)").arg(result.failed.size() - ListedAtMost));
            text += QLatin1String("\n\n") + tr("These entries could not be written:") + QLatin1Char('\n')
                + lines.join(QLatin1Char('\n'));
        }
        if (!result.incomplete.isEmpty())
            text += QLatin1String("\n\n") + tr("These files could not be read whole and were removed:")
                + QLatin1Char('\n') + result.incomplete.join(QLatin1Char('\n'));
        dialogs.error(&m_form, QString(), text);
    }
}

void Installer::rereadDestination()
{
    platform::FolderTree *tree = m_form.DirTree1();
    const QString kept = tree->selectedPath();
    tree->reread();
    if (!kept.isEmpty())
        tree->selectPath(kept);
}

void Installer::offerRunFile(const QString &runFile)
{
    m_run->filepanel()->setText(QFileInfo(runFile).fileName());
    m_run->DirTree2()->reread();
    const QString destination = m_form.destinationFolder();
    if (!destination.isEmpty())
        m_run->DirTree2()->selectPath(destination);
    if (m_run->exec() != QDialog::Accepted)
        return;
    const QString folder = m_run->DirTree2()->selectedPath();
    if (!folder.isEmpty())
        copyAndStart(runFile, folder);
}

void Installer::copyAndStart(const QString &runFile, const QString &folder)
{
    const QString name = QFileInfo(runFile).fileName();
    const QString target = QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(folder)).filePath(name));
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!CopiaFile(runFile, target)) {
        platform::Dialogs &dialogs = m_form.services().dialogs;
        const QFileInfo there(target);
        // A link standing at the name is never started in place of the copy.
        if (!there.exists() || there.isDir() || there.isSymLink()) {
            dialogs.error(&m_form, QString(),
                          tr("The file %1 could not be copied into the folder %2, so it cannot be started there.")
                              .arg(name, shownFolder));
            return;
        }
        dialogs.warning(&m_form, QString(),
                        tr("The file %1 could not be copied into the folder %2. The file of that name "
                           "already in the folder is started instead.")
                            .arg(name, shownFolder));
    }
    start(target, MediumLayout::unpackFolderFor(shownFolder));
}

bool Installer::start(const QString &exe, const QString &workingDir)
{
    QString cause;
    if (m_form.services().programs.runAndWait(exe, workingDir, &cause))
        return true;
    m_form.services().dialogs.error(
        &m_form, QString(), tr("The program %1 could not be started:\n%2").arg(QDir::toNativeSeparators(exe), cause));
    return false;
}

} // namespace zolix::shell
