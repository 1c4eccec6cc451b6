#pragma once

#include <QtCore/QUrl>

// Opens an address outside the application: a web address in the user's
// browser, a mail address in the mail program.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the system took the address.
    virtual bool open(const QUrl& url) = 0;
};
