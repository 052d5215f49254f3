/*
 * Runs the modal dialog that builds a medium folder from a catalogue, then checks it, test-starts
 * its menu and writes it to a disc image. The constructor wires the buttons and fields; run()
 * shows the dialog and afterwards saveChoices() stores the fields through the EditorSettings given
 * to setSettings(), if any. Create fills a BuildRequest from the fields, keeps the outcome in
 * m_lastResult and runs the check at once, whose report in m_lastCheck decides whether the image
 * step asks first. An IsoJob in m_imageJob writes the image; meanwhile setWriting() locks the
 * other steps and closing cancels the job.
 */
#include "editor/ShellBuilderDialog.h"

#include "platform/widgets/Centre.h"
#include "editor/EditorSettings.h"
#include "platform/widgets/FolderTree.h"
#include "editor/Glyphs.h"
#include "platform/widgets/KeyboardAccess.h"
#include "ui_ShellBuilderDialog.h"

#include "medium/IsoJob.h"
#include "medium/IsoWriter.h"
#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QUrl>

using zolix::medium::BuildRequest;
using zolix::medium::IsoJob;
using zolix::medium::IsoWriter;
using zolix::medium::MediumBuilder;
using zolix::medium::MediumCheck;

namespace zolix::editor {

namespace {

// Texts that follow the language given to run() rather than the installed translator.

constexpr int LoadGlyphSize = 16;

} // namespace

TForm6::TForm6(zolix::platform::Services &services, const QString &editorFolder, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm6>())
    , m_services(services)
    , m_editorFolder(editorFolder)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(508, 257);

    for (QToolButton *button : {m_ui->loadbtn1, m_ui->loadicon, m_ui->loadwav, m_ui->loadimage})
        Glyphs::apply(button, QStringLiteral("Open"), LoadGlyphSize);

    connect(m_ui->OKbtn, &QPushButton::clicked, this, &TForm6::OKbtnClick);
    connect(m_ui->Cancelbtn, &QPushButton::clicked, this, &TForm6::CancelbtnClick);
    connect(m_ui->loadbtn1, &QToolButton::clicked, this, &TForm6::loadbtn1Click);
    connect(m_ui->loadicon, &QToolButton::clicked, this, &TForm6::loadiconClick);
    connect(m_ui->loadwav, &QToolButton::clicked, this, &TForm6::loadwavClick);
    connect(m_ui->loadimage, &QToolButton::clicked, this, &TForm6::loadimageClick);
    connect(m_ui->edShell, &QLineEdit::textChanged, this, &TForm6::edShellChange);
    connect(m_ui->edIcon, &QLineEdit::textChanged, this, &TForm6::edIconChange);
    connect(m_ui->edWave, &QLineEdit::textChanged, this, &TForm6::edWaveChange);
    connect(m_ui->edImage, &QLineEdit::textChanged, this, &TForm6::edImageChange);
    connect(m_ui->edDIR, &QLineEdit::textChanged, this, &TForm6::edDIRChange);
    connect(m_ui->Checkbtn, &QPushButton::clicked, this, &TForm6::CheckbtnClick);
    connect(m_ui->Testbtn, &QPushButton::clicked, this, &TForm6::TestbtnClick);
    connect(m_ui->Isobtn, &QPushButton::clicked, this, &TForm6::IsobtnClick);
    connect(m_ui->IsoCancelbtn, &QPushButton::clicked, this, &TForm6::IsoCancelbtnClick);
    // Findings belong to the folder they were made on.
    connect(m_ui->DirTree2, &zolix::platform::FolderTree::selectionChangedTo, this, &TForm6::clearFindings);
    // The label follows the catalogue until the user writes one of their own.
    connect(m_ui->edShell, &QLineEdit::textChanged, this, [this](const QString &catalogue) {
        // Runs only while the field still holds the label this handler last put there, so a label
        // the user typed is never overwritten by a later catalogue.
        if (m_ui->edLabel->text() != m_defaultLabel)
            return;
        // completeBaseName drops only the last suffix: /cd/games.zol gives GAMES, while an empty
        // field or /cd/.zol gives an empty base and so ZOLIX, before fittedLabel is applied.
        const QString base = QFileInfo(QDir::fromNativeSeparators(catalogue)).completeBaseName().toUpper();
        m_defaultLabel = IsoWriter::fittedLabel(base.isEmpty() ? QStringLiteral("ZOLIX") : base);
        m_ui->edLabel->setText(m_defaultLabel);
    });
    m_applicationFolders = DiscBurners::applicationFolders();

