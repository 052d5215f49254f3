/*
 * Builds the addresses of the maker's pages from one base folder, and the support mail link from
 * one address.
 */
#include "ShellLinks.h"

namespace zolix::shell::ShellLinks {

QString homePage()
{
    return QStringLiteral("https://www.tarvo.example/");
}

QString supportAddress()
{
    return QStringLiteral("support@tarvo.example");
}

QUrl page(Page which, bool italiano)
{
    QString name;
    switch (which) {
    case Page::Home: name = QStringLiteral("index.html"); break;
    case Page::Contact: name = QStringLiteral("contact.html"); break;
    case Page::Product: name = QStringLiteral("zolix.html"); break;
    }
    // A prefix on the file name, not a folder: Contact in Italian becomes "itacontact.html" after
    // the base.
    if (italiano)
        name.prepend(QStringLiteral("ita"));
    return QUrl(homePage() + name);
}

QUrl supportMail()
{
    return QUrl(QStringLiteral("mailto:") + supportAddress());
}

} // namespace zolix::shell::ShellLinks
