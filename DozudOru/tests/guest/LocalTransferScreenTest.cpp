/*
 * Drives the move of a guest's islands, tasks and assistant history into a signed-in account, both
 * through LocalTransferModel alone and through its view and sheet. SetUp builds a guest database
 * on disk, signs acc1 in over it and routes uploads to a stub that counts them, can fail one and
 * records the accepted ids. The model writes an acknowledgement into the guest database for each
 * confirmed piece, and a resumed run uses these to send only what is left. Tests therefore compare
 * three records: the stub's accepted list, the guest database reopened from disk, and the
 * session's saved guest.
 */
#include "DozudOru/assistant/history/DeviceChatHistory.h"
#include "DozudOru/guest/LocalTransferModel.h"
#include "DozudOru/guest/LocalTransferView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Guest.h"
#include "testing/InMemorySecretStore.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace local_transfer_screen_test {

using namespace app_data_fixture;

// Used both as the stored user and inside the refresh answer, so the account is acc1 before and
// after the tokens are renewed.
const QByteArray userJson = R"({"id":"acc1","email":"acc1@example.com","role":"user","status":"active"})";

// Kind and owner decide how the model treats an island: "personal" gets a default destination, and
// an account island with another owner is not offered as one.
Space guestSpace(const QString& id, const QString& name, const QString& kind, const QString& owner)
{
    return Space::fromJson(QJsonObject{{"id", id},
                                       {"owner", QJsonObject{{"kind", "user"}, {"id", owner}}},
                                       {"kind", kind},
                                       {"name", name},
                                       {"modules", QJsonArray{"tasks"}},
                                       {"encMode", "standard"},
                                       {"keyEpoch", 1},
                                       {"memberScope", "inherit"}});
}

Item guestItem(const QString& id, const QString& spaceId)
{
    return Item::fromJson(QJsonObject{{"id", id},
                                      {"spaceId", spaceId},
                                      {"type", "task"},
                                      {"title", "Task " + id},
                                      {"status", "open"},
                                      {"createdBy", "g"},
                                      {"createdAt", "2025-03-01T08:00:00.000Z"},
                                      {"updatedAt", "2025-03-01T08:00:00.000Z"},
                                      {"version", 1}});
}

// A signed-in account (acc1) over a saved guest workspace of two islands
// and three tasks. The service takes each piece and answers its id (or
// its chosen island's), unless told to fail one.
class LocalTransferScreenTest : public AppDataTest {
protected:
    // Shared with the session's KeychainStore, so a test can plant tokens that the session then
    // reads as its own.
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    std::unique_ptr<Session> session;
    std::unique_ptr<AppData> data;
    QString guestId;
    // Uploads accepted, by piece id.
    QStringList accepted;
    // Counts refused uploads as well as accepted ones, and SetUp does not reset it. A test that
    // calls SetUp again has to set failAt relative to the current count.
    int uploads = 0;
    // The upload (counted from 1) that fails, and how.
    int failAt = 0;
    // May return an error response or throw, which lets one hook stand for both a refusing service
    // and a lost connection. While it is empty, failAt has no effect.
    std::function<ZazorClient::Response()> failure;
    // Read when the spaces route is called, not when it is set up, so a test can fill it after
    // SetUp as long as it does so before makeModel().
    QJsonArray accountSpaces;

