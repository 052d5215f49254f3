// The Qt model through which the editor's grids show one catalogue table.
#pragma once

#include "catalogue/Catalogue.h"

#include <QAbstractTableModel>
#include <QColor>

namespace zolix::editor {

// The model holds no copy of the cells: it reads the table on every request, so the
// catalogue stays the single source of truth. Model row i is data row i+1; the title row
// is the horizontal header. The table tells the model of each change before and after it
// happens, whoever makes it (a command, a dialog, a file read), so views keep their cursor
// and selection on the rows they were on.
class CatalogueTableModel
    : public QAbstractTableModel
    , private zolix::CatalogueTable::Observer
{
    Q_OBJECT

public:
    static inline const QColor NameColour{255, 255, 0};  // yellow
    static inline const QColor ImageColour{0, 255, 255}; // aqua

    CatalogueTableModel(zolix::Catalogue &catalogue, zolix::TableKind kind, QObject *parent = nullptr);

    zolix::TableKind kind() const { return m_kind; }
    zolix::CatalogueTable &table() const { return m_catalogue.table(m_kind); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A tip shows at most this many characters of a note, in lines of about TipLineCharacters.
    static constexpr int MostTipCharacters = 480;
    static constexpr int TipLineCharacters = 60;
    // The tip for a note: broken into lines at spaces, cut at a word with "…" past the cap.
    static QString noteTip(const QString &notes);

    // The title of a column in the interface language.
    static QString columnTitle(zolix::CatalogueColumn column);

    // The language changed: views re-read the titles.
    void retranslate();

private:
    void rowsAboutToBeInserted(int first, int last) override;
    void rowsInserted() override;
    void rowsAboutToBeRemoved(int first, int last) override;
    void rowsRemoved() override;
    void rowAboutToMove(int from, int before) override;
    void rowMoved() override;
    void rowsAboutToBeReordered() override;
    void rowsReordered() override;
    void aboutToReset() override;
    void resetDone() override;
    void rowsChanged(int first, int last) override;

    zolix::Catalogue &m_catalogue;
    zolix::TableKind m_kind;
};

} // namespace zolix::editor
