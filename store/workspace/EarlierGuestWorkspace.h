#pragma once

#include "api/records/AuthUser.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A guest's workspace kept on this device that the settings no longer name
// (their file was damaged or lost): found again from the store files, each
// of which holds the guest's user ("localUser") from its first start.
//
// A store moved into an account whole ("localTransferComplete") is that
// account's backup, not a workspace. A store whose move is under way
// ("localTransferOwner" without the completion) is a workspace bound to
// that account, and says so.
class EarlierGuestWorkspace {
public:
    AuthUser user;
    // The account a move under way is bound to; none for a free workspace.
    std::optional<QString> transferAccount;

    // The workspace of the store files in `folder` ("zazor-" + the user's id
    // + ".sqlite"): of several, the one whose user's id is in `named` (what
    // is left of the settings), else the one written last. A file that
    // cannot be read, or whose name is not its user's, is passed over.
    // Never throws.
    static std::optional<EarlierGuestWorkspace> find(const QString& folder, const QStringList& named = {});
    // The same in the store's own folder.
    static std::optional<EarlierGuestWorkspace> find(const QStringList& named = {});
    // The user of the workspace found in the store's folder when no move
    // into an account binds it: the one a guest's start may reopen.
    static std::optional<AuthUser> reopenableUser();
};