    // textChanged fires only on a change, so each file field gets its first colours here; edDIR is
    // not painted.
    for (QLineEdit *edit : {m_ui->edShell, m_ui->edIcon, m_ui->edWave, m_ui->edImage})
        paintEdit(edit);
    nameFields();
    // The user's own folders, never the program's: the CD files cannot be built there.
    m_pickFolder = QDir::homePath();
    m_ui->DirTree2->selectPath(QDir::homePath());
}

TForm6::~TForm6() = default;

bool TForm6::run(const QString &catalogue)
{
    if (!catalogue.isEmpty())
        m_ui->edShell->setText(QDir::toNativeSeparators(catalogue));
    // Reset for each opening, so the retranslateUi() below gives Cancel back its own text instead
    // of Close.
    m_built = false;
    // Findings belong to the medium they were made on; a new opening starts without them.
    m_ui->CheckList->clear();
    m_lastCheck = {};
    retranslateUi();
    // Re-read so folders made since the last opening, such as a medium just built, appear in the
    // tree.
    m_ui->DirTree2->reread();
    // The folder last built into, unless the user has picked another one since.
    if (m_ui->DirTree2->selectedPath().isEmpty() && !m_lastDestination.isEmpty())
        m_ui->DirTree2->selectPath(m_lastDestination);
    if (m_ui->DirTree2->selectedPath().isEmpty())
        m_ui->DirTree2->selectPath(QDir::homePath());
    // exec() blocks until the dialog closes by any route; the choices are saved after it, and the
    // result is true only if some Create in this opening copied every file.
    exec();
    saveChoices();
    return m_built;
}

void TForm6::setSettings(EditorSettings *settings)
{
    m_settings = settings;
    if (!m_settings)
        return;
    // An empty or missing stored value leaves the field as it is rather than blanking it.
    const auto restore = [this](QLineEdit *edit, const QString &name) {
        const QString value = m_settings->shellChoice(name).toString();
        if (!value.isEmpty())
            edit->setText(value);
    };
    restore(m_ui->edIcon, QStringLiteral("icon"));
    restore(m_ui->edWave, QStringLiteral("wave"));
    restore(m_ui->edImage, QStringLiteral("image"));
    restore(m_ui->edDIR, QStringLiteral("subdir"));
    m_ui->Italian->setChecked(m_settings->shellChoice(QStringLiteral("italian"), false).toBool());
    const QString picked = m_settings->shellChoice(QStringLiteral("pickFolder")).toString();
    // A remembered folder is used only if it is still a directory; otherwise the home folder set
    // in the constructor stays.
    if (!picked.isEmpty() && QFileInfo(picked).isDir())
        m_pickFolder = picked;
    const QString destination = m_settings->shellChoice(QStringLiteral("destination")).toString();
    if (!destination.isEmpty() && QFileInfo(destination).isDir()) {
        // Remembered as well as selected, so run() can fall back to it when the tree has no
        // selection.
        m_lastDestination = destination;
        m_ui->DirTree2->selectPath(destination);
    }
}

