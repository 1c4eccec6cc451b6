/*
 * One table pairs each document with its page name; listing, naming and parsing all walk it, so
 * the same name serves as identifier, path segment and link target. Titles come from a separate
 * switch over the localised strings. A link passes through fromUrl and fromRaw to a document,
 * which url then turns into a web address.
 */
#include "DozudOru/mainwindow/LegalDocument.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Settings.h"

#include <QtCore/QUrlQuery>

namespace legal_document {

// A new enum value needs a row here and a case in title(): without the row allCases() leaves it
// out and rawValue() is empty.
constexpr std::array<std::pair<LegalDocument::Value, const char*>, 5> pages{{
    {LegalDocument::privacy, "privacy"},
    {LegalDocument::terms, "terms"},
    {LegalDocument::personalDataConsent, "personal-data-consent"},
    {LegalDocument::marketingConsent, "marketing-consent"},
    {LegalDocument::telegramInbox, "telegram-inbox"},
}};

}  // namespace legal_document

QList<LegalDocument> LegalDocument::allCases()
{
    QList<LegalDocument> all;
    for (const auto& [value, page] : legal_document::pages)
        all.append(value);
    return all;
}

QString LegalDocument::rawValue() const
{
    for (const auto& [value, page] : legal_document::pages) {
        if (value == value_)
            return QString::fromLatin1(page);
    }
    return {};
}

std::optional<LegalDocument> LegalDocument::fromRaw(const QString& raw)
{
    for (const auto& [value, page] : legal_document::pages) {
        if (raw == QLatin1String(page))
            return LegalDocument(value);
    }
    return std::nullopt;
}

QString LegalDocument::title() const
{
    switch (value_) {
    case privacy:
        return L10n::Settings::Documents::privacy();
    case terms:
        return L10n::Settings::Documents::terms();
    case personalDataConsent:
        return L10n::Settings::Documents::personalData();
    case marketingConsent:
        return L10n::Settings::Documents::marketing();
    case telegramInbox:
        return L10n::string(QStringLiteral("telegramBusiness.document"));
    }
    return {};
}

QUrl LegalDocument::url(const QUrl& base) const
{
    QUrl page = base;
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // A base path of "/app" becomes "/app/legal/terms"; the slash added above keeps the two parts
    // from running together.
    page.setPath(path + QStringLiteral("legal/") + rawValue());
    if (!page.isValid())
        return base;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), L10n::locale());
    // Replaces any query the base carried, rather than adding to it.
    page.setQuery(query);
    page.setFragment(QString());
    return page.isValid() ? page : base;
}

std::optional<LegalDocument> LegalDocument::fromUrl(const QUrl& url)
{
    if (url.scheme() != linkScheme)
        return std::nullopt;
    QString rest = url.toString();
    // "zazor-legal:terms" leaves "terms", which must match a table name exactly, case included.
    rest.remove(linkScheme + QLatin1Char(':'));
    return fromRaw(rest);
}
