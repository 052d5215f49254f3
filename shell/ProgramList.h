// The list of programs of the table on show: a view over the catalogue's rows, one line a row,
// that holds no item of its own per row (a catalogue may hold a million rows).
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <vector>

namespace zolix::shell {

// Rows are the table's own indexes (from 0); a filter may hide some of them, and then the
// model's rows are the indexes that stay, in table order.
class ProgramListModel : public QAbstractListModel
{
public:
    using NameOf = std::function<QString(int index)>;

    explicit ProgramListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {}
    void setRows(int count, NameOf nameOf);
    // Shows only the rows whose name holds text, without regard to case or accents; an empty
    // text shows every row.
    void setFilter(const QString &text);
    const QString &filter() const { return m_filter; }
    bool isFiltered() const { return !m_filter.isEmpty(); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int allRows() const { return m_count; }
    // The table index of a line of the list, and the line of a table index (-1 when hidden).
    int tableIndexOf(int line) const;
    int lineOf(int tableIndex) const;
    QString nameOf(int tableIndex) const;

    // Folded for matching: lower case, accents dropped ("Café" and "CAFE" match "cafe").
    static QString folded(const QString &text);

private:
    int m_count = 0;
    NameOf m_nameOf;
    QString m_filter;
    std::vector<int> m_shown;
};

// Indexes given to and taken from this view are the table's indexes (from 0), whatever a
// search hides: a filtered list still reports the table row that is current.
class ProgramList : public QListView
{
    Q_OBJECT

public:
    explicit ProgramList(QWidget *parent = nullptr);

    // Shows count lines; nameOf gives the text of line index (from 0) when it is drawn. Ends
    // any search.
    void setRows(int count, ProgramListModel::NameOf nameOf);

    // Every row of the table, shown or not.
    int count() const { return m_model->allRows(); }
    // The lines the list shows now.
    int shownCount() const { return m_model->rowCount(); }
    // The current row, -1 when none.
    int currentRow() const;
    void setCurrentRow(int index);
    QString text(int index) const;
    QString currentText() const { return text(currentRow()); }
    QRect visualRowRect(int index) const;

    // Filters the list to the names that hold text. The current row stays current when it
    // still shows, otherwise the first row shown becomes current (none when nothing matches).
    void setSearch(const QString &text);
    const QString &search() const { return m_model->filter(); }

signals:
    void currentRowChanged(int index);
    void rowDoubleClicked(int index);

private:
    ProgramListModel *m_model;
};

} // namespace zolix::shell
