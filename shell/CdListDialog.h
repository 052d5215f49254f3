// TForm4, "CD List": the catalogue's programs sent to the default printer or to a text file.
#pragma once

#include "catalogue/CdList.h"
#include "platform/LanguageFollower.h"
#include "platform/Services.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QPrinter;

namespace zolix::platform {
class Mnemonics;
}

namespace zolix::shell {

namespace Ui {
class TForm4;
}

// Created once at start-up: the output choice and the path stay from one opening to the next.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    enum Output { PrinterOutput = 0, FileOutput = 1 };

    // Gives the printer to print on, or null when the system has none. The default asks for
    // the system's default printer; tests give a PDF printer.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

    explicit TForm4(platform::Services &services, QWidget *parent = nullptr);
    ~TForm4() override;

    // What the list is built from on every OK: the loaded catalogue (kept by the caller), which
    // tables have programs (Games, Utilities, Other), and the CD title printed on each page.
    void setSource(const Catalogue *catalogue, const std::array<bool, TableCount> &has, const QString &cdTitle);
    void setSource(const ShellCatalogue *catalogue, const std::array<bool, TableCount> &has, const QString &cdTitle);
    void setPrinterFactory(PrinterFactory factory) { m_printerFactory = std::move(factory); }
    // The clock the printed footer reads; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // ListbtnClick / List1Click: shows the dialog modally. True when the list was printed or saved.
    bool run();

    // The list as the last OK built it (GrigliaTOT).
    const QList<CdListRow> &GrigliaTOT() const { return m_rows; }
    Output output() const;

    // Prints rows on printer: the title centred at the top of each page, date and time at the
    // bottom left and "Page N" at the bottom right, the table centred with a line around every
    // cell, as many pages as it needs. False when the printer cannot be drawn on.
    static bool printList(QPrinter &printer, const QList<CdListRow> &rows, const QString &title,
                          const QDateTime &printedAt);
    // "dd/MM/yyyy hh:mm" with the system's date and time separators.
    static QString footerStamp(const QDateTime &when);

public slots:
    void SelOutputClick();
    void Button1Click();
    void OKbtnClick();
    void PrintGrid();
    void SaveGrid();
    void CancelbtnClick();
    void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TForm4> m_ui;
    platform::Mnemonics *m_mnemonics = nullptr;
    platform::Services m_services;
    QButtonGroup *m_group = nullptr;
    std::function<QList<CdListRow>(const std::array<bool, TableCount> &)> m_source;
    std::array<bool, TableCount> m_has{};
    QString m_cdTitle;
    QList<CdListRow> m_rows;
    PrinterFactory m_printerFactory;
    std::function<QDateTime()> m_clock;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::shell
