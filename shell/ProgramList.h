// The list of programs of the table on show: a view over the catalogue's rows, one line a row,
// that holds no item of its own per row (a catalogue may hold a million rows).
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>

namespace zolix::shell {

class ProgramListModel : public QAbstractListModel
{
public:
    using NameOf = std::function<QString(int index)>;

    explicit ProgramListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {}
    void setRows(int count, NameOf nameOf);
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_count = 0;
    NameOf m_nameOf;
};

class ProgramList : public QListView
{
    Q_OBJECT

public:
    explicit ProgramList(QWidget *parent = nullptr);

    // Shows count lines; nameOf gives the text of line index (from 0) when it is drawn.
    void setRows(int count, ProgramListModel::NameOf nameOf);

    int count() const { return m_model->rowCount(); }
    // The current line, -1 when none.
    int currentRow() const;
    void setCurrentRow(int index);
    QString text(int index) const;
    QString currentText() const { return text(currentRow()); }
    QRect visualRowRect(int index) const { return visualRect(m_model->index(index, 0)); }

signals:
    void currentRowChanged(int index);
    void rowDoubleClicked(int index);

private:
    ProgramListModel *m_model;
};

} // namespace zolix::shell
