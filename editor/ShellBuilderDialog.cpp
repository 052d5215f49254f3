#include "ShellBuilderDialog.h"

#include "FolderTree.h"
#include "Glyphs.h"
#include "KeyboardAccess.h"
#include "Placement.h"
#include "ui_ShellBuilderDialog.h"

#include <QDir>
#include <QEvent>
#include <QScreen>

using zolix::medium::BuildRequest;
using zolix::medium::MediumBuilder;

namespace zolix::editor {

namespace {

// Texts that follow the language given to run() rather than the installed translator.
const char *const NoCatalogue = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Please Specify a .ZOL file!");
const char *const NoDestination = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Please select a destination folder!");
const char *const AllCreated = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "All files created in:");
const char *const NotCopied = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Not copied: %1");
const char *const OpenZolTitle = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Open .ZOL file...");
const char *const OpenIconTitle = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Open icon...");
const char *const OpenWavTitle = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Open wave...");
const char *const OpenImageTitle = QT_TRANSLATE_NOOP("zolix::editor::TForm6", "Open Image...");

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

    for (QLineEdit *edit : {m_ui->edShell, m_ui->edIcon, m_ui->edWave, m_ui->edImage})
        paintEdit(edit);
    nameFields();
    // The tree starts where the editor lives, so Create always has a folder to write to.
    m_ui->DirTree2->selectPath(m_editorFolder);
}

TForm6::~TForm6() = default;

bool TForm6::run(bool italiano)
{
    m_italiano = italiano;
    m_ui->DirTree2->reread();
    return exec() == QDialog::Accepted;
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

QString TForm6::text(const char *english) const
{
    return m_italiano ? tr(english) : QString::fromLatin1(english);
}

void TForm6::OKbtnClick()
{
    if (m_ui->edShell->text().isEmpty()) {
        m_services.dialogs.plain(this, QString(), text(NoCatalogue));
        return;
    }
    const QString dest = destination();
    if (dest.isEmpty()) {
        m_services.dialogs.plain(this, QString(), text(NoDestination));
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
    m_ui->edDIR->setText(m_lastResult.subdir);
    if (!m_lastResult.ok) {
        // The user can pick another folder and try again.
        m_services.dialogs.error(this, QString(), m_lastResult.error);
        return;
    }

    QString message = text(AllCreated) + QLatin1Char('\r') + dest;
    // A medium without its launcher or shell does not start: say which files are missing.
    for (const QString &file : m_lastResult.notCopied)
        message += QLatin1Char('\r') + text(NotCopied).arg(file);
    m_services.dialogs.plain(this, QString(), message);
    accept();
}

void TForm6::CancelbtnClick()
{
    reject();
}

void TForm6::pick(QLineEdit *edit, const char *title, const QString &filter, const QString &defaultSuffix)
{
    const QString chosen = m_services.dialogs.openFileName(this, text(title), m_editorFolder, filter, defaultSuffix);
    if (!chosen.isEmpty())
        edit->setText(QDir::toNativeSeparators(chosen));
}

void TForm6::loadbtn1Click()
{
    pick(m_ui->edShell, OpenZolTitle, QStringLiteral(".ZOL files (*.zol)"), QStringLiteral(".zol"));
}

void TForm6::loadiconClick()
{
    pick(m_ui->edIcon, OpenIconTitle, QStringLiteral("Icons (*.ico)"), QStringLiteral(".ico"));
}

void TForm6::loadwavClick()
{
    pick(m_ui->edWave, OpenWavTitle, QStringLiteral("WAV files (*.wav)"), QStringLiteral(".wav"));
}

void TForm6::loadimageClick()
{
    // Only the kinds the shell looks for as its default picture (ZOLIX.bmp, .gif, .jpg).
    pick(m_ui->edImage, OpenImageTitle, QStringLiteral("Images (*.bmp *.gif *.jpg)"), QString());
}

void TForm6::paintEdit(QLineEdit *edit)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, edit->text().isEmpty() ? QColor(192, 192, 192) : QColor(Qt::white));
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
    if (m_ui->edDIR->text().isEmpty())
        m_ui->edDIR->setText(QStringLiteral("\\"));
}

void TForm6::nameFields()
{
    // Screen readers name each field by the label that introduces it, the "..." buttons by their tips.
    const std::pair<QWidget *, QLabel *> fields[] = {{m_ui->edShell, m_ui->Label2},
                                                     {m_ui->DirTree2, m_ui->Label4},
                                                     {m_ui->edIcon, m_ui->Label7},
                                                     {m_ui->edWave, m_ui->Label9},
                                                     {m_ui->edImage, m_ui->Label10}};
    for (const auto &[field, label] : fields)
        field->setAccessibleName(label->text().remove(QLatin1Char('&')));
    zolix::platform::nameControlsFromTips(this);
}

void TForm6::retranslateUi()
{
    m_ui->retranslateUi(this);
    nameFields();
}

void TForm6::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TForm6::showEvent(QShowEvent *event)
{
    zolix::platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
}

} // namespace zolix::editor
