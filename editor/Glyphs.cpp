/*
 * Draws the editor's glyphs with QPainter into transparent square pixmaps instead of loading image
 * files. The painter is scaled so every shape is written in 32-unit coordinates whatever the pixel
 * size asked for. draw picks a shape by comparing the name against each known one in turn, and
 * builds most shapes from small helpers: page, folder, plus, note, disc, arrow and letters. An
 * unknown name yields a null pixmap. productPicture paints the disc with a letter directly and is
 * not reachable by name.
 */
#include "editor/Glyphs.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zolix::editor {

namespace {

// Every glyph is drawn on a 32-unit square and scaled to the size asked for.
constexpr qreal Unit = 32.0;

// A sheet with its top-right corner cut from (20,3) to (26,9); the polyline then draws the fold's
// two inner edges.
void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

void folder(QPainter &p)
{
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(
        QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14, 11), QPointF(29, 11), QPointF(29, 27), QPointF(3, 27)}));
    // A lighter front flap over the back panel, pushed right at the top so the folder reads as
    // open.
    p.setBrush(QColor(255, 225, 110));
    p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 15), QPointF(31, 15), QPointF(29, 27)}));
}

// A 12-point cross whose arms are 2·half/3 thick: with half 6, t is 2, so each arm is 4 units wide
// and 12 units long end to end. The outline is a darker shade of the fill.
void plus(QPainter &p, QPointF centre, qreal half, const QColor &colour)
{
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    const qreal t = half / 3;
    p.drawPolygon(QPolygonF({centre + QPointF(-t, -half), centre + QPointF(t, -half), centre + QPointF(t, -t),
                             centre + QPointF(half, -t), centre + QPointF(half, t), centre + QPointF(t, t),
                             centre + QPointF(t, half), centre + QPointF(-t, half), centre + QPointF(-t, t),
                             centre + QPointF(-half, t), centre + QPointF(-half, -t), centre + QPointF(-t, -t)}));
}

// Two note heads with stems up their right sides at x 12.5 and 25.5, joined at the top by a
// thicker beam.
void note(QPainter &p, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 21, 8, 6));
    p.drawEllipse(QRectF(18, 18, 8, 6));
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(12.5, 24), QPointF(12.5, 7));
    p.drawLine(QPointF(25.5, 21), QPointF(25.5, 4));
    p.setPen(QPen(colour, 3.5));
    p.drawLine(QPointF(12.5, 8), QPointF(25.5, 5));
}

void disc(QPainter &p, QRectF r)
{
    // The gradient radius is half the width, so its last stop lands on the rim.
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0.0, QColor(250, 250, 255));
    g.setColorAt(0.5, QColor(190, 210, 235));
    g.setColorAt(0.8, QColor(235, 200, 240));
    g.setColorAt(1.0, QColor(170, 180, 200));
    // Pen width follows the disc size: a 26-unit disc gets a pen of about 0.93 units.
    p.setPen(QPen(QColor(90, 90, 110), r.width() / 28));
    p.setBrush(g);
    p.drawEllipse(r);
    // The centre hole is a fifth of the width: 5.2 units for a 26-unit disc, centred on it.
    const qreal hole = r.width() / 5;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(r.center() - QPointF(hole / 2, hole / 2), QSizeF(hole, hole)));
}

void arrow(QPainter &p, bool up)
{
    QPolygonF shape({QPointF(16, 4), QPointF(28, 17), QPointF(21, 17), QPointF(21, 28), QPointF(11, 28),
                     QPointF(11, 17), QPointF(4, 17)});
    // Mirrors the arrow in y as 32 − y, so the tip at (16,4) moves to (16,28) and the same shape
    // points down.
    if (!up)
        for (QPointF &pt : shape)
            pt.setY(Unit - pt.y());
    p.setPen(QPen(QColor(0, 90, 0), 1.5));
    p.setBrush(QColor(40, 170, 40));
    p.drawPolygon(shape);
}

