// What a screen reader and a keyboard user meet in a window: unnamed controls, Escape.
#pragma once

#include <QStringList>

class QWidget;

namespace zolix::test {

// The object names of the shown buttons, views, edits and boxes under root (the parts of
// other widgets, such as a combo box's list, left out) that a screen reader would announce
// without a name.
QStringList unnamedControls(QWidget *root);

} // namespace zolix::test
