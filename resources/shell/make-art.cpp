// One-off painter of the shell's built-in pictures and the example medium's preview pictures.
// The PNGs it writes are committed; run it again only to change them:
//   g++ -std=c++20 -fPIC make-art.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make-art
//   QT_QPA_PLATFORM=offscreen /tmp/make-art resources/shell examples/pictures
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Face is the fill of every opaque canvas and the colour of the hole in disc(); Silver is used for
// the glyph strokes and the light lettering.
const QColor Face(63, 63, 63);
const QColor Silver(192, 192, 192);

// Without alpha the image is opaque RGB32 filled with Face; with alpha it is premultiplied ARGB
// filled transparent, so the glyphs and the bar keep see-through surroundings.
QImage canvas(int w, int h, bool alpha = false)
{
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? Qt::transparent : Face);
    return img;
}

// The result of QImage::save is not checked, so a write into a missing folder goes unnoticed and
// main still returns 0.
void save(const QImage &img, const QString &dir, const QString &name)
{
    img.save(QDir(dir).filePath(name), "PNG");
}

// The rectangle is shrunk by one pixel on the right and bottom so that its outline falls inside
// the 533x26 image.
QImage titleStrip()
{
    QImage img = canvas(533, 26);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 26);
    g.setColorAt(0, QColor(110, 110, 110));
    g.setColorAt(0.5, QColor(70, 70, 70));
    g.setColorAt(1, QColor(40, 40, 40));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(25, 25, 25));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    // The dark copy is drawn one pixel right and down first, and the silver copy goes over it,
    // which leaves a drop shadow; swapping the two would hide the silver text.
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRect(1, 1, 533, 26), Qt::AlignCenter, QStringLiteral("Tarvo ZOLIX"));
    p.setPen(Silver);
    p.drawText(QRect(0, 0, 533, 26), Qt::AlignCenter, QStringLiteral("Tarvo ZOLIX"));
    return img;
}

// The pen is 2 px wide with round caps, and the canvas is transparent, so only the strokes are
// opaque. A kind other than 'm', '_' or 'x' gives a fully transparent 11x11 image.
QImage glyph(char kind)
{
    QImage img = canvas(11, 11, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Silver, 2, Qt::SolidLine, Qt::RoundCap));
    switch (kind) {
    case 'm': // menu: three lines
        for (int y : {2, 5, 8})
            p.drawLine(QPointF(2, y + 0.5), QPointF(9, y + 0.5));
        break;
    case '_': // minimise: a bar at the bottom
        p.drawLine(QPointF(2, 8.5), QPointF(9, 8.5));
        break;
    case 'x': // close: a cross
        p.drawLine(QPointF(2.5, 2.5), QPointF(8.5, 8.5));
        p.drawLine(QPointF(8.5, 2.5), QPointF(2.5, 8.5));
        break;
    }
    return img;
}

// The gradient spans the full 8 px height, but only rows 2 to 5 are filled, so the band shows just
// the middle of the ramp (about 0.25 to 0.75), with its lightest point at the centre.
QImage bar()
{
    QImage img = canvas(64, 8, true);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 8);
    g.setColorAt(0, QColor(40, 40, 40));
    g.setColorAt(0.5, QColor(150, 160, 140));
    g.setColorAt(1, QColor(40, 40, 40));
    p.fillRect(QRect(0, 2, 64, 4), g);
    return img;
}

// This leaves the painter with a Face brush and a 1 px pen. The hole is 0.18 of the radius, for
// example about 6.8 px for r = 38.
void disc(QPainter &p, QPointF c, double r)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(230, 230, 240));
    g.setColorAt(0.35, QColor(170, 190, 220));
    g.setColorAt(0.7, QColor(210, 180, 230));
    g.setColorAt(1, QColor(150, 150, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(80, 80, 90), 1));
    p.drawEllipse(c, r, r);
    p.setBrush(Face);
    p.drawEllipse(c, r * 0.18, r * 0.18);
}