void letters(QPainter &p, const QString &text, QRectF r, const QColor &colour, qreal pixelSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The size is in 32-unit coordinates and is scaled with the painter; int() drops any fraction.
    f.setPixelSize(int(pixelSize));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Names are compared exactly, case included; false means nothing was drawn.
bool draw(QPainter &p, const QString &name)
{
    if (name == QLatin1String("New")) {
        page(p);
        plus(p, QPointF(22, 23), 6, QColor(255, 210, 0));
    } else if (name == QLatin1String("Open")) {
        folder(p);
    } else if (name == QLatin1String("Save")) {
        p.setPen(QPen(QColor(20, 30, 90), 1.5));
        p.setBrush(QColor(50, 80, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(10, 19, 12, 9));
        p.setBrush(QColor(50, 80, 170));
        p.drawRect(QRectF(17, 21, 3, 5));
    } else if (name == QLatin1String("Edit")) {
        page(p);
        p.setPen(QPen(QColor(80, 60, 0), 1));
        p.setBrush(QColor(250, 190, 40));
        p.drawPolygon(QPolygonF({QPointF(27, 9), QPointF(30, 12), QPointF(16, 26), QPointF(13, 23)}));
        p.setBrush(QColor(60, 60, 60));
        p.drawPolygon(QPolygonF({QPointF(13, 23), QPointF(16, 26), QPointF(11, 28)}));
    } else if (name == QLatin1String("MusicOn")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 240, 200));
        p.drawEllipse(QRectF(1, 1, 30, 30));
        note(p, QColor(0, 110, 0));
    } else if (name == QLatin1String("MusicOff")) {
        note(p, QColor(140, 140, 140));
        p.setPen(QPen(QColor(210, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(28, 28));
    } else if (name == QLatin1String("MakeShell")) {
        disc(p, QRectF(2, 2, 26, 26));
        plus(p, QPointF(25, 25), 6, QColor(255, 210, 0));
    } else if (name == QLatin1String("Help")) {
        p.setPen(QPen(QColor(0, 40, 120), 1.5));
        p.setBrush(QColor(40, 100, 210));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        letters(p, QStringLiteral("?"), QRectF(3, 3, 26, 26), Qt::white, 20);
    } else if (name == QLatin1String("Sort")) {
        // A over Z in the left 18 units, beside a downward arrow at x 24.
        letters(p, QStringLiteral("A"), QRectF(0, 0, 18, 16), QColor(0, 0, 140), 15);
        letters(p, QStringLiteral("Z"), QRectF(0, 16, 18, 16), QColor(0, 0, 140), 15);
        p.setPen(QPen(QColor(0, 120, 0), 2.5));
        p.drawLine(QPointF(24, 4), QPointF(24, 26));
        p.setBrush(QColor(0, 120, 0));
        p.drawPolygon(QPolygonF({QPointF(19, 22), QPointF(29, 22), QPointF(24, 29)}));
    } else if (name == QLatin1String("InsDir")) {
        folder(p);
        plus(p, QPointF(24, 22), 7, QColor(40, 170, 40));
    } else if (name == QLatin1String("Insert")) {
        page(p);
        plus(p, QPointF(21, 21), 8, QColor(40, 170, 40));
    } else if (name == QLatin1String("Delete")) {
        p.setPen(QPen(QColor(200, 0, 0), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    } else if (name == QLatin1String("Up")) {
        arrow(p, true);
    } else if (name == QLatin1String("Down")) {
        arrow(p, false);
    } else {
        return false;
    }
    return true;
}

} // namespace

QPixmap Glyphs::pixmap(const QString &name, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A size of 16 gives a scale of 0.5, so the page corner (26,29) lands at pixel (13,14.5).
    p.scale(size / Unit, size / Unit);
    // An unknown name returns a null pixmap rather than a transparent one, so callers can tell it
    // apart with isNull.
    if (!draw(p, name)) {
        p.end();
        return QPixmap();
    }
    return pm;
}

QIcon Glyphs::icon(const QString &name, int size)
{
    // The icon holds only this one pixmap size.
    return QIcon(pixmap(name, size));
}

void Glyphs::apply(QAbstractButton *button, const QString &name, int size)
{
    button->setIcon(icon(name, size));
    button->setIconSize(QSize(size, size));
    // The name is stored as given, even when it drew nothing and the icon is empty.
    button->setProperty("glyph", name);
}

QPixmap Glyphs::productPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Same 32-unit scaling as pixmap, so the 14-unit letter becomes 28 pixels at size 64.
    p.scale(size / Unit, size / Unit);
    disc(p, QRectF(1, 1, 30, 30));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(200, 30, 30));
    // The letter sits in the top band of the disc, above the centre hole.
    p.drawText(QRectF(1, 1, 30, 13), Qt::AlignCenter, QStringLiteral("Z"));
    return pm;
}

} // namespace zolix::editor