void TForm6::saveChoices()
{
    if (!m_settings)
        return;
    // The catalogue field is not saved: each run() fills it from its argument, or keeps what it
    // held.
    m_settings->setShellChoice(QStringLiteral("icon"), m_ui->edIcon->text());
    m_settings->setShellChoice(QStringLiteral("wave"), m_ui->edWave->text());
    m_settings->setShellChoice(QStringLiteral("image"), m_ui->edImage->text());
    m_settings->setShellChoice(QStringLiteral("subdir"), m_ui->edDIR->text());
    m_settings->setShellChoice(QStringLiteral("italian"), m_ui->Italian->isChecked());
    m_settings->setShellChoice(QStringLiteral("pickFolder"), m_pickFolder);
    const QString destination = this->destination();
    // With nothing selected the last folder built into is stored, so a cleared selection does not
    // forget it.
    m_settings->setShellChoice(QStringLiteral("destination"), destination.isEmpty() ? m_lastDestination : destination);
}

QString TForm6::destination() const
{
    return m_ui->DirTree2->selectedPath();
}

bool TForm6::selectDestination(const QString &path)
{
    return m_ui->DirTree2->selectPath(path);
}

zolix::platform::FolderTree *TForm6::dirTree() const
{
    return m_ui->DirTree2;
}

void TForm6::OKbtnClick()
{
    // Each refusal below returns before buildMedium() is called.
    if (m_ui->edShell->text().isEmpty()) {
        m_services.dialogs.plain(this, QString(), tr("Please Specify a .ZOL file!"));
        return;
    }
    const QString dest = destination();
    if (dest.isEmpty()) {
        m_services.dialogs.plain(this, QString(), tr("Please select a destination folder!"));
        return;
    }
    // AutoRun.inf beside the editor with nothing copied would look like a finished medium.
    if (MediumBuilder::sameFolder(dest, m_editorFolder)) {
        m_services.dialogs.plain(
            this, QString(),
            tr("Please select a destination folder other than the editor's own folder:\r%1").arg(dest));
        return;
    }

    BuildRequest request;
    request.catalogue = m_ui->edShell->text();
    request.dest = dest;
    request.toolFolder = m_editorFolder;
    request.subdir = m_ui->edDIR->text();
    request.italian = m_ui->Italian->isChecked();
    request.icon = m_ui->edIcon->text();
    request.wav = m_ui->edWave->text();
    request.picture = m_ui->edImage->text();
    m_lastResult = MediumBuilder::buildMedium(request);
    // The field shows the subfolder the result reports; edDIRChange() turns an empty one into a
    // backslash.
    m_ui->edDIR->setText(m_lastResult.subdir);
    // Remembered even when the build fails, so the next opening and saveChoices() return to this
    // folder.
    m_lastDestination = dest;
    if (!m_lastResult.ok()) {
        // The user can pick another folder and try again.
        m_services.dialogs.error(this, QString(), m_lastResult.status.message());
        return;
    }

    // A medium without its launcher, shell or catalogue does not work: say which files are
    // missing; the check below lists them again with the rest.
    const bool whole = m_lastResult.notCopied.isEmpty();
    // Each file not copied and each replaced link adds one \r-separated line below this heading.
    QString message = (whole ? tr("All files created in:\r%1") : tr("Not all files were created in:\r%1")).arg(dest);
    for (const QString &file : m_lastResult.notCopied)
        message += QLatin1Char('\r') + tr("Not copied: %1").arg(file);
    // Links in a destination made by someone else are never written through; say which went.
    for (const QString &link : m_lastResult.replacedLinks)
        message += QLatin1Char('\r')
            + tr("A link stood at %1 and was replaced by the medium's own file; what it led to is untouched.")
                  .arg(link);
    // A negative runtimeBytes means no runtime was found beside the editor; otherwise its size is
    // shown in megabytes with one decimal.
    if (m_lastResult.runtimeBytes >= 0) {
        const QString megabytes = QString::number(
            double(m_lastResult.runtimeBytes) / double(zolix::MediumLayout::Megabyte), 'f', 1);
        message += QLatin1Char('\r') + tr("The runtime for Linux adds %1 MB.").arg(megabytes);
    } else {
#ifdef Q_OS_LINUX
        message += QLatin1Char('\r')
            + tr("No runtime for Linux beside the editor: the medium starts only on PCs that have Qt 6.");
#endif
    }
    // AutoRun.inf names ZOLIX.exe whatever built the medium; say when there is no such program.
    if (!m_lastResult.startsOnWindows)
        message += QLatin1Char('\r') + tr("This medium starts automatically on Linux only.");
    // A plain box only when every file was copied and no link was replaced; anything else is shown
    // as a warning.
    if (whole && m_lastResult.replacedLinks.isEmpty())
        m_services.dialogs.plain(this, QString(), message);
    else
        m_services.dialogs.warning(this, QString(), message);
    // The dialog stays on the new medium: its check follows at once, and the menu's test and
    // the disc image are the next steps.
    m_built = m_built || whole;
    // m_built, set just above, stays true once any Create in this opening was whole, so a later
    // partial build does not undo it; retranslateUi() then makes Cancel read Close.
    retranslateUi();
    CheckbtnClick();
    // The files just made appear in the tree above and beside the folder: keep it in view.
    m_ui->DirTree2->revealSelection();
}

