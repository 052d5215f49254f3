#include "editor/ImportDialog.h"
#include "platform/widgets/KeyboardAccess.h"

#include "platform/widgets/Centre.h"
#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"
#include "platform/Services.h"

#include "ui_ImportDialog.h"
#include <QFileSystemModel>
#include <QKeyEvent>

#include <QDir>
#include <QGuiApplication>

namespace zolix::editor {

namespace {

const char *maskOf(TForm4::Kind kind)
{
    switch (kind) {
    case TForm4::Kind::Exe: return "*.exe";
    case TForm4::Kind::Zip: return "*.zip";
    case TForm4::Kind::Rar: return "*.rar";
    }
    return "";
}

constexpr TForm4::Kind AllKinds[] = {TForm4::Kind::Exe, TForm4::Kind::Zip, TForm4::Kind::Rar};

} // namespace

TForm4::TForm4(zolix::platform::Services services, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm4>())
{
    // The dialog needs no service today; it takes them like every window, so a later need
    // does not change how the main window builds it.
    Q_UNUSED(services);
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(540, 216);

    connect(m_ui->DirTree, &zolix::platform::FolderTree::selectionChangedTo, this, &TForm4::DirTreeChange);
    nameLists();
    connect(m_ui->exeon, &QCheckBox::toggled, this, &TForm4::exeonClick);
    connect(m_ui->zipon, &QCheckBox::toggled, this, &TForm4::ziponClick);
    connect(m_ui->raron, &QCheckBox::toggled, this, &TForm4::raronClick);
    connect(m_ui->OKbtn, &QPushButton::clicked, this, &TForm4::OKbtnClick);
    connect(m_ui->Cancelbtn, &QPushButton::clicked, this, &TForm4::CancelbtnClick);

    for (Kind kind : AllKinds) {
        list(kind)->setSortingEnabled(false);
        paintList(kind);
    }

    // Enter in the tree opens the folder rather than pressing Done.
    m_ui->DirTree->installEventFilter(this);
    zolix::platform::nameControlsFromTips(this);
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->DirTree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = m_ui->DirTree->currentIndex();
            if (current.isValid())
                m_ui->DirTree->setExpanded(current, !m_ui->DirTree->isExpanded(current));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TForm4::~TForm4() = default;

bool TForm4::run()
{
    // Files may have come or gone since the last use; the lists show what Done will import.
    refreshLists();
    return exec() == QDialog::Accepted;
}

QString TForm4::folder() const
{
    return m_folder;
}

bool TForm4::selectFolder(const QString &path)
{
    if (!m_ui->DirTree->selectPath(path))
        return false;
    // The tree reports the change itself; this covers a folder that was already selected.
    DirTreeChange(m_ui->DirTree->selectedPath());
    return true;
}

QStringList TForm4::filesToImport() const
{
    QStringList files;
    if (m_folder.isEmpty())
        return files;
    const QDir dir(m_folder);
    for (Kind kind : AllKinds) {
        if (!isKindChecked(kind))
            continue;
        for (const QString &name : listedFiles(kind))
            files.append(QDir::toNativeSeparators(dir.filePath(name)));
    }
    return files;
}

QStringList TForm4::listedFiles(Kind kind) const
{
    QStringList names;
    const QListWidget *l = list(kind);
    names.reserve(l->count());
    for (int i = 0; i < l->count(); ++i)
        names.append(l->item(i)->text());
    return names;
}

bool TForm4::isKindChecked(Kind kind) const
{
    return box(kind)->isChecked();
}

void TForm4::refreshLists()
{
    for (Kind kind : AllKinds) {
        QListWidget *l = list(kind);
        l->clear();
        if (m_folder.isEmpty())
            continue;
        // Ordinary files only: without QDir::Hidden and QDir::System, hidden files, devices
        // and broken links stay out; name filters match without regard to case.
        const QStringList names = QDir(m_folder).entryList({QString::fromLatin1(maskOf(kind))}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
        l->addItems(names);
    }
}

void TForm4::retranslateUi()
{
    m_ui->retranslateUi(this);
    nameLists();
    zolix::platform::nameControlsFromTips(this);
}

void TForm4::nameLists()
{
    // Screen readers name the tree by the label above it and each list by its check box.
    const auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    m_ui->DirTree->setAccessibleName(plain(m_ui->Label1->text()));
    m_ui->EXElist->setAccessibleName(plain(m_ui->exeon->text()));
    m_ui->ZipList->setAccessibleName(plain(m_ui->zipon->text()));
    m_ui->RARList->setAccessibleName(plain(m_ui->raron->text()));
}

zolix::platform::FolderTree *TForm4::dirTree() const
{
    return m_ui->DirTree;
}

void TForm4::DirTreeChange(const QString &folder)
{
    m_folder = folder;
    refreshLists();
}

void TForm4::exeonClick()
{
    paintList(Kind::Exe);
}

void TForm4::ziponClick()
{
    paintList(Kind::Zip);
}

void TForm4::raronClick()
{
    paintList(Kind::Rar);
}

void TForm4::OKbtnClick()
{
    accept();
}

void TForm4::CancelbtnClick()
{
    reject();
}

void TForm4::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm4::showEvent(QShowEvent *event)
{
    zolix::platform::centreOnFirstShow(this);
    // The user's own files are under home: until a folder is chosen, the tree opens there with
    // its folders showing. Done on showing, not at start-up, where reading the folders would
    // hold up the editor's first window.
    if (m_ui->DirTree->selectedPath().isEmpty()) {
        const QModelIndex home = m_ui->DirTree->fileSystemModel()->index(QDir::homePath());
        for (QModelIndex i = home; i.isValid(); i = i.parent())
            m_ui->DirTree->expand(i);
        if (home.isValid())
            m_ui->DirTree->scrollTo(home, QAbstractItemView::PositionAtTop);
    }
    QDialog::showEvent(event);
}

QCheckBox *TForm4::box(Kind kind) const
{
    switch (kind) {
    case Kind::Exe: return m_ui->exeon;
    case Kind::Zip: return m_ui->zipon;
    case Kind::Rar: return m_ui->raron;
    }
    return m_ui->exeon;
}

QListWidget *TForm4::list(Kind kind) const
{
    switch (kind) {
    case Kind::Exe: return m_ui->EXElist;
    case Kind::Zip: return m_ui->ZipList;
    case Kind::Rar: return m_ui->RARList;
    }
    return m_ui->EXElist;
}

void TForm4::paintList(Kind kind)
{
    // White under a checked box, silver under a cleared one: the user sees at a glance which
    // lists Done will take.
    QListWidget *l = list(kind);
    QPalette pal = l->palette();
    const QColor colour = isKindChecked(kind) ? QColor(Qt::white) : QColor(192, 192, 192);
    pal.setColor(QPalette::Active, QPalette::Base, colour);
    pal.setColor(QPalette::Inactive, QPalette::Base, colour);
    pal.setColor(QPalette::Disabled, QPalette::Base, colour);
    // Black on both, whatever the theme: a dark one would write white on white.
    pal.setColor(QPalette::Text, Qt::black);
    l->setPalette(pal);
}

} // namespace zolix::editor
