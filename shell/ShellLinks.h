// The maker's web pages and the support address that the shell's menu and About box name.
#pragma once

#include <QString>
#include <QUrl>

namespace zolix::shell::ShellLinks {

enum class Page { Home, Contact, Product };

// The folder of the maker's site that holds every page, ending with '/'.
QString homePage();
// The support mail address (without "mailto:").
QString supportAddress();

// The page in the interface language: "index.html" / "itaindex.html", "contact.html" /
// "itacontact.html", "zolix.html" / "itazolix.html".
QUrl page(Page which, bool italiano);
// The same address in both languages.
QUrl supportMail();

} // namespace zolix::shell::ShellLinks
