/*
 * Turns an address into a DeepLink value, or none when it matches no known form or a required
 * value fails its pattern. fromUrl() decides whether the scheme is the program's own, cuts the
 * address into pieces and then tries the forms in a fixed order: special two-piece links first,
 * own-scheme actions next, then plain routes, and query values last. A stage may end the search,
 * so moving one changes which link an address gives.
 */
#include "ZazorKit/routes/DeepLink.h"

#include "ZazorKit/routes/LinkPatterns.h"

#include <QtCore/QUrlQuery>

namespace deep_link {

// The value of the first query item of that name; an empty value is none,
// and later items of the same name are not looked at.
class QueryValues {
public:
    explicit QueryValues(const QUrl& url)
        : items_(QUrlQuery(url).queryItems(QUrl::FullyDecoded))
    {
    }

    std::optional<QString> value(QLatin1String name) const
    {
        for (const auto& [key, value] : items_) {
            if (key == name)
                return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        }
        return std::nullopt;
    }

private:
    QList<QPair<QString, QString>> items_;
};

bool isApplicationScheme(const QString& scheme, const QString& callbackScheme)
{
    return scheme == QLatin1String("zazor")
        || (scheme == QLatin1String("zazor-direct") && callbackScheme == QLatin1String("zazor-direct"));
}

bool are(const QStringList& pieces, std::initializer_list<const char*> words)
{
    // The equal size found here is what keeps pieces[i++] below within range.
    if (pieces.size() != qsizetype(words.size()))
        return false;
    qsizetype i = 0;
    for (const char* word : words) {
        if (pieces[i++] != QLatin1String(word))
            return false;
    }
    return true;
}

std::optional<DeepLink> routeLink(const QString& path)
{
    const std::optional<Route> route = Route::fromUrlPath(path);
    return route ? std::optional<DeepLink>(DeepLink::route(*route)) : std::nullopt;
}

std::optional<DeepLink> gameRoomLink(const QUrl& url, bool applicationScheme, const QueryValues& query)
{
    // A web game link must be https, although piecesOf() lets http through for the other links.
    if (!applicationScheme && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    if (!url.userName().isEmpty() || !url.password().isEmpty() || url.port() != -1)
        return std::nullopt;
    const std::optional<QString> room = query.value(QLatin1String("room"));
    if (!room || !LinkPatterns::isGameRoom(*room))
        return std::nullopt;
    std::optional<QString> token;
    const QString fragment = url.fragment(QUrl::FullyDecoded);
    // A fragment of another form is ignored and the room opens without a token, but one that
    // starts with "invite=" must hold a valid token, or the whole link is none. mid(7) skips the
    // seven characters of "invite=".
    if (url.hasFragment() && fragment.startsWith(QLatin1String("invite="))) {
        token = fragment.mid(7);
        if (!LinkPatterns::isGameInvitationToken(*token))
            return std::nullopt;
    }
    return DeepLink::gameRoom(*room, token);
}

std::optional<DeepLink> applicationLink(const QStringList& pieces, const QueryValues& query)
{
    if (are(pieces, {"google-calendar"})) {
        std::optional<QString> state = query.value(QLatin1String("state"));
        std::optional<QString> proof = query.value(QLatin1String("proof"));
        // One missing or malformed value drops both: state "abcd" with proof "ab" still gives a
        // calendar link, but an empty one, since isCode() needs at least four characters.
        if (state && proof && LinkPatterns::isCode(*state) && LinkPatterns::isCode(*proof))
            return DeepLink::googleCalendar(state, proof);
        return DeepLink::googleCalendar(std::nullopt, std::nullopt);
    }
    if (are(pieces, {"voice"}))
        return DeepLink::voice();
    if (are(pieces, {"new"}))
        return DeepLink::newItem();
    if (are(pieces, {"today"}))
        return DeepLink::tab(AppTab::today);
    return std::nullopt;
}

// The address's pieces: for the program's own scheme its host and path
// components, for a web link on a known host its path components; none for
// any other address.
std::optional<QStringList> piecesOf(const QUrl& url, bool applicationScheme)
{
    const QStringList path = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (applicationScheme) {
        const QString host = url.host(QUrl::FullyDecoded);
        return host.isEmpty() ? path : QStringList{host} + path;
    }
    const QString scheme = url.scheme();
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && DeepLink::hosts().contains(url.host(QUrl::FullyDecoded)))
        return path;
    return std::nullopt;
}

}  // namespace deep_link

// The factories store what they are given without checking it; fromUrl() and its helpers test the
// patterns before they call them.
DeepLink DeepLink::invite(QString code)
{
    DeepLink link(Kind::invite);
    link.code_ = std::move(code);
    return link;
}

DeepLink DeepLink::eventInvite(QString code)
{
    DeepLink link(Kind::eventInvite);
    link.code_ = std::move(code);
    return link;
}

DeepLink DeepLink::talkInvite(QString token)
{
    DeepLink link(Kind::talkInvite);
    link.token_ = std::move(token);
    return link;
}

