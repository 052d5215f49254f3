// The maker's web site, its pages and mail addresses, as both programs name them.
#pragma once

#include <QString>
#include <QUrl>

namespace zolix::platform::WebPages {

enum class Page { Home, Contact, Product };

// The folder of the maker's site that holds every page, ending with '/'.
QString site();
// The site as the About boxes write it ("www..." without the scheme).
QString siteName();
// The address for technical support that the shell offers (without "mailto:").
QString supportAddress();
// The address that the editor's About box gives (without "mailto:").
QString makerAddress();

// The pages of the editor's Help menu: the site's front page, its contact page and the
// product's folder.
QUrl editorPage(Page which);
// The shell's pages in the interface language: "index.html" / "itaindex.html",
// "contact.html" / "itacontact.html", "zolix.html" / "itazolix.html".
QUrl shellPage(Page which, bool italiano);
// The support address as a mail link, the same in both languages.
QUrl supportMail();

} // namespace zolix::platform::WebPages
