// TForm2, "Add/Edit Program": the dialog in which one row of a table is typed and its picture set.
#pragma once

#include "platform/LanguageFollower.h"
#include "platform/Services.h"
#include "catalogue/TableKind.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <memory>

namespace zolix {
class Catalogue;
}

namespace zolix::editor {

namespace Ui {
class TForm2;
}

class TypingLimit;

// Created once and reused for every row. The typed fields reach the row only through OK; the
// picture buttons change the catalogue at once, so Cancel afterwards keeps a loaded or removed
// picture.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    // Typing limits of the one-line fields. Text that comes from the row is never cut.
    static constexpr int NameLimit = 50;
    static constexpr int SizeLimit = 5;
    static constexpr int RunLimit = 50;

    explicit TForm2(zolix::platform::Services services, QWidget *parent = nullptr);
    ~TForm2() override;

    // Fills the dialog from the row, shows it modally and returns true when it closed with OK
    // (the typed fields are then written into the row). False, without showing anything, for a
    // row the table does not have.
    bool editRow(zolix::Catalogue &catalogue, zolix::TableKind kind, int row);

    // What editRow does before showing the dialog: the category list of the table, the fields,
    // the type label in the interface language and the row's picture (or a blank view).
    bool prepare(zolix::Catalogue &catalogue, zolix::TableKind kind, int row);

    // The category items of a table, in their order (the same in both languages).
    static QStringList categoryList(zolix::TableKind kind);
    // The singular table name that the Type field shows.
    static QString typeName(zolix::TableKind kind);

    // The picture the view shows; null when it is blank.
    QImage shownPicture() const;

    // The help page that Help and F1 open, with its topic. Defaults to ZOLIXMaker.html beside
    // the executable.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }

signals:
    // The dialog changed the row in the catalogue: its picture (at once) or its cells (on OK).
    void rowChanged(zolix::TableKind kind, int row);

public slots:
    // Re-reads the captions and hints in the interface language.
    void retranslateUi();

    void OKbtnClick();
    void CancelbtnClick();
    void HelpbtnClick();
    void loadbtn1Click();
    void loadbtn2Click();
    void ClearbtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refuse(QWidget *field, const QString &text);
    // The field that shows a cell, and the title of its box.
    QWidget *fieldFor(zolix::CatalogueColumn column) const;
    QString fieldTitle(zolix::CatalogueColumn column) const;
    void showPicture(const QImage &image);
    void writeBack();
    void watchKeys(QWidget *widget);

    std::unique_ptr<Ui::TForm2> m_ui;
    zolix::platform::Services m_services;
    TypingLimit *m_nameLimit = nullptr;
    TypingLimit *m_sizeLimit = nullptr;
    TypingLimit *m_runLimit = nullptr;

    zolix::Catalogue *m_catalogue = nullptr;
    zolix::TableKind m_kind = zolix::TableKind::Games;
    int m_row = 0;
    bool m_escapeDown = false;

    QString m_helpFile;
    QString m_programFolder;
    QString m_pictureFolder;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
