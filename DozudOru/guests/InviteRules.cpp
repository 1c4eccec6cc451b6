/*
 * Holds the decisions behind the invitation sheets as functions that keep no state, so they can be
 * tested without a widget. They read typed text and links, pick the role to send, filter a
 * circle's islands and compose the share address. The two island filters share one ownership test,
 * and startSpace searches only what sharedSpaces lets through. Only telegramShareHost looks
 * outside its arguments, at the settings.
 */
#include "DozudOru/guests/InviteRules.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "api/records/WireWords.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Invite.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QSettings>

namespace invite_rules {

int visibleLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary returns -1 past the end, which stops the loop. An "e" followed by a combining
    // accent is two QChars but one step, so it counts as 1; an empty text counts as 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool ownedBy(const Space& space, const QString& circleId)
{
    return space.owner.kind == QLatin1String("circle") && space.owner.id == circleId;
}

}  // namespace invite_rules

namespace InviteRules {

QString code(const QString& link)
{
    // Skipping empty parts makes a closing slash harmless: "a/b/XY12/" gives "XY12". A text of
    // slashes alone has no piece and is returned whole.
    const QStringList pieces = link.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? link : pieces.constLast();
}

QString inviteToken(const QString& typed)
{
    return code(typed.trimmed());
}

bool mayCheck(const QString& typed)
{
    // " abc12 " trims to 5 characters and is refused; "abc123" has 6 and passes.
    return invite_rules::visibleLength(typed.trimmed()) >= 6;
}

QString roleWord(const std::optional<Person>& person, InviteRole chosen)
{
    return toRaw(person ? personRole(person->kind) : chosen);
}

InviteRole personRole(PersonKind kind)
{
    // Adults and pets both come out as viewer.
    return kind == PersonKind::child ? InviteRole::child : InviteRole::viewer;
}

QString personKindTitle(PersonKind kind)
{
    switch (kind) {
    case PersonKind::adult: return L10n::Circle::People::Kinds::adult();
    case PersonKind::child: return L10n::Circle::People::Kinds::child();
    case PersonKind::pet: return L10n::Circle::People::Kinds::pet();
    }
    return {};
}

bool canManage(const FamilyCircle& circle, const QString& me)
{
    // The owner manages even when the member list does not name them. Otherwise the first member
    // entry with this id decides, and someone not listed does not manage.
    if (circle.ownerId == me)
        return true;
    for (const FamilyCircleMember& member : circle.members) {
        if (member.userId == me)
            return member.role == CircleRole::owner || member.role == CircleRole::admin;
    }
    return false;
}

QList<Space> closedSpaces(const QList<Space>& spaces, const QString& circleId)
{
    QList<Space> closed;
    for (const Space& space : spaces) {
        if (invite_rules::ownedBy(space, circleId) && space.memberScope == QLatin1String("subset"))
            closed.append(space);
    }
    return closed;
}

QList<Space> sharedSpaces(const QList<Space>& spaces, const QString& circleId)
{
    QList<Space> shared;
    for (const Space& space : spaces) {
        // Scope "inherit" here and "subset" in closedSpaces exclude each other, so no island is
        // offered in both lists.
        if (invite_rules::ownedBy(space, circleId) && space.encMode != QLatin1String("private") &&
            space.memberScope == QLatin1String("inherit"))
            shared.append(space);
    }
    return shared;
}

std::optional<Space> startSpace(const QList<Space>& spaces, const QString& circleId,
                                const std::optional<QString>& spaceId)
{
    if (!spaceId)
        return std::nullopt;
    // An id of a closed, private or foreign island finds nothing here, just like an unknown one.
    for (const Space& space : sharedSpaces(spaces, circleId)) {
        if (space.id == *spaceId)
            return space;
    }
    return std::nullopt;
}

std::optional<QUrl> telegramUrl(const QString& link, const QString& circleName, const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/share/url"));
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // Every reserved character of the values is encoded, "&", "=" and "+"
    // included, so the link and the text arrive whole.
    auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // The values are already encoded when the query is set: a circle name "A & B" travels as
    // "A%20%26%20B", so its "&" does not end the text parameter. Strict mode reports a malformed
    // query instead of repairing it, and the validity check below then gives no address.
    url.setQuery(QStringLiteral("url=") + encoded(link) + QStringLiteral("&text=") +
                     encoded(L10n::Invite::telegramText(circleName)),
                 QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

QString telegramShareHost()
{
    const QString host = UserDefaults::standard().value(QStringLiteral("invite.telegramShareHost")).toString().trimmed();
    // A missing setting and one of blanks alone both fall back to the default host.
    return host.isEmpty() ? QStringLiteral("t.me") : host;
}

}  // namespace InviteRules
