#include "shell/ShellResources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerShellQrc()
{
    Q_INIT_RESOURCE(shell);
}

namespace zolix::shell {

void initShellResources()
{
    static const bool once = (registerShellQrc(), true);
    Q_UNUSED(once);
}

} // namespace zolix::shell
