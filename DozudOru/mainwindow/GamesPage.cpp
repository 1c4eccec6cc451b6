/*
 * Turns a page path into the address to open. target() splits off the fragment and adds the
 * language; pageURL() then asks the service for a hand-over to that path, and falls back on
 * plainURL() when there is no client, the request fails or the answer is off the origin. The
 * fragment is kept out of the request and set on whichever address results.
 */
#include "DozudOru/mainwindow/GamesPage.h"

#include "api/records/AuthHandoff.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcGames, "app.zazor.client.games")

namespace games_page {

// Outside the coroutine: the logging macros do not belong in its frame.
void logFallback(const char* what)
{
    qCInfo(lcGames) << "games page opens without a sign-in hand-over:" << what;
}

// `reference` made absolute against the base; none when it cannot be.
std::optional<QUrl> resolve(const QUrl& base, const QString& reference)
{
    // Strict parsing rejects a malformed reference, where the tolerant mode would try to repair
    // it.
    const QUrl relative(reference, QUrl::StrictMode);
    if (!relative.isValid())
        return std::nullopt;
    const QUrl absolute = base.resolved(relative);
    // The result is still relative when neither the reference nor the base has a scheme.
    if (!absolute.isValid() || absolute.isRelative())
        return std::nullopt;
    return absolute;
}

QUrl withFragment(const QUrl& address, const std::optional<QString>& fragment)
{
    if (!fragment)
        return address;
    QUrl withIt = address;
    withIt.setFragment(*fragment);
    // A fragment that would make the address invalid is dropped, and the page opens without it.
    return withIt.isValid() ? withIt : address;
}

}  // namespace games_page

namespace GamesPage {

Target target(const QString& path, const QString& locale)
{
    // At most two parts, empty ones dropped: "##a#b#c" gives "a" and "b#c".
    QStringView rest(path);
    while (rest.startsWith(QLatin1Char('#')))
        rest = rest.mid(1);
    const qsizetype mark = rest.indexOf(QLatin1Char('#'));
    Target result;
    // Without a "#", `mark` is -1 and left(-1) returns the whole view.
    result.next = rest.isEmpty() ? defaultPath : rest.left(mark).toString();
    // A "#" at the very end gives no fragment rather than an empty one.
    if (mark >= 0 && mark + 1 < rest.size())
        result.fragment = rest.mid(mark + 1).toString();
    // For "/games?id=5#top" and "en", `next` becomes "/games?id=5&lang=en" and the fragment is
    // "top".
    result.next += result.next.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    result.next += QStringLiteral("lang=") + locale;
    return result;
}

QUrl plainURL(const QString& path, const QUrl& base, const QString& locale)
{
    const Target page = target(path, locale);
    return games_page::withFragment(games_page::resolve(base, page.next).value_or(base), page.fragment);
}

// The parameters are taken by value because the coroutine still uses them after it has been
// suspended, when the caller's own may be gone.
QCoro::Task<QUrl> pageURL(QString path, std::optional<ZazorClient> client, QUrl base, QString locale)
{
    const Target page = target(path, locale);
    std::optional<QUrl> address;
    if (client) {
        try {
            const AuthHandoff handoff = co_await client->createAuthHandoff(page.next);
            // A hand-over is followed only on the service's own origin.
            address = ZazorClient::addressOnOrigin(base, handoff.path);
            if (!address)
                games_page::logFallback("the hand-over address is not the service's");
        } catch (const std::exception& error) {
            games_page::logFallback(error.what());
        }
    }
    if (!address)
        co_return plainURL(path, base, locale);
    co_return games_page::withFragment(*address, page.fragment);
}

}  // namespace GamesPage
