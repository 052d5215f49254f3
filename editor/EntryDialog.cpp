/*
 * The dialog that edits one row of a catalogue table. prepare loads the row's cells and picture
 * into the fields and exec runs the dialog. On OK the typed entry is checked with EntryCheck
 * before writeBack stores each cell and emits rowChanged. Loading or clearing a picture acts on
 * the catalogue at once, not on OK, and emits rowChanged itself. TypingLimit validators cap typing
 * in three fields without cutting a longer stored text, and an event filter on every child turns a
 * released Escape into Cancel.
 */
#include "editor/EntryDialog.h"
#include "platform/widgets/KeyboardAccess.h"

#include "catalogue/Catalogue.h"
#include "platform/widgets/Centre.h"
#include "catalogue/EntryCheck.h"
#include "editor/Glyphs.h"
#include "catalogue/MediumPath.h"
#include "catalogue/PictureFile.h"
#include "platform/Services.h"
#include "platform/StartFolder.h"
#include "catalogue/TextCodec.h"
#include "ui_EntryDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QShortcut>
#include <QUrl>
#include <QValidator>

namespace zolix::editor {

using namespace zolix;

// A typing limit that, unlike QLineEdit::setMaxLength, never cuts text put into the field from
// the row: a longer text may be shortened or kept, but typing cannot make the field longer than
// the limit or than it already is.
class TypingLimit : public QValidator
{
public:
    // Until allowText is called the field may hold at most limit characters.
    TypingLimit(int limit, QObject *parent)
        : QValidator(parent)
        , m_limit(limit)
        , m_allowed(limit)
    {}

    // Call before the field gets a text from the row.
    void allowText(const QString &text) { m_allowed = std::max<qsizetype>(m_limit, text.size()); }

