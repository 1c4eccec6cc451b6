#pragma once

#include "ZazorKit/routes/AppTab.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// What an incoming address means once it has been checked: an address of the
// program's own scheme, a web link on the service's hosts, or a notification
// path resolved against the service's address. Every value taken from the
// address has passed its pattern (LinkPatterns).
class DeepLink {
public:
    enum class Kind { invite, eventInvite, talkInvite, booking, tab, route, googleCalendar, gameRoom, voice, newItem };

    static DeepLink invite(QString code);
    static DeepLink eventInvite(QString code);
    static DeepLink talkInvite(QString token);
    static DeepLink booking(QString code);
    static DeepLink tab(AppTab tab);
    static DeepLink route(Route route);
    // A calendar return carries both values or neither.
    static DeepLink googleCalendar(std::optional<QString> state, std::optional<QString> proof);
    static DeepLink gameRoom(QString id, std::optional<QString> token);
    static DeepLink voice();
    static DeepLink newItem();

    Kind kind() const { return kind_; }
    // The code of invite, eventInvite and booking.
    const QString& code() const { return code_; }
    // The token of talkInvite, or the invitation token of gameRoom.
    const std::optional<QString>& token() const { return token_; }
    // The room of gameRoom.
    const QString& roomId() const { return roomId_; }
    const std::optional<QString>& state() const { return state_; }
    const std::optional<QString>& proof() const { return proof_; }
    const std::optional<AppTab>& tabValue() const { return tab_; }
    const std::optional<Route>& routeValue() const { return route_; }

    bool operator==(const DeepLink&) const = default;

    // The link that `url` means, or none. `callbackScheme` is the program's
    // configured callback scheme ("zazor" or "zazor-direct"): the scheme
    // "zazor-direct" is the program's own only when it is also the callback's.
    static std::optional<DeepLink> fromUrl(const QUrl& url, const QString& callbackScheme);
    // Whether `url` is the program's own scheme and nothing more ("zazor://"):
    // it opens the program as it is, with no screen of its own.
    static bool opensProgramOnly(const QUrl& url, const QString& callbackScheme);

    // For a game room, the web game page to open: "/games/islands?room=<id>"
    // and "#invite=<token>" when there is a token; none for other links.
    std::optional<QString> gameRoomPath() const;

    // The web hosts of the service's public site whose links open here.
    static const QSet<QString>& hosts();

private:
    explicit DeepLink(Kind kind) : kind_(kind) {}

    Kind kind_;
    QString code_;
    QString roomId_;
    std::optional<QString> token_;
    std::optional<QString> state_;
    std::optional<QString> proof_;
    std::optional<AppTab> tab_;
    std::optional<Route> route_;
};
