#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The legal documents that the service publishes as web pages under its own
// address, "legal/<page name>", in the interface language. Localised texts
// link to them with the scheme "zazor-legal" ("zazor-legal:terms").
class LegalDocument {
public:
    enum Value { privacy, terms, personalDataConsent, marketingConsent, telegramInbox };

    constexpr LegalDocument(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // In declaration order.
    static QList<LegalDocument> allCases();

    // The page name, also the document's identifier.
    QString rawValue() const;
    static std::optional<LegalDocument> fromRaw(const QString& raw);
    QString id() const { return rawValue(); }

    QString title() const;
    // "legal/<page name>" appended to the base address, with the one query
    // item lang=<interface language>; the base itself when that cannot be
    // formed.
    QUrl url(const QUrl& base) const;
    // The document a legal link names; none for another scheme or a page
    // name that is no document.
    static std::optional<LegalDocument> fromUrl(const QUrl& url);

    static inline const QString linkScheme = QStringLiteral("zazor-legal");

private:
    Value value_;
};
