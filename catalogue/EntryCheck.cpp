#include "catalogue/EntryCheck.h"

#include "catalogue/TextCodec.h"

namespace zolix::EntryCheck {

std::optional<Refusal> check(const ProgramEntry &typed)
{
    const QString path = typed.cell(Path);
    if (path.isEmpty())
        return Refusal{Problem::PathMissing, Path};
    if (!path.startsWith(QLatin1Char('\\')))
        return Refusal{Problem::PathNoBackslash, Path};
    bool isNumber = false;
    typed.cell(SizeMB).toInt(&isNumber, 10);
    if (!isNumber)
        return Refusal{Problem::SizeInvalid, SizeMB};
    // A character the catalogue file cannot hold would be lost or would break the record; it
    // is refused while the user can still change it. The size is digits by now.
    for (CatalogueColumn column : {Name, Path, Category, Notes, Run}) {
        if (TextCodec::firstRefused(typed.cell(column)))
            return Refusal{Problem::RefusedCharacter, column};
    }
    return std::nullopt;
}

QString storedSize(const QString &typedSize)
{
    return QString::number(typedSize.toInt(nullptr, 10));
}

} // namespace zolix::EntryCheck
