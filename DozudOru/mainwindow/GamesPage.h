#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The address of a games page of the service, prepared for the signed-in
// user: the page path gets the interface language, the service is asked
// for a one-time sign-in hand-over to it, and the page's "#" fragment goes
// on the final address. Without a hand-over, or with one that leads off the
// service's origin (that of `base`), the plain page opens.
namespace GamesPage {

inline const QString defaultPath = QStringLiteral("/games");

struct Target {
    // The path with its query and the language, as sent to the service.
    QString next;
    std::optional<QString> fragment;
    bool operator==(const Target&) const = default;
};

// Splits the path at "#" and adds "lang=<locale>" to its query; an empty
// path is the games start page.
Target target(const QString& path, const QString& locale);

// The page's address without a hand-over: the target on the service, with
// its fragment; the base itself when none can be formed.
QUrl plainURL(const QString& path, const QUrl& base, const QString& locale);

// The address to open; never fails (the hand-over's failure is dropped).
// Without a client (a guest, who has no account to be signed in as) no
// hand-over is asked for and the plain page opens.
QCoro::Task<QUrl> pageURL(QString path, std::optional<ZazorClient> client, QUrl base, QString locale);

}  // namespace GamesPage