    // The order matters: the guest is created and filled first, then the tokens are planted, and
    // only then does restore() sign the account in. The saved guest stays behind as the source of
    // the transfer.
    void SetUp() override
    {
        AppDataTest::SetUp();
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, secrets), defaults.get(),
            [this](ZazorClient::Auth auth) { return ZazorClient(testConfig(), nullptr, std::move(auth), service.transport()); },
            clock);
        service.answer(QStringLiteral("POST /api/v1/auth/native/refresh"), 200,
                       QByteArray(R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,"refreshExpiresIn":86400,"user":)")
                           + userJson + "}");
        service.answer(QStringLiteral("POST /api/v1/auth/native/logout"), 200, R"({"ok":true})");
        service.routes.insert(QStringLiteral("GET /api/v1/spaces"), [this](const ZazorClient::Request&) {
            return ZazorClient::Response{200, QJsonDocument(QJsonObject{{"items", accountSpaces}}).toJson()};
        });
        service.routes.insert(QStringLiteral("POST /api/v1/me/local-import"), [this](const ZazorClient::Request& request) {
            ++uploads;
            // The count is raised before this test, so failAt = 1 fails the very first upload. A
            // failed piece returns here and never reaches accepted.
            if (uploads == failAt && failure)
                return failure();
            const QJsonObject value =
                QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("value").toObject();
            // toString() falls back to its argument when the key is absent. A piece with
            // destinationSpaceId "acc-home" is answered with "acc-home", and one without it gets
            // its own id back.
            const QString id = value.value("destinationSpaceId").toString(value.value("id").toString());
            // Records the guest's id even when the answer names another island, so a piece sent
            // twice would show up as an extra entry.
            accepted.append(value.value("id").toString());
            return ZazorClient::Response{200, QJsonDocument(QJsonObject{{"id", id}}).toJson()};
        });

        session->startLocal();
        guestId = session->savedLocalUser()->id;
        {
            // The block closes this handle before the session is restored and the tests open the
            // same database themselves.
            std::unique_ptr<LocalStore> guest = LocalStore::open(LocalStore::databaseURL(guestId));
            guest->setMeta(QStringLiteral("localUser"), QStringLiteral(R"({"id":"%1"})").arg(guestId));
            guest->saveSpaces({guestSpace("home", "Home", "personal", guestId), guestSpace("garden", "Garden", "home", guestId)});
            guest->upsertItem(guestItem("i1", "home"));
            guest->upsertItem(guestItem("i2", "home"));
            guest->upsertItem(guestItem("i3", "garden"));
        }
        // The service name has to equal the one given to KeychainStore above, or restore() would
        // find no stored account.
        secrets->write(QStringLiteral("app.zazor.client.tokens"), QStringLiteral("refreshToken"), "r0");
        secrets->write(QStringLiteral("app.zazor.client.tokens"), QStringLiteral("user"), userJson);
        runTask(session->restore());
        settle();
        data = account();
    }

    // The data and the session go before the base fixture, whose defaults, clock and service they
    // were built on.
    void TearDown() override
    {
        data.reset();
        session.reset();
        AppDataTest::TearDown();
    }

    // Returns a model that has finished loading, so the guest counts and default destinations are
    // ready. Account islands have to be scripted before this call.
    std::unique_ptr<LocalTransferModel> makeModel()
    {
        auto model = std::make_unique<LocalTransferModel>(*session->savedLocalUser(), *session->user(), *data, *session);
        runTask(model->load());
        return model;
    }

    // What the guest database still holds: islands, tasks and acknowledgements.
    std::tuple<qsizetype, qsizetype, qsizetype> guestRows()
    {
        // Opened anew on each call, so the counts come from what was saved and not from the
        // model's memory.
        std::unique_ptr<LocalStore> guest = LocalStore::open(LocalStore::databaseURL(guestId));
        qsizetype acks = 0;
        // One key for each of the five pieces SetUp creates, two islands and three tasks, so a
        // completed transfer gives 5.
        for (const char* key : {"space.home", "space.garden", "item.i1", "item.i2", "item.i3"})
            acks += guest->meta(QStringLiteral("localTransferAck.") + QLatin1String(key)) ? 1 : 0;
        return {guest->spaces().size(), guest->items(LocalStore::Filter::all()).size(), acks};
    }

    // Joins phase and reason with a colon. An event without a reason keeps the colon, as in
    // "start:", while a refused piece gives "partial:rejected".
    QStringList transferEvents() const
    {
        QStringList phases;
        for (const auto& [name, properties] : events) {
            if (name == QLatin1String("guest:transfer"))
                phases.append(properties.value("phase").toString() + QLatin1Char(':')
                              + properties.value("reason").toString());
        }
        return phases;
    }
};

TEST_F(LocalTransferScreenTest, LoadsTheGuestCountsAndGivesThePersonalIslandItsDefault)
{
    // The first island belongs to someone else and has to be filtered out. The second is personal
    // and owned by acc1, so it becomes the default for the guest's "home".
    accountSpaces = {guestSpace("acc-shared", "Shared", "home", "someone").toJson(),
                     guestSpace("acc-home", "Mine", "personal", "acc1").toJson()};
    const auto model = makeModel();
    EXPECT_TRUE(model->hasSource());
    EXPECT_EQ(model->spaces(), 2);
    EXPECT_EQ(model->items(), 3);
    ASSERT_EQ(model->availableSpaces().size(), 1) << "only the account's own standard islands";
    EXPECT_EQ(model->destinations().value("home"), "acc-home");
    EXPECT_FALSE(model->destinations().contains("garden"));
    EXPECT_TRUE(model->canDiscard());

    // An empty choice stays; nothing is given without a personal island.
    const QList<Space> guest{guestSpace("home", "Home", "personal", guestId)};
    EXPECT_EQ(LocalTransferModel::applyDefaultDestinations(guest, model->availableSpaces(), {{"home", ""}}).value("home"), "");
    EXPECT_TRUE(LocalTransferModel::applyDefaultDestinations(guest, {}, {}).isEmpty());
}

