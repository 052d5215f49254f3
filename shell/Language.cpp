#include "shell/Language.h"

#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace zolix::shell {

bool CheckItaliano(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("ITA");
}

namespace {
// One translator for the whole run, owned by the application object so that it goes with it.
QPointer<QTranslator> &translator()
{
    static QPointer<QTranslator> instance;
    return instance;
}
bool installed = false;
} // namespace

bool ShellLanguage::select(bool italian)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    QPointer<QTranslator> &tr = translator();
    if (!italian) {
        if (tr && installed)
            QCoreApplication::removeTranslator(tr);
        platform::removeQtItalian();
        installed = false;
        return true;
    }
    if (installed && tr)
        return true;
    if (!tr) {
        tr = new QTranslator(app);
        if (!tr->load(QStringLiteral(":/i18n/zolixshell_it.qm"))) {
            delete tr;
            return false;
        }
    }
    installed = QCoreApplication::installTranslator(tr);
    // Qt's own buttons and dialogs follow; the shell's texts do not depend on it.
    if (installed)
        platform::installQtItalian();
    return installed;
}

bool ShellLanguage::isItalian()
{
    return installed && translator();
}

} // namespace zolix::shell
