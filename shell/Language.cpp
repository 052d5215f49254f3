/*
 * Tells from the first command-line argument whether the interface is Italian.
 */
#include "shell/Language.h"

namespace zolix::shell {

bool CheckItaliano(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("ITA");
}

} // namespace zolix::shell
