#include "shell/MenuFont.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace zolix::shell {

namespace {
const char Arial[] = "Arial";
// Faces drawn to Arial's advance widths, letter for letter.
const char *const SameWidths[] = {"Arial", "Liberation Sans", "Arimo"};
} // namespace

QString arialMetricFamily()
{
    const QString family = QFontInfo(QFont(QString::fromLatin1(Arial))).family();
    for (const char *name : SameWidths) {
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return family;
    }
    return {};
}

QString useArialMetrics(const QString &fontsFolder)
{
    const QString there = arialMetricFamily();
    if (!there.isEmpty())
        return there;
    // Read only here, on PCs that need them: the files lie on a medium that may be slow.
    const QDir folder(fontsFolder);
    QStringList families;
    for (const QString &file :
         folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    for (const QString &family : std::as_const(families)) {
        for (const char *name : SameWidths) {
            if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                QFont::insertSubstitution(QString::fromLatin1(Arial), family);
                return arialMetricFamily();
            }
        }
    }
    return {};
}

} // namespace zolix::shell
