/*
 * Offers completed addresses by matching the text after "@" against the start of each known
 * domain, in list order.
 */
#include "ZazorKit/session/EmailSuggestions.h"

#include <algorithm>

const QStringList& EmailSuggestions::domains()
{
    static const QStringList list{QStringLiteral("gmail.com"), QStringLiteral("mail.ru"), QStringLiteral("yandex.ru"),
                                  QStringLiteral("icloud.com"), QStringLiteral("outlook.com")};
    return list;
}

QStringList EmailSuggestions::values(const QString& typed)
{
    const QString text = typed.trimmed();
    const QStringList parts = text.split(QLatin1Char('@'));
    const bool hasSpace = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (parts.first().isEmpty() || parts.size() > 2 || hasSpace)
        return {};
    // With no "@", or nothing after it, the domain is empty and matches every candidate, so the
    // first three are offered. A domain already typed in full is not offered again.
    const QString domain = parts.size() == 2 ? parts.at(1).toLower() : QString();
    QStringList result;
    for (const QString& candidate : domains()) {
        if (candidate.startsWith(domain) && candidate != domain)
            result.append(parts.first() + QLatin1Char('@') + candidate);
        if (result.size() == 3)
            break;
    }
    return result;
}