void TForm6::CheckbtnClick()
{
    const QString medium = destination();
    if (medium.isEmpty()) {
        m_services.dialogs.plain(this, QString(), tr("Please select a destination folder!"));
        return;
    }
    // The report is kept: IsobtnClick() asks before imaging when it holds an error, and
    // retranslateUi() redraws it.
    m_lastCheck = MediumCheck::check(medium);
    showFindings();
}

void TForm6::clearFindings()
{
    // Connected to the tree's selection, so a report is never shown beside another folder; the
    // image step then has no errors to ask about until Check runs again.
    m_ui->CheckList->clear();
    m_lastCheck = {};
}

void TForm6::showFindings()
{
    QListWidget *list = m_ui->CheckList;
    // Rebuilt from m_lastCheck each time, so retranslateUi() can redraw it in a new language; the
    // items are owned by the list.
    list->clear();
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const zolix::medium::Finding &finding : m_lastCheck.findings)
        new QListWidgetItem(finding.isError() ? error : warning, MediumCheck::line(finding), list);
    auto *summary = new QListWidgetItem(MediumCheck::summary(m_lastCheck), list);
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    if (m_lastCheck.findings.isEmpty())
        summary->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    list->scrollToTop();
}

void TForm6::TestbtnClick()
{
    const QString medium = destination();
    if (medium.isEmpty()) {
        m_services.dialogs.plain(this, QString(), tr("Please select a destination folder!"));
        return;
    }
    // Refuses before starting anything when the folder has no autorun.sh, as happens before the
    // first Create there.
    if (!QFileInfo(QDir(medium).filePath(QStringLiteral("autorun.sh"))).isFile()) {
        m_services.dialogs.warning(
            this, QString(),
            tr("There is no autorun.sh in %1. Create the medium there first.").arg(QDir::toNativeSeparators(medium)));
        return;
    }
    // As a desktop starts a medium's script: read by sh from the medium's folder, so that no
    // execute bit is needed, and left running on its own while the author looks at the menu.
    const zolix::Status started = m_services.programs.startDetached(QStringLiteral("sh"), {QStringLiteral("autorun.sh")}, medium);
    // Only a failure to start is reported; what the menu does afterwards is not watched.
    if (!started.ok())
        m_services.dialogs.error(this, QString(), tr("The menu could not be started: %1").arg(started.message()));
}

