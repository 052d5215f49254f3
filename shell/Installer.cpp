/*
 * Carries out the main window's install command. install() reads the selected row's archive path
 * and run name and looks for both on the medium. It then unpacks a zip or rar through the modal
 * progress dialog, or starts any other archive as a program and waits for it. The destination tree
 * is then read again and, unless an unpacking ended incomplete, the run file is offered through
 * the run dialog, which copies it into a chosen folder and starts it there. Each unpacking resets
 * and sets m_whole, m_installedFolder and m_lastResult, which install(), the public getters and
 * the run dialog's open-folder button read afterwards.
 */
#include "shell/Installer.h"

#include "catalogue/CopiaFile.h"
#include "catalogue/MediumLayout.h"
#include "catalogue/MediumPath.h"
#include "install/UnpackJob.h"
#include "platform/widgets/FolderTree.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "shell/ProgressDialog.h"
#include "shell/RunDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace zolix::shell {

using install::ArchiveKind;

namespace {

// More refused entries than this are summed up in one line, so the box still fits the screen.
constexpr int ListedAtMost = 20;

// An empty path counts as no file, so a run name found nowhere on the medium leaves nothing to
// offer.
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
{
    // The folder is read when the button is clicked, not when it is connected, so it is always the
    // one the latest unpacking wrote into.
    connect(m_run, &TForm5::openFolderRequested, this, [this] { openFolder(m_installedFolder); });
}

Installer::~Installer() = default;

Installer *installInstaller(TForm1 &form)
{
    // The lambda holds a raw pointer; the installer is a QObject child of the form, so it lives as
    // long as the form that keeps the hook.
    auto *installer = new Installer(form);
    form.setInstallHook([installer] { installer->install(); });
    return installer;
}

// ---- the command ----

void Installer::install()
{
    const std::optional<TableKind> table = m_form.currentKind();
    const int row = m_form.selectedRow();
    // Rows count from 1 and selectedRow() gives 0 when nothing is selected, for example when a
    // search shows no rows.
    if (!table || row == 0)
        return;
    const ShellTable &grid = m_form.catalogue().table(*table);
    if (!grid.isValidRow(row))
        return;
    const QString path = grid.cell(row, Path);
    const QString run = grid.cell(row, Run);
    MediumLayout medium(m_form.exeFolder(), m_form.mediumRoot());

    // An empty result means the archive is not on the medium; the else branch below still looks
    // for a run file in the archive's folder.
    const QString archive = path.isEmpty() ? QString() : medium.find(path);
    QString runFile;
    if (!archive.isEmpty()) {
        runFile = MediumLayout::runFileBeside(archive, run);
    } else if (!MediumPath::fileName(run).isEmpty()) {
        // No archive to stand beside: the run file is looked for in the archive's folder on
        // the medium, by the same search.
        runFile = medium.find(MediumLayout::folderOf(path) + MediumPath::fileName(run));
    }

    bool unpacked = false;
    // Cleared before anything runs, so a started program or an unpacking with no destination
    // leaves no folder from an earlier install to offer.
    m_installedFolder.clear();
    if (!archive.isEmpty()) {
        // Only zip and rar have a kind; any other file is run as a program, and a start that
        // failed ends the command because the user has already been told.
        if (const std::optional<ArchiveKind> kind = install::kindForPath(archive)) {
            if (*kind == ArchiveKind::Zip)
                DoUnzip(archive);
            else
                DoUnRAR(archive);
            unpacked = true;
        } else if (!DoExec(archive)) {
            return;
        }
    }

    // Read again even after a failed or incomplete unpacking, since files may have been written
    // there.
    rereadDestination();
    // A program with files missing is not started: the summary has said what is missing.
    if (unpacked && !m_whole)
        return;
    // A run file is offered even when nothing was unpacked, as after a setup program started from
    // the medium; only a whole unpacking with no run file offers its folder instead.
    if (isFileAt(runFile))
        offerRunFile(runFile);
    else if (unpacked && !m_installedFolder.isEmpty())
        offerFolder(m_installedFolder);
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
    // Set false first, so an early return for want of a destination makes install() treat the
    // unpacking as incomplete and offer nothing.
    m_whole = false;
    const QString destination = m_form.destinationFolder();
    // Without a chosen folder there is nowhere to unpack to.
    if (destination.isEmpty())
        return;
    const QString folder = MediumLayout::unpackFolderFor(destination);
    // Set before the job runs, so an unpacking that stops halfway still names the folder it wrote
    // into.
    m_installedFolder = folder;
    install::UnpackJob job(kind, archive, folder);
    job.setObserver(m_unpackObserver);
    m_progress->prepare(job, m_form.ProgList()->currentText(), destination);
    // exec() blocks until the progress dialog closes; the job is local, so its result is copied
    // out before the method returns.
    m_progress->exec();

    m_lastResult = job.result();
    const install::ExtractResult &result = m_lastResult;
    m_whole = result.whole();
    if (!m_whole)
        summarise(result, archive, folder);
}

QString Installer::summaryOf(const install::ExtractResult &result, const QString &archive, const QString &folder)
{
    const auto listed = [](const QStringList &names) {
        // With 23 names, the first 20 are listed and one more line reads "(and 3 more)".
        QStringList lines = names.mid(0, ListedAtMost);
        if (names.size() > ListedAtMost)
            lines.append(tr("(and %1 more)").arg(names.size() - ListedAtMost));
        return lines.join(QLatin1Char('\n'));
    };
    const QString shownArchive = QDir::toNativeSeparators(archive);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    // Paragraphs follow a fixed order, each only when it applies; the count of written files and
    // the closing question are always there.
    QStringList paragraphs;
    if (result.stopped())
        paragraphs << tr("The unpacking of %1 was stopped before its end.").arg(shownArchive);
    if (!result.status.message().isEmpty())
        paragraphs
            << tr("The archive %1 could not be unpacked completely.\n%2").arg(shownArchive, result.status.message());
    paragraphs << tr("Files written into the folder %1: %2.").arg(shownFolder).arg(result.written);
    if (!result.refused.isEmpty())
        paragraphs << tr("These entries of %1 were not unpacked into the folder %2, each for the reason given:\n%3")
                          .arg(shownArchive, shownFolder, listed(result.refused));
    if (!result.failed.isEmpty())
        paragraphs << tr("These entries could not be written:\n%1").arg(listed(result.failed));
    if (!result.incomplete.isEmpty())
        paragraphs << tr("These files could not be read whole and were removed:\n%1").arg(listed(result.incomplete));
    paragraphs << tr("Do you want to open the folder %1?").arg(shownFolder);
    return paragraphs.join(QLatin1String("\n\n"));
}

void Installer::summarise(const install::ExtractResult &result, const QString &archive, const QString &folder)
{
    platform::Dialogs &dialogs = m_form.services().dialogs;
    const QString text = summaryOf(result, archive, folder);
    const QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    // A stop the user asked for, or entries refused for safety, are no failure of the system.
    const bool failed = !result.status.message().isEmpty();
    // The text and the Yes/No buttons are the same in both boxes; only the kind of box changes.
    const QMessageBox::StandardButton answer = failed ? dialogs.error(&m_form, QString(), text, buttons)
                                                      : dialogs.warning(&m_form, QString(), text, buttons);
    if (answer == QMessageBox::Yes)
        openFolder(folder);
}

void Installer::openFolder(const QString &folder)
{
    if (!folder.isEmpty())
        m_form.services().browser.open(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder)));
}