// Five pieces times two kinds of failure make ten rounds, each one a failed run, a look at what
// was kept, and a resumed run with the same model.
TEST_F(LocalTransferScreenTest, ARunInterruptedAtAnyPieceLosesNothingAndResumesWithoutSendingTwice)
{
    const std::function<ZazorClient::Response()> ways[] = {
        [] () -> ZazorClient::Response {
            throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
        },
        [] { return ZazorClient::Response{503, R"({"error":{"code":"down","message":"Try later"}})"}; },
    };
    for (const auto& way : ways) {
        for (int piece = 1; piece <= 5; ++piece) {
            SCOPED_TRACE(piece);
            // Relative to the running count because uploads carries over. Round one makes 6
            // uploads, one failed and five on the resume, so round two starts at 6 and fails the
            // 8th.
            failAt = uploads + piece;
            failure = way;
            const auto model = makeModel();
            runTask(model->transfer());
            EXPECT_FALSE(model->busy());
            ASSERT_TRUE(model->failure().has_value());
            EXPECT_TRUE(model->failure()->startsWith(L10n::Guest::importFailure()));
            EXPECT_FALSE(model->finished());
            const auto [spaces, items, acks] = guestRows();
            EXPECT_EQ(spaces, 2);
            EXPECT_EQ(items, 3);
            // The run stops at the failing piece: when the third upload fails, the two before it
            // are acknowledged and nothing after it is tried.
            EXPECT_EQ(acks, piece - 1) << "what the account confirmed is kept";
            EXPECT_TRUE(session->savedLocalUser().has_value()) << "the guest workspace is kept";

            // Resuming sends only what is left.
            failure = nullptr;
            const QStringList before = accepted;
            runTask(model->transfer());
            EXPECT_TRUE(model->finished());
            // With piece 3 failing, 2 were confirmed, so the resume has to send exactly 3. A
            // larger number would mean that something went twice.
            EXPECT_EQ(accepted.size() - before.size(), 5 - (piece - 1));
            EXPECT_EQ(std::get<2>(guestRows()), 5);
            EXPECT_EQ(std::get<1>(guestRows()), 3) << "the finished transfer leaves the guest copy for the sign-out";
            EXPECT_FALSE(session->savedLocalUser().has_value());
            EXPECT_TRUE(session->takeLocalBackup(QStringLiteral("acc1")).has_value());

            // The next round starts from a fresh guest workspace.
            TearDown();
            accepted.clear();
            SetUp();
        }
    }
}

// An on-device history that cannot be read counts as empty: the move still
// finishes, and the readable one arrives.
TEST_F(LocalTransferScreenTest, AnUnreadableAssistantHistoryDoesNotHoldUpTheMove)
{
    const QString key = QStringLiteral("assistant.deviceHistory");
    {
        std::unique_ptr<LocalStore> guest = LocalStore::open(LocalStore::databaseURL(guestId));
        // The text is cut off in the middle of the object, so it cannot be parsed as JSON at all.
        guest->setMeta(key, QStringLiteral("{\"chats\": 7"));
    }
    data->store().setMeta(key, QStringLiteral("not json"));
    const auto model = makeModel();
    runTask(model->transfer());
    EXPECT_TRUE(model->finished());
    EXPECT_FALSE(model->failure().has_value());
    EXPECT_NE(data->store().meta(key), std::optional<QString>(QStringLiteral("not json")))
        << "an empty history is written in its place";
}

TEST_F(LocalTransferScreenTest, AScreenClosedMidRunLeavesTheConfirmedPiecesAndTheNextScreenGoesOn)
{
    auto first = makeModel();
    // While the gate is unresolved, service requests wait at it, which holds the first upload in
    // flight for as long as the test needs.
    service.gate = SharedOutcome<bool>();
    // The task is not run to its end here, because it could not finish before the gate opens.
    first->transfer();
    ASSERT_TRUE(waitFor([&] { return service.count("POST /api/v1/me/local-import") == 1; }));
    // The screen goes while the first piece is on its way.
    first.reset();
    // Opens the gate only after the model is gone. The answer then arrives with no screen left,
    // and its acknowledgement still has to be written.
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(std::get<2>(guestRows()), 1) << "the piece the account confirmed stays confirmed";
    EXPECT_EQ(std::get<1>(guestRows()), 3);

    const auto second = makeModel();
    runTask(second->transfer());
    EXPECT_TRUE(second->finished());
    // Counts both models together: one piece from the closed screen and four from the second make
    // five.
    EXPECT_EQ(accepted.size(), 5) << "nothing went twice";
}

