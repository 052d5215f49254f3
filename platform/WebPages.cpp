/*
 * Builds every link from site(), which is siteName() with the https scheme and a closing '/', so
 * the pages of both programs follow it from one place; the mail link is built the same way from
 * supportAddress().
 */
#include "platform/WebPages.h"

namespace zolix::platform::WebPages {

QString siteName()
{
    return QStringLiteral("www.tarvo.example");
}

QString site()
{
    return QStringLiteral("https://") + siteName() + QLatin1Char('/');
}

QString supportAddress()
{
    return QStringLiteral("support@tarvo.example");
}

QString makerAddress()
{
    return QStringLiteral("zolix@tarvo.example");
}

// Home is the site's front page, Contact a page in it, Product a folder of it; a value outside the
// enum falls through to the front page.
QUrl editorPage(Page which)
{
    switch (which) {
    case Page::Home: return QUrl(site());
    case Page::Contact: return QUrl(site() + QStringLiteral("contact.html"));
    case Page::Product: return QUrl(site() + QStringLiteral("zolix/"));
    }
    return QUrl(site());
}

QUrl shellPage(Page which, bool italiano)
{
    QString name;
    switch (which) {
    case Page::Home: name = QStringLiteral("index.html"); break;
    case Page::Contact: name = QStringLiteral("contact.html"); break;
    case Page::Product: name = QStringLiteral("zolix.html"); break;
    }
    // The Italian page is the English name with "ita" in front: Contact gives "contact.html" or
    // "itacontact.html".
    if (italiano)
        name.prepend(QStringLiteral("ita"));
    return QUrl(site() + name);
}

QUrl supportMail()
{
    return QUrl(QStringLiteral("mailto:") + supportAddress());
}

} // namespace zolix::platform::WebPages