void Installer::offerFolder(const QString &folder)
{
    const QString name = m_form.ProgList()->currentText();
    const QMessageBox::StandardButton answer = m_form.services().dialogs.question(
        &m_form, QString(),
        tr("%1 is installed in the folder %2.\n\nDo you want to open this folder?")
            .arg(name, QDir::toNativeSeparators(folder)),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        openFolder(folder);
}

void Installer::rereadDestination()
{
    platform::FolderTree *tree = m_form.DirTree1();
    // The selection is saved first because rereading may lose it; it is restored only when there
    // was one.
    const QString kept = tree->selectedPath();
    tree->reread();
    if (!kept.isEmpty())
        tree->selectPath(kept);
}

void Installer::offerRunFile(const QString &runFile)
{
    // Only the file name is shown; the full path stays in runFile for the copy.
    m_run->filepanel()->setText(QFileInfo(runFile).fileName());
    // A program started from the medium installed itself somewhere of its own choosing.
    m_run->OpenFolderbtn()->setVisible(!m_installedFolder.isEmpty());
    // Reread on every offer, then preselected with the main window's destination when one is
    // chosen.
    m_run->DirTree2()->reread();
    const QString destination = m_form.destinationFolder();
    if (!destination.isEmpty())
        m_run->DirTree2()->selectPath(destination);
    // Anything but OK, or OK with no folder selected, ends the command with nothing copied.
    if (m_run->exec() != QDialog::Accepted)
        return;
    const QString folder = m_run->DirTree2()->selectedPath();
    if (!folder.isEmpty())
        copyAndStart(runFile, folder);
}

void Installer::copyAndStart(const QString &runFile, const QString &folder)
{
    const QString name = QFileInfo(runFile).fileName();
    // This one native path is compared with runFile, used as the copy's destination and started.
    const QString target = QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(folder)).filePath(name));
    const QString shownFolder = QDir::toNativeSeparators(folder);
    // Only the copy just made, or the run file itself when the folder already holds it, is
    // started: a file of that name that the copy could not replace (another user's, in a
    // shared folder) is nobody's choice.
    if (!sameFile(runFile, target)) {
        const Status copied = CopiaFile(runFile, target);
        if (!copied.ok()) {
            m_form.services().dialogs.error(
                &m_form, QString(),
                tr("The file %1 could not be copied into the folder %2: %3. It cannot be started there.")
                    .arg(name, shownFolder, copied.message()));
            return;
        }
    }
    // The working folder follows MediumLayout::unpackFolderFor, the same rule unpack() uses for
    // its destination.
    start(target, MediumLayout::unpackFolderFor(shownFolder));
}

bool Installer::start(const QString &exe, const QString &workingDir)
{
    // runAndWait blocks until the program ends; on failure the error box shows the native path
    // with the status message, and false lets DoExec end the install.
    const Status ran = m_form.services().programs.runAndWait(exe, workingDir);
    if (ran.ok())
        return true;
    m_form.services().dialogs.error(
        &m_form, QString(),
        tr("The program %1 could not be started:\n%2").arg(QDir::toNativeSeparators(exe), ran.message()));
    return false;
}

} // namespace zolix::shell