DeepLink DeepLink::booking(QString code)
{
    DeepLink link(Kind::booking);
    link.code_ = std::move(code);
    return link;
}

DeepLink DeepLink::tab(AppTab tab)
{
    DeepLink link(Kind::tab);
    link.tab_ = tab;
    return link;
}

DeepLink DeepLink::route(Route route)
{
    DeepLink link(Kind::route);
    link.route_ = std::move(route);
    return link;
}

DeepLink DeepLink::googleCalendar(std::optional<QString> state, std::optional<QString> proof)
{
    DeepLink link(Kind::googleCalendar);
    link.state_ = std::move(state);
    link.proof_ = std::move(proof);
    return link;
}

DeepLink DeepLink::gameRoom(QString id, std::optional<QString> token)
{
    DeepLink link(Kind::gameRoom);
    link.roomId_ = std::move(id);
    link.token_ = std::move(token);
    return link;
}

DeepLink DeepLink::voice()
{
    return DeepLink(Kind::voice);
}

DeepLink DeepLink::newItem()
{
    return DeepLink(Kind::newItem);
}

bool DeepLink::opensProgramOnly(const QUrl& url, const QString& callbackScheme)
{
    return deep_link::isApplicationScheme(url.scheme(), callbackScheme) && url.host().isEmpty()
        && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty() && url.port() < 0;
}

std::optional<DeepLink> DeepLink::fromUrl(const QUrl& url, const QString& callbackScheme)
{
    using namespace deep_link;
    // A relative address has no scheme, so a notification path must be resolved to a full address
    // before it comes here.
    if (url.scheme().isEmpty())
        return std::nullopt;
    const bool application = isApplicationScheme(url.scheme(), callbackScheme);
    const std::optional<QStringList> found = piecesOf(url, application);
    if (!found)
        return std::nullopt;
    const QStringList& pieces = *found;
    const QueryValues query(url);

    if (are(pieces, {"games", "islands"}))
        return gameRoomLink(url, application, query);
    // Must stand before routeLink(), which would take "/talk/join" for a talk thread with the
    // identifier "join".
    if (are(pieces, {"talk", "join"})) {
        const std::optional<QString> token = query.value(QLatin1String("token"));
        if (token && LinkPatterns::isChatInvitationToken(*token))
            return talkInvite(*token);
        return std::nullopt;
    }
    if (pieces.size() == 2 && (pieces[0] == QLatin1String("invite") || pieces[0] == QLatin1String("e")
                               || pieces[0] == QLatin1String("book"))) {
        // The first word has settled the kind, so a bad code ends the search instead of trying the
        // address as a route.
        if (!LinkPatterns::isCode(pieces[1]))
            return std::nullopt;
        if (pieces[0] == QLatin1String("invite"))
            return invite(pieces[1]);
        return pieces[0] == QLatin1String("e") ? eventInvite(pieces[1]) : booking(pieces[1]);
    }
    if (application) {
        if (std::optional<DeepLink> link = applicationLink(pieces, query))
            return link;
    }
    // Other non-empty paths end here, even when they name no route: "/unknown?item=a1" gives none.
    // Just the root, "spaces" and "today" can pass their target in the query.
    if (!pieces.isEmpty() && !are(pieces, {"spaces"}) && !are(pieces, {"today"}))
        return routeLink(QLatin1Char('/') + pieces.join(QLatin1Char('/')));

    // An item that names no route falls through to the space: with "?item=a_1&space=s1" the
    // underscore fails the identifier pattern and space s1 opens.
    if (const std::optional<QString> item = query.value(QLatin1String("item"))) {
        if (std::optional<DeepLink> link = routeLink(QStringLiteral("/items/") + *item))
            return link;
    }
    if (const std::optional<QString> space = query.value(QLatin1String("space"))) {
        if (std::optional<DeepLink> link = routeLink(QStringLiteral("/spaces/") + *space))
            return link;
    }
    if (!are(pieces, {"spaces"}))
        return std::nullopt;
    const std::optional<QString> action = query.value(QLatin1String("widgetAction"));
    if (action == QLatin1String("voice"))
        return voice();
    if (action == QLatin1String("new"))
        return newItem();
    return std::nullopt;
}

std::optional<QString> DeepLink::gameRoomPath() const
{
    if (kind_ != Kind::gameRoom)
        return std::nullopt;
    // Room and token are joined without escaping, which holds because values checked by fromUrl()
    // contain just letters, digits, "-" and "_".
    QString path = QStringLiteral("/games/islands?room=") + roomId_;
    if (token_)
        path += QStringLiteral("#invite=") + *token_;
    return path;
}

const QSet<QString>& DeepLink::hosts()
{
    static const QSet<QString> names{QStringLiteral("zazor.app"), QStringLiteral("www.zazor.app"),
                                     QStringLiteral("zazor.ru"), QStringLiteral("www.zazor.ru"),
                                     QStringLiteral("staging.zazor.app")};
    return names;
}
