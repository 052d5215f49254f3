/*
 * Keeps one QTranslator for Qt's Italian texts, loaded from the resources and parented to the
 * application, plus a flag for whether it is installed. installQtItalian makes and loads it on
 * first need; removeQtItalian takes it out but keeps it for a later install.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace zolix::platform {

namespace {
// A QPointer turns null if the application deletes its child translator, so the next install
// builds a new one.
QPointer<QTranslator> &qtTranslator()
{
    static QPointer<QTranslator> instance;
    return instance;
}
bool installed = false;
} // namespace

bool installQtItalian()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    if (installed && qtTranslator())
        return true;
    QPointer<QTranslator> &t = qtTranslator();
    if (!t) {
        t = new QTranslator(app);
        if (!t->load(QStringLiteral(":/i18n/qtbase_it.qm"))) {
            // A translator that fails to load is deleted; the QPointer then reads null, so a later
            // call tries again.
            delete t;
            return false;
        }
    }
    installed = QCoreApplication::installTranslator(t);
    return installed;
}

void removeQtItalian()
{
    if (installed && qtTranslator())
        QCoreApplication::removeTranslator(qtTranslator());
    installed = false;
}

} // namespace zolix::platform
