#pragma once

#include "l10n/engine/L10n.h"

#include <QtCore/QString>

// Switches the interface language for one scope and puts the previous one
// back when it ends, so a test's language never leaks into the next test.
class LanguageScope {
public:
    explicit LanguageScope(const QString& locale) : previous_(L10n::locale()) { L10n::configure(locale, {}); }
    ~LanguageScope() { L10n::configure(previous_, {}); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QString previous_;
};