void TForm6::IsobtnClick()
{
    const QString medium = destination();
    if (medium.isEmpty()) {
        m_services.dialogs.plain(this, QString(), tr("Please select a destination folder!"));
        return;
    }
    QString label = m_ui->edLabel->text().trimmed();
    if (label.isEmpty())
        label = IsoWriter::defaultLabel(medium);
    // A label cut short would name the disc other than the user wrote: refuse it instead.
    if (const QString problem = IsoWriter::labelProblem(label); !problem.isEmpty()) {
        m_services.dialogs.warning(this, QString(), problem);
        m_ui->edLabel->setFocus();
        return;
    }
    // Asks only when the kept report has an error; with no report (nothing checked since the
    // folder was selected) the image is written without asking.
    if (std::any_of(m_lastCheck.findings.cbegin(), m_lastCheck.findings.cend(),
                    [](const zolix::medium::Finding &f) { return f.isError(); })
        && m_services.dialogs.warning(
               this, QString(),
               tr("The check found errors on this medium: a disc made from it may not work. Write the image anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // Beside the medium's folder, not inside it: the image would otherwise hold itself.
    QDir beside(medium);
    // When cdUp() fails, for example at /, the home folder is suggested instead.
    if (!beside.cdUp())
        beside.setPath(QDir::homePath());
    // The suggested name is the label plus .iso, e.g. GAMES gives GAMES.iso beside the medium's
    // folder.
    const QString output = m_services.dialogs.saveFileName(this, tr("Create ISO image..."),
                                                           beside.filePath(label + QStringLiteral(".iso")),
                                                           tr("ISO images (*.iso)"), QStringLiteral(".iso"));
    if (output.isEmpty())
        return;
    if (QFileInfo::exists(output)
        && m_services.dialogs.warning(this, QString(), tr("File Exists: Overwrite?"),
                                      QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    writeImage(medium, output, label);
}

void TForm6::writeImage(const QString &medium, const QString &output, const QString &label)
{
    // The image is written by a job on its worker; the dialog keeps painting and its Cancel works.
    m_imageJob = new IsoJob(medium, output, label, this);
    connect(m_imageJob, &IsoJob::progressed, this, [this](qint64 done, qint64 total) {
        // Progress is scaled to 0..1000: done 3 of total 4 gives 750; done is clamped into
        // 0..total, a zero total shows 0 without dividing, and the product is taken in qint64 so
        // large byte counts do not overflow.
        m_ui->IsoProgress->setValue(total > 0 ? int(std::clamp<qint64>(done, 0, total) * 1000 / total) : 0);
    });
    // imageFinished() releases the job and unlocks the dialog; it reads cancellation and failure
    // from the job's status.
    connect(m_imageJob, &IsoJob::finished, this, &TForm6::imageFinished);
    // Locked before start() so no second image or build can begin while this one runs.
    setWriting(true);
    m_imageJob->start();
}

void TForm6::imageFinished()
{
    IsoJob *job = m_imageJob;
    // Cleared first so writingImage() is false and reject() closes normally from here on;
    // deleteLater() defers the deletion to the event loop, so job is still read below.
    m_imageJob = nullptr;
    job->deleteLater();
    setWriting(false);
    const IsoWriter &writer = job->writer();
    if (const zolix::Status &written = job->status(); !written.ok()) {
        if (written.kind() == zolix::ErrorKind::Cancelled)
            m_services.dialogs.plain(this, QString(), tr("The image was not written: nothing was left behind."));
        else
            m_services.dialogs.error(this, QString(), written.message());
        return;
    }
    // Set only for an image written whole; failures and cancels leave the previous one.
    m_lastImage = job->output();
    // Bytes are shown in units of 1024*1024 with one decimal: 734003200 bytes gives 700.0.
    const QString written = tr("The image %1 is written (%2 MB, label %3).")
                                .arg(QDir::toNativeSeparators(job->output()),
                                     QString::number(double(writer.imageBytes()) / (1024 * 1024), 'f', 1),
                                     writer.label());
    offerBurners(QFileInfo(job->output()).absoluteFilePath(), written);
}

void TForm6::offerBurners(const QString &image, const QString &written)
{
    const QList<DiscBurner> burners = DiscBurners::find(m_applicationFolders, image);
    if (burners.isEmpty()) {
        // Nothing here burns discs: the user is shown where the image is, so that nothing
        // ends in silence.
        const QString folder = QFileInfo(image).absolutePath();
        // Whether the folder could be opened picks between the two messages below, so the text
        // never claims a window that did not appear.
        const bool shown = m_services.browser.open(QUrl::fromLocalFile(folder));
        const QString message = shown
            ? tr("No disc burner was found on this PC. The folder that holds the image opens now: burn %1 "
                 "with a burning program as a disc image, or copy the medium's folder to a USB stick.")
                  .arg(QDir::toNativeSeparators(image))
            : tr("No disc burner was found on this PC, and the folder %1 could not be shown. Burn %2 with a "
                 "burning program as a disc image, or copy the medium's folder to a USB stick.")
                  .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(image));
        m_services.dialogs.info(this, QString(), written + QLatin1String("\n\n") + message);
        return;
    }
    const int chosen = chooseBurner(burners, written + QLatin1String("\n\n") + tr("Burn the image with:"));
    // Out-of-range indexes, including -1 and any an injected chooser returns, end quietly without
    // starting anything.
    if (chosen < 0 || chosen >= burners.size())
        return;
    const DiscBurner &burner = burners.at(chosen);
    const zolix::Status started =
        m_services.programs.startDetached(burner.program, burner.arguments, QFileInfo(image).absolutePath());
    if (!started.ok())
        m_services.dialogs.error(this, QString(), tr("%1 could not be started: %2").arg(burner.name, started.message()));
}

int TForm6::chooseBurner(const QList<DiscBurner> &burners, const QString &message)
{
    // A chooser set with setBurnerChooser() replaces the input dialog entirely.
    if (m_chooseBurner)
        return m_chooseBurner(burners, message);
    QStringList names;
    for (const DiscBurner &b : burners)
        names.append(b.name);
    bool ok = false;
    const QString name = QInputDialog::getItem(this, tr("Burn the disc"), message, names, 0, false, &ok);
    // The pick is mapped back by name, so two burners with the same name both give the first one's
    // index; cancelling gives -1.
    return ok ? int(names.indexOf(name)) : -1;
}

void TForm6::setWriting(bool writing)
{
    m_ui->IsoProgress->setValue(0);
    m_ui->IsoProgress->setVisible(writing);
    m_ui->IsoCancelbtn->setVisible(writing);
    // Re-enabled here because IsoCancelbtnClick() disables it after one click.
    m_ui->IsoCancelbtn->setEnabled(writing);
    // The tree is locked too, so the destination cannot change under a running job.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->OKbtn, m_ui->Cancelbtn, m_ui->Checkbtn, m_ui->Testbtn,
                                                       m_ui->Isobtn, m_ui->DirTree2})
        w->setEnabled(!writing);
}

void TForm6::IsoCancelbtnClick()
{
    if (m_imageJob) {
        m_imageJob->cancel();
        // Disabled so the job is asked to cancel once; the dialog unlocks only when
        // imageFinished() runs.
        m_ui->IsoCancelbtn->setEnabled(false);
    }
}

void TForm6::reject()
{
    // Cancel, Escape and the window's close button all come here; while a job runs they cancel it
    // and the dialog stays open.
    if (m_imageJob) {
        IsoCancelbtnClick();
        return;
    }
    QDialog::reject();
}

void TForm6::CancelbtnClick()
{
    reject();
}

void TForm6::pick(QLineEdit *edit, const QString &title, const QString &filter, const QString &defaultSuffix)
{
    // A field that names a file starts its picker in that file's folder.
    const QFileInfo current(QDir::fromNativeSeparators(edit->text()));
    // The field's own folder is used only if the text is non-empty, absolute and its folder
    // exists: /data/cd/menu.zol starts in /data/cd, a bare menu.zol starts in m_pickFolder.
    const QString start = !edit->text().isEmpty() && current.absoluteDir().exists() && current.isAbsolute()
        ? current.absolutePath()
        : m_pickFolder;
    const QString chosen = m_services.dialogs.openFileName(this, title, start, filter, defaultSuffix);
    if (chosen.isEmpty())
        return;
    // Setting the text fires textChanged, which repaints the field; the folder is remembered for
    // the next picker.
    edit->setText(QDir::toNativeSeparators(chosen));
    m_pickFolder = QFileInfo(chosen).absolutePath();
}

void TForm6::loadbtn1Click()
{
    pick(m_ui->edShell, tr("Open .ZOL file..."), QStringLiteral(".ZOL files (*.zol)"), QStringLiteral(".zol"));
}

void TForm6::loadiconClick()
{
    pick(m_ui->edIcon, tr("Open icon..."), QStringLiteral("Icons (*.ico)"), QStringLiteral(".ico"));
}

void TForm6::loadwavClick()
{
    pick(m_ui->edWave, tr("Open wave..."), QStringLiteral("WAV files (*.wav)"), QStringLiteral(".wav"));
}

void TForm6::loadimageClick()
{
    // Only the kinds the shell looks for as its default picture (ZOLIX.bmp, .gif, .jpg).
    pick(m_ui->edImage, tr("Open Image..."), QStringLiteral("Images (*.bmp *.gif *.jpg)"), QString());
}

void TForm6::paintEdit(QLineEdit *edit)
{
    // Silver while empty, white once filled; the text is painted black on both, whatever the
    // desktop's theme, or a dark theme would write white on white.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, edit->text().isEmpty() ? QColor(192, 192, 192) : QColor(Qt::white));
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    edit->setPalette(pal);
}

void TForm6::edShellChange()
{
    paintEdit(m_ui->edShell);
}

void TForm6::edIconChange()
{
    paintEdit(m_ui->edIcon);
}

void TForm6::edWaveChange()
{
    paintEdit(m_ui->edWave);
}

void TForm6::edImageChange()
{
    paintEdit(m_ui->edImage);
}

void TForm6::edDIRChange()
{
    // An empty subfolder becomes a single backslash; setText fires this slot once more, but the
    // text is then non-empty, so it stops.
    if (m_ui->edDIR->text().isEmpty())
        m_ui->edDIR->setText(QStringLiteral("\\"));
}

void TForm6::nameFields()
{
    // Screen readers name each field by the label that introduces it, the "..." buttons by their tips.
    const std::pair<QWidget *, QLabel *> fields[] = {{m_ui->edShell, m_ui->Label2},  {m_ui->DirTree2, m_ui->Label4},
                                                     {m_ui->edIcon, m_ui->Label7},   {m_ui->edWave, m_ui->Label9},
                                                     {m_ui->edImage, m_ui->Label10}, {m_ui->CheckList, m_ui->Label12}};
    for (const auto &[field, label] : fields)
        field->setAccessibleName(label->text().remove(QLatin1Char('&')));
    zolix::platform::nameControlsFromTips(this);
}

void TForm6::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The generated retranslateUi() resets Cancel's text, so Close is set again after it when a
    // medium was built.
    if (m_built)
        m_ui->Cancelbtn->setText(tr("Close"));
    // Redrawn when a report is held or the list shows anything, so its lines and summary follow
    // the new language.
    if (!m_lastCheck.findings.isEmpty() || m_ui->CheckList->count() > 0)
        showFindings();
    nameFields();
}

void TForm6::changeEvent(QEvent *event)
{
    // m_language was built with retranslateUi() as its callback and sees each change event before
    // the base class.
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm6::showEvent(QShowEvent *event)
{
    zolix::platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
}

} // namespace zolix::editor
