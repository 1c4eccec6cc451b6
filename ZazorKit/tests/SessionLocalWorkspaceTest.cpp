/*
 * Follows a local workspace, used without an account, through its life: started, kept across
 * sign-out, then discarded or moved into an account. Each SessionWorld holds its own session and
 * saved settings, and the tests drive it through sign-ins and sign-outs, then look at the state
 * and the saved local user. Binding ties the workspace to one account, and the later steps depend
 * on that tie.
 */
#include "ZazorKit/tests/SessionTestSupport.h"

#include <QtCore/QRegularExpression>

namespace session_test {

using Kind = Session::State::Kind;

TEST(SessionLocalWorkspace, StartLocalReopensTheSameLocalUser)
{
    SessionWorld world;
    run(world.session->restore());
    world.session->startLocal();
    const AuthUser first = *world.session->user();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{24}$").match(first.id).hasMatch());
    EXPECT_EQ(first.email, QString());
    EXPECT_EQ(first.role, QStringLiteral("user"));
    EXPECT_EQ(first.status, QStringLiteral("active"));

    // A second start must reuse the saved user; a fresh id would cut the user off from the
    // existing workspace.
    world.session->startLocal();
    EXPECT_EQ(world.session->user(), first);

    // Signing out of local mode keeps the workspace for the next start.
    run(world.session->signOut());
    EXPECT_EQ(world.kind(), Kind::guest);
    SessionWorld next;
    // Copying the two saved values into a new world plays an app restart: restore has nothing else
    // from the first world to go on.
    next.defaults.setValue("localWorkspaceActive", world.defaults.value("localWorkspaceActive"));
    next.defaults.setValue("localWorkspaceUser", world.defaults.value("localWorkspaceUser"));
    run(next.session->restore());
    EXPECT_EQ(next.session->state(), Session::State::local(first));
}

TEST(SessionLocalWorkspace, StartLocalStaysOutWhileSignedInOrBound)
{
    SessionWorld world;
    world.session->startLocal();
    const QString localId = world.userId();
    world.signIn("u1", "A1", "R1");
    // Starting local mode must not push out a signed-in account, even with a local user saved.
    world.session->startLocal();
    EXPECT_EQ(world.kind(), Kind::signedIn);

    run(world.session->signOut());
    world.session->bindLocalTransfer("u1");
    // After binding, the workspace is waiting to be moved to u1, so it can't be opened locally in
    // the meantime. The session stays a guest and the saved user is untouched.
    world.session->startLocal();
    EXPECT_EQ(world.kind(), Kind::guest);
    EXPECT_TRUE(world.session->hasPendingLocalTransfer());
    EXPECT_EQ(world.session->savedLocalUser()->id, localId);
}

TEST(SessionLocalWorkspace, DiscardIsOfferedOnlyForAnotherAccountsUnboundWorkspace)
{
    SessionWorld world;
    world.session->startLocal();
    const QString localId = world.userId();
    EXPECT_FALSE(world.session->canDiscardLocalWorkspace());  // local
    run(world.session->signOut());
    EXPECT_FALSE(world.session->canDiscardLocalWorkspace());  // guest
    world.signIn("u1", "A1", "R1");
    EXPECT_TRUE(world.session->canDiscardLocalWorkspace());
    world.session->bindLocalTransfer("u1");
    EXPECT_FALSE(world.session->canDiscardLocalWorkspace());  // bound

    SessionWorld same;
    same.session->startLocal();
    // Signing in with the local user's own id makes the workspace the account's own, so there is
    // nothing foreign to discard.
    same.signIn(same.userId(), "A1", "R1");
    EXPECT_FALSE(same.session->canDiscardLocalWorkspace());  // the account is the local user
    EXPECT_FALSE(localId.isEmpty());
}

TEST(SessionLocalWorkspace, DiscardErasesOnlyTheExpectedWorkspace)
{
    SessionWorld world;
    world.session->startLocal();
    const QString localId = world.userId();
    zazor_client_test::CapturingTransport local;
    world.session->useLocalClient(deviceClient(local.transport()));
    world.signIn("u1", "A1", "R1");
    QStringList erased;
    const auto erase = [&](const QString& id) { erased.append(id); };

    const ZazorClient::APIError mismatch(409, "local_transfer_account_mismatch", "Local workspace cannot be removed");
    // Caught by hand because EXPECT_THROW checks the type alone, and the whole error is compared
    // here.
    try {
        world.session->discardLocalWorkspace("other", erase);
        ADD_FAILURE() << "discarded another workspace";
    } catch (const ZazorClient::APIError& error) {
        EXPECT_EQ(error, mismatch);
    }
    // When erasing fails, the exception reaches the caller and the workspace stays on record, so
    // the discard can be tried again.
    EXPECT_THROW(world.session->discardLocalWorkspace(localId, [](const QString&) { throw std::runtime_error("busy"); }),
                 std::runtime_error);
    // The mismatch was refused before the erase callback ran.
    EXPECT_TRUE(erased.isEmpty());
    EXPECT_TRUE(world.session->savedLocalUser());

    world.session->discardLocalWorkspace(localId, erase);
    EXPECT_EQ(erased, QStringList{localId});
    EXPECT_FALSE(world.session->savedLocalUser());
    // The saved setting must go as well as the user.
    EXPECT_FALSE(world.defaults.contains("localWorkspaceActive"));
}

TEST(SessionLocalWorkspace, AFinishedMoveLeavesOneBackupForItsAccount)
{
    SessionWorld world;
    world.session->startLocal();
    const QString localId = world.userId();
    world.signIn("u1", "A1", "R1");

    // The account signed in is u1, so finishing a move bound to u2 does nothing: the workspace
    // stays and no backup appears.
    world.session->bindLocalTransfer("u2");
    world.session->finishLocalTransfer();  // bound to another account
    EXPECT_TRUE(world.session->savedLocalUser());
    EXPECT_EQ(world.session->takeLocalBackup("u1"), std::nullopt);

    world.session->bindLocalTransfer("u1");
    world.session->finishLocalTransfer();
    EXPECT_FALSE(world.session->savedLocalUser());
    EXPECT_FALSE(world.session->hasPendingLocalTransfer());
    // Asking for the wrong account returns nothing and doesn't use up the backup, which u1 can
    // still take, once.
    EXPECT_EQ(world.session->takeLocalBackup("u2"), std::nullopt);
    EXPECT_EQ(world.session->takeLocalBackup("u1"), localId);
    EXPECT_EQ(world.session->takeLocalBackup("u1"), std::nullopt);

    run(world.session->signOut());
    world.session->startLocal();
    // The old workspace now belongs to the finished move, so a new start gets a new id.
    EXPECT_NE(world.userId(), localId);
}

TEST(SessionLocalWorkspace, APostponedMoveIsPostponedForItsAccountOnly)
{
    SessionWorld world;
    world.session->startLocal();
    world.session->deferLocalTransfer();  // not signed in: nothing
    world.signIn("u1", "A1", "R1");
    EXPECT_FALSE(world.session->localTransferDeferred());
    world.session->deferLocalTransfer();
    EXPECT_TRUE(world.session->localTransferDeferred());

    // The postponement made under u1 must not silence the offer for the next account.
    world.signIn("u2", "B1", "S1");
    EXPECT_FALSE(world.session->localTransferDeferred());
}

}  // namespace session_test
