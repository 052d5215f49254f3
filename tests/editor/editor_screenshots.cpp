// Renders the editor's main window offscreen, in English and in Italian, for the manual and
// the README: editor-main.png and editor-main-it.png in the folder given as argument.
// Run through scripts/editor-screenshots.sh (QT_QPA_PLATFORM=offscreen).
#include "CatalogueTableModel.h"
#include "MainWindow.h"
#include "TestServices.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTableView>
#include <QTextStream>

namespace {

using zolix::TableKind;

zolix::ProgramEntry row(const QString &name, const QString &path, const QString &size, const QString &category,
                        const QString &notes, const QString &run = QString())
{
    zolix::ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path, path);
    e.setCell(zolix::SizeMB, size);
    e.setCell(zolix::Category, category);
    e.setCell(zolix::Notes, notes);
    e.setCell(zolix::Run, run);
    return e;
}

zolix::PreviewImage picture(const QColor &from, const QColor &to)
{
    QImage image(zolix::PreviewImage::Width, zolix::PreviewImage::Height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), image.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    return zolix::PreviewImage::fromImage(image);
}

void fillSample(zolix::Catalogue &cat)
{
    zolix::CatalogueTable &games = cat.table(TableKind::Games);
    games.setEntry(1, row(QStringLiteral("Desert Racer"), QStringLiteral("\\GAMES\\RACER\\RACER.ZIP"),
                          QStringLiteral("12"), QStringLiteral("Car Racing"), QStringLiteral("Arcade racing"),
                          QStringLiteral("RACER.EXE")));
    games.appendRows({row(QStringLiteral("Castle Quest"), QStringLiteral("\\GAMES\\QUEST.RAR"), QStringLiteral("48"),
                          QStringLiteral("Adventure"), QStringLiteral("Point and click")),
                      row(QStringLiteral("Chess Master"), QStringLiteral("\\GAMES\\CHESS.EXE"), QStringLiteral("3"),
                          QStringLiteral("Strategic"), QStringLiteral("Two players")),
                      row(QStringLiteral("Space Blaster"), QStringLiteral("\\GAMES\\BLASTER.ZIP"),
                          QStringLiteral("7"), QStringLiteral("Shoot'em'up"), QString(),
                          QStringLiteral("BLAST.EXE")),
                      row(QStringLiteral("Tile Puzzle"), QStringLiteral("\\GAMES\\TILES.ZIP"), QStringLiteral("1"),
                          QStringLiteral("Puzzle"), QStringLiteral("Relaxing"))});
    cat.attachPicture(TableKind::Games, 1, picture(QColor(230, 140, 40), QColor(250, 230, 120)));
    cat.attachPicture(TableKind::Games, 2, picture(QColor(40, 90, 40), QColor(160, 200, 120)));
    cat.attachPicture(TableKind::Games, 4, picture(QColor(10, 10, 60), QColor(90, 60, 160)));

    cat.table(TableKind::Utilities)
        .setEntry(1, row(QStringLiteral("Disk Doctor"), QStringLiteral("\\UTIL\\DOCTOR.ZIP"), QStringLiteral("2"),
                         QStringLiteral("Disk Utility"), QString()));
    cat.table(TableKind::Other)
        .setEntry(1, row(QStringLiteral("Photo Album"), QStringLiteral("\\OTHER\\ALBUM.ZIP"), QStringLiteral("9"),
                         QStringLiteral("Graphic"), QString()));
}

// The offscreen platform draws no window frame: add a plain title bar so the picture reads
// as a window.
QImage withTitleBar(QWidget &window)
{
    const QImage client = window.grab().toImage();
    const int bar = 22;
    QImage image(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 150));
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(110, 140, 200));
    p.fillRect(QRect(0, 0, image.width(), bar), g);
    p.drawPixmap(QRect(4, 3, 16, 16), window.windowIcon().pixmap(16));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(26, 0, image.width() - 30, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawImage(1, bar, client);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: editor_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        QTextStream(stderr) << "cannot make " << out.path() << "\n";
        return 1;
    }

    zolix::test::TestServices services;
    editor::TForm1 window(services.services());
    fillSample(window.catalogue());
    window.show();
    window.refreshTables();
    window.setCurrentCell(TableKind::Games, 2, 0);
    // Pretend the catalogue was saved, so the title shows a file name.
    const QString sample = QDir::temp().filePath(QStringLiteral("zolix-screenshot-sample/MYCD.zol"));
    QDir().mkpath(QFileInfo(sample).path());
    services.dialogs.setNextFileName(sample);
    window.SaveZOL();
    QApplication::processEvents();

    const struct
    {
        const char *name;
        bool italian;
    } shots[] = {{"editor-main.png", false}, {"editor-main-it.png", true}};
    for (const auto &shot : shots) {
        if (shot.italian)
            window.CheckItaliano();
        QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(shot.name));
        if (!withTitleBar(window).save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    QFile::remove(sample);
    QDir().rmdir(QFileInfo(sample).path());
    return 0;
}
