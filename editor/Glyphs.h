// The editor's button glyphs and pictures, drawn once at start-up.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;

namespace zolix::editor {

// The glyphs are drawn rather than shipped as files: they stay sharp, cost no resources
// and cannot go missing. Each button that shows one carries its name in the property
// "glyph", which tests (and the screenshot helper) read.
class Glyphs
{
public:
    // Names: New, Open, Save, Edit, MusicOn, MusicOff, MakeShell, Help, Sort, InsDir,
    // Insert, Delete, Up, Down. An unknown name gives an empty pixmap.
    static QPixmap pixmap(const QString &name, int size);
    static QIcon icon(const QString &name, int size);

    // Gives the button the named glyph and records the name in its "glyph" property.
    static void apply(QAbstractButton *button, const QString &name, int size);

    // The picture of the About box and the window icon: a disc with the product's letter.
    static QPixmap productPicture(int size);
};

} // namespace zolix::editor