    // Refuses an edit only when it makes the text longer than allowed, then narrows the allowance
    // to the new length but never below the limit. With limit 30 and a stored 40-character name,
    // the name may be cut to 35, after which 35 is the most; cut to 28, the most is 30 again.
    State validate(QString &input, int &) const override
    {
        if (input.size() > m_allowed)
            return Invalid;
        m_allowed = std::max<qsizetype>(m_limit, input.size());
        return Acceptable;
    }

private:
    qsizetype m_limit;
    // Mutable because QValidator::validate is const, yet the allowance must shrink with the text.
    mutable qsizetype m_allowed;
};

namespace {

// The fixed category choices; the Other table is offered both lists with the separator between
// them.
const char *const GamesCategories[] = {
    "3D Shooter",  "Arcade",   "Arcade 3D", "Adventure", "Adventure 3D", "Car Racing", "Emulator",  "Fighting",
    "Moto Racing", "Platform", "Puzzle",    "RPG",       "Shoot'em'up",  "Sport",      "Strategic", "Simulator",
};

const char *const UtilitiesCategories[] = {
    "Antivirus", "Database", "Disk Utility", "Driver/Patch", "Music",   "File Manager",
    "Graphic",   "Internet", "Programmers",  "Spreadsheet",  "Writing",
};

const char *const CategorySeparator = "----------";

// Notes hold their lines joined by CR LF; the memo works with LF.
QString notesForView(const QString &cell)
{
    // For example "a\r\nb" becomes "a\nb"; a lone CR is left alone.
    QString text = cell;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString notesForCell(const QString &view)
{
    // Each LF becomes CR LF, undoing notesForView for text that had no lone CR.
    QString text = view;
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

QString folderOf(const QString &file)
{
    // The picked file's absolute folder, used as the next start folder of the same picker.
    return QFileInfo(file).absolutePath();
}

} // namespace

TForm2::TForm2(zolix::platform::Services services, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm2>())
    , m_services(services)
    , m_helpFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZOLIXMaker.html")))
{
    m_ui->setupUi(this);
    // A tool window with no context-help button and no size grip.
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);

    // The validators are children of the dialog, which deletes them.
    m_nameLimit = new TypingLimit(NameLimit, this);
    m_sizeLimit = new TypingLimit(SizeLimit, this);
    m_runLimit = new TypingLimit(RunLimit, this);
    m_ui->edName->setValidator(m_nameLimit);
    m_ui->edSize->setValidator(m_sizeLimit);
    m_ui->edRUN->setValidator(m_runLimit);

    // The combo keeps what the user types: no completion that would turn "Arc" into "Arcade".
    m_ui->edCat->setCompleter(nullptr);

    // Compact framed groups with the caption on the frame, so that the whole row fits the
    // small tool window.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                 " margin-top: 7px; padding-top: 6px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                 " left: 6px; padding: 0 2px; }"));
    // The memo takes the room that is left rather than asking for its own.
    m_ui->edNotes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With an Ignored size policy the memo could shrink to nothing; this minimum keeps it usable.
    m_ui->edNotes->setMinimumSize(100, 98);
    for (QPushButton *b : {m_ui->OKbtn, m_ui->Cancelbtn, m_ui->Helpbtn})
        b->setFixedWidth(64);

    // The type label gets a fixed bold font and grey and black colours, so it does not follow the
    // theme.
    QFont bold = m_ui->edType->font();
    bold.setBold(true);
    m_ui->edType->setFont(bold);
    QPalette typePalette = m_ui->edType->palette();
    typePalette.setColor(QPalette::Window, QColor(192, 192, 192));
    typePalette.setColor(QPalette::WindowText, Qt::black);
    m_ui->edType->setPalette(typePalette);

    // The picture view gets a white background.
    QPalette viewPalette = m_ui->ImageEn1->palette();
    viewPalette.setColor(QPalette::Window, Qt::white);
    m_ui->ImageEn1->setPalette(viewPalette);

    // Small round buttons with a glyph, as in the rest of the editor.
    const QString round = QStringLiteral("QToolButton { border: 1px solid palette(mid); border-radius: 11px;"
                                         " min-width: 22px; max-width: 22px; min-height: 22px; max-height: 22px; }"
                                         "QToolButton:pressed { background: palette(mid); }");
    Glyphs::apply(m_ui->loadbtn1, QStringLiteral("Open"), 14);
    Glyphs::apply(m_ui->loadbtn2, QStringLiteral("Open"), 14);
    Glyphs::apply(m_ui->Clearbtn, QStringLiteral("Delete"), 14);
    // The round style is set on each button after its glyph.
    for (QToolButton *b : {m_ui->loadbtn1, m_ui->loadbtn2, m_ui->Clearbtn})
        b->setStyleSheet(round);

    connect(m_ui->OKbtn, &QPushButton::clicked, this, &TForm2::OKbtnClick);
    connect(m_ui->Cancelbtn, &QPushButton::clicked, this, &TForm2::CancelbtnClick);
    connect(m_ui->Helpbtn, &QPushButton::clicked, this, &TForm2::HelpbtnClick);
    connect(m_ui->loadbtn1, &QToolButton::clicked, this, &TForm2::loadbtn1Click);
    connect(m_ui->loadbtn2, &QToolButton::clicked, this, &TForm2::loadbtn2Click);
    connect(m_ui->Clearbtn, &QToolButton::clicked, this, &TForm2::ClearbtnClick);

    // Hot keys of the whole dialog, whichever field has the focus.
    auto *okKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    // Ctrl+O acts as OK from any field.
    connect(okKey, &QShortcut::activated, this, &TForm2::OKbtnClick);
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the manual from any field.
    connect(helpKey, &QShortcut::activated, this, &TForm2::HelpbtnClick);

    // Escape cancels when it is released, wherever the focus is; see eventFilter.
    watchKeys(this);
    // Key events reach the focused child first, so every child present after setupUi is watched as
    // well; children made later are not.
    for (QWidget *w : findChildren<QWidget *>())
        watchKeys(w);

    // The view starts empty until a row is prepared.
    showPicture({});
    zolix::platform::nameControlsFromTips(this);
}

TForm2::~TForm2() = default;

// Built anew on each call: Games gives 16 items, Utilities 11, and Other 28, games then the
// separator then utilities.
QStringList TForm2::categoryList(TableKind kind)
{
    QStringList games;
    for (const char *c : GamesCategories)
        games << QString::fromLatin1(c);
    QStringList utilities;
    for (const char *c : UtilitiesCategories)
        utilities << QString::fromLatin1(c);
    switch (kind) {
    case TableKind::Games: return games;
    case TableKind::Utilities: return utilities;
    case TableKind::Other: return games + QStringList{QString::fromLatin1(CategorySeparator)} + utilities;
    }
    // Reached only for a value outside the enum.
    return {};
}

QString TForm2::typeName(TableKind kind)
{
    switch (kind) {
    case TableKind::Games: return tr("Game");
    case TableKind::Utilities: return tr("Utility");
    // Other falls through to the shared return below.
    case TableKind::Other: break;
    }
    return tr("Other");
}

bool TForm2::prepare(Catalogue &catalogue, TableKind kind, int row)
{
    const CatalogueTable &table = catalogue.table(kind);
    // A row outside the table leaves the dialog and its bound row untouched.
    if (!table.isValidRow(row))
        return false;
    m_catalogue = &catalogue;
    m_kind = kind;
    m_row = row;
    // Clears a press left over from an earlier showing, so a stray release cannot cancel this one.
    m_escapeDown = false;

    m_ui->edCat->clear();
    // Refilled each time, since the choices depend on the table.
    m_ui->edCat->addItems(categoryList(kind));

    const QString name = table.cell(row, Name);
    const QString size = table.cell(row, SizeMB);
    const QString run = table.cell(row, Run);
    // Each limit is raised to the stored text before the field gets it. Otherwise a stored
    // 40-character name with limit 30 would refuse even a deletion, because 39 is still over 30.
    m_nameLimit->allowText(name);
    m_sizeLimit->allowText(size);
    m_runLimit->allowText(run);

    m_ui->edName->setText(name);
    m_ui->edPath->setText(table.cell(row, Path));
    m_ui->edType->setText(typeName(kind));
    m_ui->edSize->setText(size);
    // Index -1 selects no list item, so the cell's own text shows even when it is not one of the
    // choices.
    m_ui->edCat->setCurrentIndex(-1);
    m_ui->edCat->setEditText(table.cell(row, Category));
    m_ui->edNotes->setPlainText(notesForView(table.cell(row, Notes)));
    m_ui->edRUN->setText(run);

    showPicture(catalogue.picture(kind, row).image());
    m_ui->edName->setFocus();
    return true;
}

// Modal. True only when OK stored the row; a false return may still follow picture changes, which
// the picture buttons make on the catalogue at once.
bool TForm2::editRow(Catalogue &catalogue, TableKind kind, int row)
{
    if (!prepare(catalogue, kind, row))
        return false;
    return exec() == QDialog::Accepted;
}

QImage TForm2::shownPicture() const
{
    const QPixmap pixmap = m_ui->ImageEn1->pixmap();
    // A null pixmap, as after Clear, gives a null image.
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

void TForm2::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The type label is set by code, so it is filled again after the generated texts; before any
    // row is prepared it keeps the form's text.
    if (m_catalogue)
        m_ui->edType->setText(typeName(m_kind));
    zolix::platform::nameControlsFromTips(this);
}

void TForm2::refuse(QWidget *field, const QString &text)
{
    m_services.dialogs.warning(this, QString(), text, QMessageBox::Ok);
    // Focus goes back to the offending field once the warning closes.
    field->setFocus();
}

void TForm2::OKbtnClick()
{
    // Nothing to store before a row has been prepared.
    if (!m_catalogue)
        return;
    // The check runs on a separate entry, so a refusal leaves the table unchanged.
    ProgramEntry typed;
    typed.setCell(Name, m_ui->edName->text());
    typed.setCell(Path, m_ui->edPath->text());
    typed.setCell(SizeMB, m_ui->edSize->text());
    typed.setCell(Category, m_ui->edCat->currentText());
    typed.setCell(Notes, m_ui->edNotes->toPlainText());
    typed.setCell(Run, m_ui->edRUN->text());

    const std::optional<EntryCheck::Refusal> refusal = EntryCheck::check(typed);
    // Every problem except a refused character is reported first, and any problem other than the
    // two path ones is shown as a bad size.
    if (refusal && refusal->problem != EntryCheck::Problem::RefusedCharacter) {
        const QString text = refusal->problem == EntryCheck::Problem::PathMissing ? tr("Pathname must exists!")
            : refusal->problem == EntryCheck::Problem::PathNoBackslash ? tr("Pathname must start with \"\\\"")
                                                                       : tr("Enter a valid Integer Size!");
        refuse(fieldFor(refusal->column), text);
        return;
    }
    // The size field is rewritten in the form storedSize gives, even when a refused character then
    // stops OK. The limit is widened first, as in prepare.
    const QString size = EntryCheck::storedSize(typed.cell(SizeMB));
    m_sizeLimit->allowText(size);
    m_ui->edSize->setText(size);
    if (refusal) {
        // The message names the text and the field, using the group box caption as its title.
        refuse(fieldFor(refusal->column),
               TextCodec::refusalMessage(typed.cell(refusal->column), fieldTitle(refusal->column)));
        return;
    }

    // Cells are stored before accept(), so the caller sees the new row once exec returns Accepted.
    writeBack();
    accept();
}

QWidget *TForm2::fieldFor(CatalogueColumn column) const
{
    switch (column) {
    case Name: return m_ui->edName;
    case Path: return m_ui->edPath;
    case SizeMB: return m_ui->edSize;
    case Category: return m_ui->edCat;
    case Notes: return m_ui->edNotes;
    case Run: return m_ui->edRUN;
    // Image has no text field; it falls back to the name field.
    case Image: break;
    }
    return m_ui->edName;
}

QString TForm2::fieldTitle(CatalogueColumn column) const
{
    switch (column) {
    // Group box captions serve as field names in messages, with the & of their shortcut removed.
    case Name: return m_ui->GroupBox1->title().remove(QLatin1Char('&'));
    case Path: return m_ui->GroupBox2->title().remove(QLatin1Char('&'));
    case SizeMB: return m_ui->GroupBox5->title().remove(QLatin1Char('&'));
    case Category: return m_ui->GroupBox4->title().remove(QLatin1Char('&'));
    case Notes: return m_ui->GroupBox7->title().remove(QLatin1Char('&'));
    case Run: return m_ui->GroupBox8->title().remove(QLatin1Char('&'));
    case Image: break;
    }
    return {};
}

void TForm2::writeBack()
{
    // Each cell is set on the live table in turn, so the table's observers hear of each change;
    // notes get their CR LF form back.
    CatalogueTable &table = m_catalogue->table(m_kind);
    table.setCell(m_row, Name, m_ui->edName->text());
    table.setCell(m_row, Path, m_ui->edPath->text());
    table.setCell(m_row, SizeMB, m_ui->edSize->text());
    table.setCell(m_row, Category, m_ui->edCat->currentText());
    table.setCell(m_row, Notes, notesForCell(m_ui->edNotes->toPlainText()));
    table.setCell(m_row, Run, m_ui->edRUN->text());
    emit rowChanged(m_kind, m_row);
}

void TForm2::CancelbtnClick()
{
    reject();
}

void TForm2::HelpbtnClick()
{
    // A missing manual gets an error instead of a browser call.
    if (!QFileInfo(m_helpFile).isFile()) {
        m_services.dialogs.error(this, QString(),
                                 tr("The help file %1 cannot be found.").arg(QDir::toNativeSeparators(m_helpFile)));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(m_helpFile).absoluteFilePath());
    // Opens the manual at its topic1 anchor.
    url.setFragment(QStringLiteral("topic1"));
    if (!m_services.browser.open(url)) {
        // When no browser opens it, the manual's path is shown so the user can open it.
        m_services.dialogs.info(this, QString(),
                                tr("No web browser could show the manual. You can open it yourself: %1")
                                    .arg(QDir::toNativeSeparators(QFileInfo(m_helpFile).absoluteFilePath())));
    }
}

void TForm2::loadbtn1Click()
{
    // Starts in the folder picked earlier in this dialog, else in the folder StartFolder keeps for
    // programs.
    const QString file = m_services.dialogs.openFileName(
        this, QString(),
        m_programFolder.isEmpty() ? platform::StartFolder::folder(QStringLiteral("program")) : m_programFolder,
        tr("Programs & ZIP Files (*.exe *.com *.zip *.rar)"), QStringLiteral("exe"));
    // A cancelled picker gives an empty name; a file gone since picking is ignored too.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    platform::StartFolder::remember(file, QStringLiteral("program"));
    m_programFolder = folderOf(file);
    // The field gets the path as MediumPath::fromFile writes it for the volume that holds the
    // file.
    m_ui->edPath->setText(MediumPath::fromFile(file, m_services.volumes.rootOf(file)));
}

void TForm2::loadbtn2Click()
{
    // The picture goes straight into the catalogue, so a row must be bound.
    if (!m_catalogue)
        return;
    const QString file = m_services.dialogs.openFileName(
        this, QString(),
        m_pictureFolder.isEmpty() ? platform::StartFolder::folder(QStringLiteral("picture")) : m_pictureFolder,
        tr("Image Files (BMP,GIF,JPG,PCX,PNG) (*.bmp *.gif *.jpg *.jpeg *.pcx *.png)"), QString());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    platform::StartFolder::remember(file, QStringLiteral("picture"));
    m_pictureFolder = folderOf(file);

    const zolix::Result<PreviewImage> picture = zolix::previewFromFile(file);
    if (!picture.ok() || picture->isEmpty()) {
        // A blank picture would look like a success; the row keeps the picture it had.
        const QString error = picture.message().isEmpty() ? QDir::toNativeSeparators(file) : picture.message();
        m_services.dialogs.warning(this, QString(), tr("The picture was not loaded (%1).").arg(error));
        return;
    }
    // Stored at once, not on OK, so Cancel does not take it back; the view then shows the
    // catalogue's copy.
    m_catalogue->attachPicture(m_kind, m_row, *picture);
    showPicture(m_catalogue->picture(m_kind, m_row).image());
    emit rowChanged(m_kind, m_row);
}

void TForm2::ClearbtnClick()
{
    // The view is cleared even when no row is bound yet.
    showPicture({});
    if (!m_catalogue)
        return;
    // The row's picture is released at once, as loading one is stored at once.
    m_catalogue->releasePicture(m_kind, m_row);
    emit rowChanged(m_kind, m_row);
}

void TForm2::showPicture(const QImage &image)
{
    // A null image clears the view, which shows nothing in its place.
    if (image.isNull())
        m_ui->ImageEn1->setPixmap(QPixmap());
    else
        m_ui->ImageEn1->setPixmap(QPixmap::fromImage(image));
}

void TForm2::watchKeys(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A popup (the category list) handles its own Escape: it closes itself only.
        const bool inDialog = watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this;
        // Only a bare Escape; with a modifier the key goes on as usual.
        if (key->key() == Qt::Key_Escape && inDialog && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::KeyPress) {
                // Cancelling on the press would leave the release to the window below.
                m_escapeDown = true;
                return true;
            }
            // Auto-repeat releases while the key is held are swallowed; only the real release
            // after a press seen here cancels.
            if (!key->isAutoRepeat() && m_escapeDown) {
                m_escapeDown = false;
                CancelbtnClick();
            }
            // The release is consumed either way, so no other widget acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Enter never closes the dialog (the Notes memo takes it as a new line itself).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event keeps QDialog from pressing its default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent *event)
{
    // Centred on the first showing only.
    zolix::platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
    // Focus is set again after the base handler, since showing the dialog may move it.
    m_ui->edName->setFocus();
}

} // namespace zolix::editor
