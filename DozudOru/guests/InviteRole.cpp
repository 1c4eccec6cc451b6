/*
 * Turns invitation and circle roles into the words shown to the user, going from a circle role to
 * an invitation role by their common wire word.
 */
#include "DozudOru/guests/InviteRole.h"

#include "api/records/WireWords.h"
#include "l10n/generated/Invite.h"

namespace InviteRoles {

QString title(InviteRole role)
{
    switch (role) {
    case InviteRole::member: return L10n::Invite::Roles::member();
    case InviteRole::child: return L10n::Invite::Roles::child();
    case InviteRole::viewer: return L10n::Invite::Roles::viewer();
    }
    // The switch has no default, so a compiler can warn of a role without a case; a value outside
    // the enum gives an empty text.
    return {};
}

QString hint(InviteRole role)
{
    switch (role) {
    case InviteRole::member: return L10n::Invite::Roles::memberHint();
    case InviteRole::child: return L10n::Invite::Roles::childHint();
    case InviteRole::viewer: return L10n::Invite::Roles::viewerHint();
    }
    return {};
}

QString words(CircleRole role)
{
    const QString raw = toRaw(role);
    // The wire word decides: "child" is also an invitation role and gets its title, while "admin"
    // is not one and is returned as it stands.
    if (const std::optional<InviteRole> offered = fromRaw<InviteRole>(raw))
        return title(*offered);
    return raw;
}

}  // namespace InviteRoles