// The disc is centred at (52, 70) with radius 38, so it spans x 14 to 90; the text rectangles
// start at x 96 and 98, to its right.
QImage defaultPicture()
{
    QImage img = canvas(200, 140);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 200, 140);
    g.setColorAt(0, QColor(90, 95, 85));
    g.setColorAt(1, QColor(35, 35, 35));
    p.fillRect(img.rect(), g);
    disc(p, QPointF(52, 70), 38);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Silver);
    p.drawText(QRect(96, 40, 100, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZOLIX"));
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(175, 185, 162));
    p.drawText(QRect(98, 74, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("no preview"));
    return img;
}

QImage aboutPicture()
{
    // The disc has radius 22 and is centred in the 48x48 canvas, which leaves a 2 px margin on
    // every side.
    QImage img = canvas(48, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    disc(p, QPointF(24, 24), 22);
    return img;
}

// The example catalogue's pictures: a simple scene per program with its name on it.
QImage scene(int w, int h, QColor sky, QColor ground, const QString &name, int shape)
{
    // The image is not pre-filled, because the gradient on the next lines covers the whole of it.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, sky.lighter(130));
    g.setColorAt(1, sky);
    p.fillRect(img.rect(), g);
    // The ground height is h - h*2/3 rather than h/3, so the band always reaches the bottom row:
    // for h = 140 it starts at 93 and is 47 tall (ending at 140), whereas h/3 = 46 would leave one
    // row unpainted.
    p.fillRect(QRect(0, h * 2 / 3, w, h - h * 2 / 3), ground);
    p.setPen(Qt::NoPen);
    // The shapes are laid out for a 200-pixel width. The scale comes from the width alone, so
    // 400x280 gives s = 2 and 300x150 gives s = 1.5; the height does not affect it.
    const double s = w / 200.0;
    switch (shape) {
    case 0: { // a car
        p.setBrush(QColor(200, 30, 30));
        p.drawRoundedRect(QRectF(50 * s, 70 * s, 100 * s, 22 * s), 6 * s, 6 * s);
        p.drawRoundedRect(QRectF(72 * s, 56 * s, 52 * s, 20 * s), 6 * s, 6 * s);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(75 * s, 93 * s), 10 * s, 10 * s);
        p.drawEllipse(QPointF(127 * s, 93 * s), 10 * s, 10 * s);
        break;
    }
    case 1: { // a castle
        p.setBrush(QColor(150, 140, 120));
        p.drawRect(QRectF(60 * s, 50 * s, 80 * s, 45 * s));
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF((60 + i * 17) * s, 42 * s, 10 * s, 10 * s));
        p.setBrush(QColor(60, 40, 30));
        p.drawRect(QRectF(90 * s, 72 * s, 20 * s, 23 * s));
        break;
    }
    case 2: { // a gear
        p.setBrush(QColor(90, 90, 110));
        QPainterPath path;
        const QPointF c(100 * s, 65 * s);
        // The outline has 24 points 15° apart, alternating between radius 40 and 30, which makes
        // 12 teeth. The hub is then filled with the sky colour.
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            const double r = (i % 2 ? 30 : 40) * s;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(sky);
        p.drawEllipse(c, 12 * s, 12 * s);
        break;
    }
    case 3: { // a box of files
        p.setBrush(QColor(200, 160, 60));
        p.drawRect(QRectF(60 * s, 45 * s, 80 * s, 50 * s));
        p.setBrush(QColor(240, 240, 230));
        p.drawRect(QRectF(70 * s, 35 * s, 30 * s, 35 * s));
        p.drawRect(QRectF(104 * s, 30 * s, 30 * s, 40 * s));
        break;
    }
    default: { // a note and a star
        p.setBrush(QColor(240, 220, 60));
        QPainterPath star;
        const QPointF c(100 * s, 60 * s);
        // The outline has 10 points 36° apart, starting straight up at -90° and alternating
        // between radius 34 and 14, which makes five points.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = (i % 2 ? 14 : 34) * s;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    }
    QFont f(QStringLiteral("Arial"));
    // The font size follows the scale: 16 px at s = 1, 24 at 1.5 and 32 at 2.
    f.setPixelSize(int(16 * s));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The name strip starts at 78% of the height and is 20% tall; for h = 140 that is y = 109 with
    // a height of 27.
    p.drawText(QRect(0, int(h * 0.78), w, int(h * 0.2)), Qt::AlignCenter, name);
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication must exist before fonts can be used to draw text on a QImage.
    QGuiApplication app(argc, argv);
    // Without arguments the shell pictures go to the current folder. Without a second argument ex
    // stays empty, and the example pictures are skipped.
    const QString res = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString ex = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    save(titleStrip(), res, QStringLiteral("title.png"));
    save(glyph('m'), res, QStringLiteral("menu.png"));
    save(glyph('_'), res, QStringLiteral("minimize.png"));
    save(glyph('x'), res, QStringLiteral("close.png"));
    save(bar(), res, QStringLiteral("bar.png"));
    save(defaultPicture(), res, QStringLiteral("default.png"));
    save(aboutPicture(), res, QStringLiteral("about.png"));
    if (!ex.isEmpty()) {
        // Some are not 200x140 on purpose: the catalogue builder scales them.
        save(scene(200, 140, QColor(60, 120, 200), QColor(70, 70, 70), QStringLiteral("Racer"), 0), ex,
             QStringLiteral("racer.png"));
        save(scene(400, 280, QColor(40, 50, 110), QColor(40, 100, 40), QStringLiteral("Castle Quest"), 1), ex,
             QStringLiteral("castle.png"));
        save(scene(200, 140, QColor(120, 160, 170), QColor(80, 90, 100), QStringLiteral("Disk Tuner"), 2), ex,
             QStringLiteral("tuner.png"));
        save(scene(300, 150, QColor(150, 120, 90), QColor(90, 70, 50), QStringLiteral("Packer"), 3), ex,
             QStringLiteral("packer.png"));
        save(scene(200, 140, QColor(90, 40, 120), QColor(50, 30, 70), QStringLiteral("Star Notes"), 4), ex,
             QStringLiteral("starnotes.png"));
        // The medium's own default picture, copied beside the shell as ZOLIX.jpg.
        scene(200, 140, QColor(63, 63, 63), QColor(45, 45, 45), QStringLiteral("Example CD"), 4)
            .save(QDir(ex).filePath(QStringLiteral("../media/ZOLIX.jpg")), "JPG", 85);
    }
    // The exit code is 0 whatever happened to the individual saves.
    return 0;
}
