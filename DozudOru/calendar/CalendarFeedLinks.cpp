/*
 * Turns one calendar feed address into the links that add it to outside calendar services, decides
 * which links may be opened, and picks the text for a failure. destinations() combines webcal()
 * and percentEncoded() with host names given by the caller, in the shape hosts() reads from the
 * user defaults. Apart from one compiled pattern, nothing is kept between calls.
 */
#include "DozudOru/calendar/CalendarFeedLinks.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>

namespace CalendarFeedLinks {

Hosts hosts()
{
    const QSettings& defaults = UserDefaults::standard();
    return {defaults.value(QStringLiteral("calendar.feed.googleHost"), QStringLiteral("calendar.google.com")).toString(),
            defaults.value(QStringLiteral("calendar.feed.outlookHost"), QStringLiteral("outlook.live.com")).toString()};
}

QString webcal(const QString& address)
{
    static const QRegularExpression web(QStringLiteral("^https?://"));
    QString result = address;
    return result.replace(web, QStringLiteral("webcal://"));
}

QString percentEncoded(const QString& text)
{
    // Percent encoding leaves only ASCII, so the Latin-1 step loses nothing: "a&b" becomes
    // "a%26b".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QMap<Components::Schemas::CalendarFeedTarget, QUrl> destinations(const QString& address, const Hosts& hosts)
{
    using Components::Schemas::CalendarFeedTarget;
    const QString subscription = webcal(address);
    const auto add = [](QMap<CalendarFeedTarget, QUrl>& map, CalendarFeedTarget target, const QString& text) {
        // Strict mode rejects malformed text instead of repairing it. The test for relative
        // addresses also drops text without a scheme, which can parse as a valid path.
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative())
            map.insert(target, url);
    };
    QMap<CalendarFeedTarget, QUrl> map;
    add(map, CalendarFeedTarget::apple, subscription);
    // The whole webcal address is one query value, so its own ":" and "/" are escaped:
    // cid=webcal%3A%2F%2F and so on.
    add(map, CalendarFeedTarget::google,
        QStringLiteral("https://") + hosts.google + QStringLiteral("/calendar/render?cid=") + percentEncoded(subscription));
    add(map, CalendarFeedTarget::outlook,
        QStringLiteral("https://") + hosts.outlook + QStringLiteral("/calendar/0/addfromweb?url=")
            + percentEncoded(address) + QStringLiteral("&name=") + percentEncoded(QStringLiteral("Номек")));
    return map;
}

bool mayOpen(const QUrl& url)
{
    // A webcal address only needs to be valid and name a host; other schemes are judged against
    // the application's base address.
    if (url.scheme().compare(QStringLiteral("webcal"), Qt::CaseInsensitive) == 0)
        return url.isValid() && !url.host().isEmpty();
    return ServiceAddress::mayOpen(url, AppEnvironment::baseURL());
}

QString errorText(const QString& domain, const std::exception& error)
{
    const QString prefix = QStringLiteral("calendar.settings.") + domain + QStringLiteral(".errors.");
    const QString fallback = L10n::string(prefix + QStringLiteral("failed"));
    if (const auto* service = dynamic_cast<const ZazorClient::APIError*>(&error)) {
        const QString key = prefix + service->code;
        const QString text = L10n::string(key);
        // A lookup that returns the key itself counts as a missing text and leads to the fallback.
        if (text != key)
            return text;
    }
    return fallback;
}

}  // namespace CalendarFeedLinks
