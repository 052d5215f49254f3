// Qt's own Italian texts (standard buttons, file dialogs, context menus), built into the programs.
#pragma once

namespace zolix::platform {

// Installs Qt's Italian translator once for the application; later calls do nothing. Returns
// whether it is installed.
bool installQtItalian();
// Takes it away again (the shell can go back to English).
void removeQtItalian();

} // namespace zolix::platform
