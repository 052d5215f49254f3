#include "platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTranslator>

#include <memory>
#include <vector>

namespace zolix::platform {

namespace {

// The translators belong to the application object, which finds them again by this name and
// takes them with it when it goes.
constexpr auto TranslatorName = "zolixItalianCatalogue";

quint64 switchCount = 0;

// Every window has had the change before the caller goes on, so that nothing the user sees
// next is in the language just left.
void deliverChange()
{
    ++switchCount;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QList<QTranslator *> installedTranslators()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return {};
    return app->findChildren<QTranslator *>(QLatin1String(TranslatorName), Qt::FindDirectChildrenOnly);
}

} // namespace

QStringList InterfaceLanguage::italianCatalogues()
{
    const QDir folder(QStringLiteral(":/i18n"));
    QStringList paths;
    for (const QString &name : folder.entryList({QStringLiteral("*_it.qm")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

bool InterfaceLanguage::selectItalian(bool italian)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QList<QTranslator *> installed = installedTranslators();
    if (!italian) {
        if (installed.isEmpty())
            return true;
        // A translator removes itself from the application as it goes.
        qDeleteAll(installed);
        deliverChange();
        return true;
    }
    if (!installed.isEmpty())
        return true;
    const QStringList catalogues = italianCatalogues();
    if (catalogues.isEmpty())
        return false;
    // All or nothing: a window half in one language and half in the other helps nobody.
    std::vector<std::unique_ptr<QTranslator>> loaded;
    for (const QString &path : catalogues) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(path))
            return false;
        loaded.push_back(std::move(translator));
    }
    // Qt posts one LanguageChange per window however many translators arrive together.
    for (std::unique_ptr<QTranslator> &translator : loaded) {
        translator->setObjectName(QLatin1String(TranslatorName));
        translator->setParent(app);
        QCoreApplication::installTranslator(translator.release());
    }
    deliverChange();
    return true;
}

quint64 InterfaceLanguage::switches()
{
    return switchCount;
}

bool InterfaceLanguage::isItalian()
{
    return !installedTranslators().isEmpty();
}

} // namespace zolix::platform