// While a run goes on, Escape and the window's close button leave the
// sheet up and Later is not offered; only they are refused: the sheet's own
// close still ends it, and the run goes on behind it to its end.
TEST_F(LocalTransferScreenTest, TheSheetStaysUpWhileARunGoesOn)
{
    // Declared before the window and the host, so it is destroyed after them and outlives the view
    // that refers to it.
    auto model = makeModel();
    QWidget window;
    window.resize(700, 600);
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("transfer"), [&] { return new LocalTransferView(*model); });
    // A QPointer turns null when the dialog is destroyed, which is how the deletion is checked at
    // the end.
    QPointer<QDialog> dialog = host.dialog();
    ASSERT_NE(dialog, nullptr);
    // Set after the model has loaded and before the click, so only the transfer is held and the
    // model stays busy during the checks.
    service.gate = SharedOutcome<bool>();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("guest.transfer")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return model->busy(); }));

    QTest::keyClick(dialog, Qt::Key_Escape);
    // QWidget::close() returns false when the close event is ignored, so this tests the refusal
    // directly.
    EXPECT_FALSE(dialog->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.isPresented());
    EXPECT_FALSE(dialog->findChild<QAbstractButton*>(QStringLiteral("guest.transfer.toolbarLater"))->isVisible());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("guest.transfer.later"))->isEnabled());

    // This route does not go through the refused close event, so it works even while the model is
    // busy.
    EXPECT_TRUE(SheetHost::dismissSheet(dialog->findChild<LocalTransferView*>()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(host.isPresented());
    // The test runs no event loop of its own, and processEvents() leaves deferred deletes waiting.
    // Without this line the dialog would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    // The view is already deleted at this point, so the rest of the run depends on the model
    // alone.
    service.gate->resolve(true);
    service.gate.reset();
    ASSERT_TRUE(waitFor([&] { return !model->busy(); }));
    EXPECT_TRUE(model->finished());
}

TEST_F(LocalTransferScreenTest, RefusedPiecesAreListedWithAPickerAndMovedOnceAnIslandIsChosen)
{
    // Of kind "home" and not "personal", so the guest's islands get no default destination and the
    // garden goes up under its own id at first.
    accountSpaces = {guestSpace("acc-home", "Mine", "home", "acc1").toJson()};
    // The second upload is the garden. Home, i1 and i2 are accepted, the garden is refused, and i3
    // is held back with it, which leaves the 2 pieces the label reports.
    failAt = 2;
    failure = [] { return ZazorClient::Response{409, R"({"error":{"code":"space_conflict","message":"Name taken"}})"}; };
    const auto model = makeModel();
    LocalTransferView view(*model);
    view.show();
    runTask(model->transfer());
    ASSERT_TRUE(model->report().has_value());
    EXPECT_FALSE(model->report()->isComplete());
    // A refused piece ends up in the report and not in failure(), which is left for runs that
    // broke off.
    EXPECT_FALSE(model->failure().has_value());
    EXPECT_EQ(transferEvents(), (QStringList{"start:", "partial:rejected"}));
    // The garden's task waits for its island and shows no row of its own.
    EXPECT_EQ(view.findChild<QLabel*>("guest.transfer.remaining")->text(), "Still to transfer: 2");
    EXPECT_EQ(view.findChild<QWidget*>("guest.transfer.piece.i3"), nullptr);
    auto* picker = view.findChild<QComboBox*>("guest.destination.garden");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(view.findChild<QPushButton*>("guest.transfer")->text(), "Resume transfer");
    EXPECT_FALSE(view.findChild<QPushButton*>("guest.transfer.delete")->isVisible()) << "bound to the account now";

    picker->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so the test
    // emits it to stand in for the user.
    Q_EMIT picker->activated(1);
    settle();
    EXPECT_EQ(model->destinations().value("garden"), "acc-home");
    // The garden now carries a destination and is accepted, which also frees i3, so this run
    // completes the move.
    runTask(model->transfer());
    EXPECT_TRUE(model->finished());
    EXPECT_TRUE(view.findChild<QPushButton*>("guest.transfer.close")->isVisible());
    EXPECT_EQ(transferEvents().last(), "complete:");
}

TEST_F(LocalTransferScreenTest, AnotherAccountsTransferOrALeftSessionEndsTheRunWithTheMismatch)
{
    {
        // Leaves the guest database as another account's half-finished transfer would: owned by
        // acc2 with one piece confirmed, while acc1 is signed in.
        std::unique_ptr<LocalStore> guest = LocalStore::open(LocalStore::databaseURL(guestId));
        guest->setMeta(QStringLiteral("localTransferOwner"), QStringLiteral("acc2"));
        guest->setMeta(QStringLiteral("localTransferAck.space.home"), QStringLiteral("home"));
    }
    const auto model = makeModel();
    runTask(model->transfer());
    EXPECT_EQ(model->failure(), L10n::Guest::importMismatch());
    // The owner is checked before anything is sent, so none of the guest's data reaches the wrong
    // account.
    EXPECT_EQ(uploads, 0);
    EXPECT_EQ(transferEvents().last(), "failure:account");

    // Later does nothing while busy; otherwise it puts the transfer off.
    int closes = 0;
    QObject::connect(model.get(), &LocalTransferModel::closeRequested, [&] { ++closes; });
    model->later();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(session->localTransferDeferred());
}

TEST_F(LocalTransferScreenTest, DeletingTheGuestDataAsksFirstAndEmptiesTheGuestStore)
{
    const auto model = makeModel();
    LocalTransferView view(*model);
    view.show();
    // The question is reached through deleteQuestion() while it is open, so the click must return
    // without waiting for an answer.
    QTest::mouseClick(view.findChild<QPushButton*>("guest.transfer.delete"), Qt::LeftButton);
    QMessageBox* question = view.deleteQuestion();
    ASSERT_NE(question, nullptr);
    question->findChild<QPushButton*>("guest.transfer.cancelDelete")->click();
    settle();
    EXPECT_EQ(std::get<1>(guestRows()), 3) << "cancel keeps everything";

    QTest::mouseClick(view.findChild<QPushButton*>("guest.transfer.delete"), Qt::LeftButton);
    // Asked for again after the second click, since the first question has already been answered.
    view.deleteQuestion()->findChild<QPushButton*>("guest.transfer.confirmDelete")->click();
    settle();
    EXPECT_FALSE(model->hasSource());
    EXPECT_EQ(std::get<1>(guestRows()), 0);
    EXPECT_FALSE(session->savedLocalUser().has_value());
}

// An on-device assistant history that cannot be read (the guest's or the
// account's) counts as empty: the transfer's last step finishes, and a
// readable guest history still reaches the account.
TEST_F(LocalTransferScreenTest, AnUnreadableAssistantHistoryDoesNotHoldTheTransferUp)
{
    const QString key = QStringLiteral("assistant.deviceHistory");
    Components::Schemas::AiChat chat;
    chat.id = QStringLiteral("local:c1");
    chat.title = QStringLiteral("Plans");
    chat.origin = Components::Schemas::AiChat::OriginPayload::chat;
    // A fixed UTC time in whole seconds, so the history equals itself after being written to JSON
    // and read back.
    chat.lastAt = chat.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
    DeviceChatHistory readable;
    readable.save(chat, {ChatMessage::make(QStringLiteral("m1"), DeviceChatHistory::deviceMessageChatId(),
                                           QStringLiteral("user"), QStringLiteral("Hi"), chat.lastAt)});
    ASSERT_FALSE(readable.entries().isEmpty());
    const QString readableText = QString::fromUtf8(QJsonDocument(readable.toJson()).toJson(QJsonDocument::Compact));
    // An empty account text means that nothing is planted on the account's side. The flag reaches
    // is set only where the guest's history is readable and so has to arrive.
    const struct {
        const char* name;
        QString guest;
        QString account;
        bool reaches;
    } cases[] = {
        {"the guest's is damaged", QStringLiteral("{not json"), QString(), false},
        {"the guest's misses its keys", QStringLiteral(R"({"chats":[]})"), QString(), false},
        {"the account's is damaged", readableText, QStringLiteral("[1,"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::unique_ptr<LocalStore> guest = LocalStore::open(LocalStore::databaseURL(guestId));
            guest->setMeta(key, c.guest);
        }
        if (!c.account.isEmpty())
            data->store().setMeta(key, c.account);
        const auto model = makeModel();
        runTask(model->transfer());
        EXPECT_TRUE(model->finished());
        EXPECT_FALSE(model->failure().has_value());
        if (c.reaches) {
            const std::optional<QString> stored = data->store().meta(key);
            ASSERT_TRUE(stored);
            // Compared as decoded histories and not as text, so differences in JSON formatting do
            // not matter.
            EXPECT_EQ(DeviceChatHistory::fromJson(QJsonDocument::fromJson(stored->toUtf8()).object()), readable);
        }
        // Each case needs a guest that has not been moved yet, because a finished transfer leaves
        // the session without a saved guest.
        TearDown();
        accepted.clear();
        SetUp();
    }
}

}  // namespace local_transfer_screen_test
