/*
 * Runs a conversation from its rules up to its whole screen: loading, unsent messages, read marks,
 * notes, the chat AI, and how rows are drawn and clicked. JSON helpers build the service's
 * answers, the fixture scripts them by route, and a test opens a TalkThreadModel or a
 * TalkThreadView, runs its load to the end, then acts and reads back model state, recorded
 * requests or pixels. Answers set before a load shape it, so a route is replaced first and the
 * load run after. Delays that follow the fixture's clock move with clock.advance, while
 * animations, long presses and the loopback server need real waiting. Objects removed with
 * deleteLater are flushed by hand before a test counts children. Process-wide settings such as
 * appearance, motion and the scene phase are put back by the tests that change them.
 */
#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "l10n/generated/Assistant.h"
#include "DozudOru/calls/TalkRecordingsList.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/InMemorySessionLock.h"
#include "DozudOru/calls/chatai/TalkAiAskSheet.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "DozudOru/calls/chatai/TalkPersonalAiSheet.h"
#include "DozudOru/talk/composer/TalkAiBar.h"
#include "design-system/ui/SheetHost.h"
#include "DozudOru/calls/videonote/TalkVideoNote.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkReplyPan.h"
#include "DozudOru/talk/bubbles/TalkSavedChips.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/talk/conversation/TalkAiProposalCard.h"
#include "DozudOru/talk/conversation/TalkCallActionsHost.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "DozudOru/calls/TalkRecordingActions.h"
#include "DozudOru/talk/conversation/TalkDraftStore.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "DozudOru/talk/composer/TalkMessageActions.h"
#include "DozudOru/booking/setup/ItemBookingSection.h"
#include "testing/InMemorySecretStore.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/VovuvadoView.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageDelegate.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkMessagePopover.h"
#include "DozudOru/talk/conversation/TalkJumpButton.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkPinBanner.h"
#include "DozudOru/talk/conversation/TalkReadMarks.h"
#include "DozudOru/talk/conversation/TalkRowHighlight.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "DozudOru/talk/conversation/TalkVideoNoteHost.h"
#include "DozudOru/itemcard/ItemCardRoute.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/root/routes/ItemRoute.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Talk.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/ProductMedia.h"
#include "testing/LanguageScope.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"
#include "store/TalkUnsentFolder.h"
#include "testing/InMemoryMediaCapture.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QAccessible>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtGui/QWheelEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <functional>

#include "DozudOru/talk/composer/TalkMessageInput.h"

namespace talk_thread_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;
using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

// The seq decides everything else: 7 gives id "m7", the text "message 7" and the time 09:07 UTC.
// An empty `text` is replaced by that default, so a message without any text is made by removing
// the "text" key from the result, as the voice, call and task rows do.
QJsonObject messageJson(qint64 seq, const QString& author = QStringLiteral("u2"), const QString& text = {})
{
    return QJsonObject{{"id", QStringLiteral("m%1").arg(seq)},
                       {"threadId", "t1"},
                       {"seq", seq},
                       {"authorId", author},
                       {"authorName", author == QLatin1String("acc1") ? "Me" : "Ann"},
                       {"text", text.isEmpty() ? QStringLiteral("message %1").arg(seq) : text},
                       {"createdAt", QDateTime(QDate(2025, 3, 2), QTime(9, 0), QTimeZone::utc()).addSecs(seq * 60).toString(Qt::ISODate)}};
}

// The author matters to many rules: "acc1" is the account the tests run as, so a message by it
// counts as the user's own, while the default "u2" makes it incoming.
TalkMessage message(qint64 seq, const QString& author = QStringLiteral("u2"))
{
    return TalkMessage::fromJson(messageJson(seq, author));
}

// The defaults describe a writable group without members, unread messages or pins. `extra` is
// applied last and replaces keys of the same name, so a test states only what it needs to differ.
QJsonObject threadJson(const QJsonObject& extra = {})
{
    QJsonObject thread{{"id", "t1"},      {"kind", "group"}, {"title", "Team"},  {"members", QJsonArray()},
                       {"lastSeq", 0},    {"readSeq", 0},    {"unread", 0},      {"muted", false},
                       {"canWrite", true}, {"canCall", true}, {"updatedAt", "2025-03-02T09:00:00Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        thread.insert(it.key(), it.value());
    return thread;
}

// Both ends are included, so 51 to 100 is a page of fifty. `hasMore` is passed separately from the
// range, which lets a test claim older or newer messages beyond what the page holds.
QByteArray pageJson(qint64 from, qint64 to, bool hasMore)
{
    QJsonArray items;
    for (qint64 seq = from; seq <= to; ++seq)
        items.append(messageJson(seq));
    return QJsonDocument(QJsonObject{{"items", items}, {"hasMore", hasMore}}).toJson(QJsonDocument::Compact);
}

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A text as the composer hands it over: a fresh client id, no reply.
SendTalkMessageBody typed(const QString& text)
{
    SendTalkMessageBody body;
    // Each call makes a new id, so two messages with the same text stay two entries in the outbox,
    // which tells its entries apart by client id.
    body.clientId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    body.text = text;
    return body;
}

QStringList texts(const QList<SendTalkMessageBody>& bodies)
{
    QStringList out;
    // A body without a text adds an empty string instead of being skipped, so positions in the
    // result match positions in the outbox.
    for (const auto& body : bodies)
        out.append(body.text.value_or(QString()));
    return out;
}

QList<qint64> seqs(const QList<TalkMessage>& messages)
{
    QList<qint64> out;
    for (const auto& entry : messages)
        out.append(entry.seq);
    return out;
}

// Gives the screen a camera and microphone of memory and returns them.
InMemoryMediaCapture& fakeMedia(TalkThreadView& view)
{
    auto capture = std::make_unique<InMemoryMediaCapture>();
    // The reference is taken before the pointer is moved into the view. Moving a unique_ptr does
    // not move the object, so the reference stays good for as long as the view keeps its capture;
    // tests therefore use it only within the view's life.
    InMemoryMediaCapture& media = *capture;
    view.setMedia(std::move(capture));
    return media;
}

class TalkThreadScreen : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    // Messages the service stored, by client id.
    int stored = 0;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // Ten o'clock lies an hour after the base time in messageJson, so the default messages 1
        // to 50 are dated 09:01 to 09:50, before the present.
        clock.setNow(QDateTime(QDate(2025, 3, 2), QTime(10, 0), QTimeZone::utc()));
        data = account();
        service.answer("GET /api/v1/talk/config", 200,
                       R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
                           "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})");
        answerThread();
        answerPage(1, 50, false);
        // A posted message is stored as seq 1001, 1002 and so on, above the numbers of the pages
        // these tests serve, so it sorts to the end. Its id becomes "s1", "s2", and the client id
        // is sent back as it came, which ties the stored message to the entry that was posted.
        // Since `stored` counts in the fixture, a test can check that nothing reached the chat.
        service.routes.insert("POST /api/v1/talk/threads/t1/messages", [this](const ZazorClient::Request& request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
            QJsonObject answer = messageJson(1000 + ++stored, "acc1", body.value("text").toString());
            answer.insert("id", QStringLiteral("s%1").arg(stored));
            answer.insert("clientId", body.value("clientId"));
            return ZazorClient::Response{200, json(answer)};
        });
        service.answer("PUT /api/v1/talk/threads/t1/read", 200, R"({"readSeq":0,"unread":0})");
    }
    void TearDown() override
    {
        // The account data goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        data.reset();
        AppDataTest::TearDown();
    }
    void answerThread(const QJsonObject& extra = {})
    {
        // The route is replaced, not added to, so calling this again in the middle of a test
        // changes what the next load of the conversation reads.
        service.answer("GET /api/v1/talk/threads/t1", 200, json(threadJson(extra)));
    }
    // The chat AI is on and can be asked.
    void answerAiState(bool enabled = true)
    {
        // The tokens and limits here come back in later checks: "b1" must appear in a question
        // sent to the chat AI, and a remainingUser of 3 leaves a question to ask. With `enabled`
        // false the state still arrives, but says the chat AI is off.
        service.answer("GET /api/v1/talk/threads/t1/ai", 200,
                       json({{"enabled", enabled}, {"ready", true}, {"scopedContext", true}, {"attachments", true},
                             {"speech", true}, {"source", "platform"}, {"provider", "anthropic"}, {"billingToken", "b1"},
                             {"speechProvider", "openai"}, {"speechBillingToken", "b2"}, {"remainingUser", 3},
                             {"remainingChat", 9}, {"keyConfigured", false}}));
    }
    void answerPage(qint64 from, qint64 to, bool hasMore)
    {
        service.answer("GET /api/v1/talk/threads/t1/messages", 200, pageJson(from, to, hasMore));
    }
    // The conversation shown on its latest 50 messages, with more before
    // them; empty when the messages did not come.
    std::unique_ptr<TalkThreadView> shownWithHistory()
    {
        answerPage(51, 100, true);
        auto view = std::make_unique<TalkThreadView>(*data, QStringLiteral("t1"));
        view->resize(480, 600);
        view->show();
        // The view stands here as a window of its own, so the signal that it came on screen is
        // emitted by hand.
        Q_EMIT view->appeared();
        settle();
        // A null result, not a failed check, reports that the fifty messages never came, because a
        // failed ASSERT can only leave a function that returns void. The callers assert on the
        // pointer instead.
        if (!QTest::qWaitFor([&] { return view->model().messages().size() == 50; }, eventWaitMs))
            return nullptr;
        settle();
        return view;
    }
    std::unique_ptr<TalkThreadModel> opened()
    {
        auto model = std::make_unique<TalkThreadModel>(*data, QStringLiteral("t1"));
        // The load is run to its end before the model is returned, so with the default answers a
        // caller starts from messages 1 to 50. The clock has not moved, though, so the opening
        // scroll's later attempts are still to come.
        runTask(model->load());
        return model;
    }
    QList<ZazorClient::Request> reads() const
    {
        QList<ZazorClient::Request> out;
        // The requests are kept in the order they were sent, so the last element is the newest
        // read report and the size counts failed reports along with successful ones.
        for (const auto& request : service.requests) {
            if (ScriptedService::key(request) == QLatin1String("PUT /api/v1/talk/threads/t1/read"))
                out.append(request);
        }
        return out;
    }
};

TEST(TalkThreadRules, PinsFollowTheReadingPosition)
{
    // The pins come newest first, at 90, 50 and 10. The thread also carries a single
    // pinnedMessage, which must not show while the list is there.
    TalkThread thread = TalkThread::fromJson(threadJson(QJsonObject{
        {"pinnedMessages", QJsonArray{QJsonObject{{"id", "p90"}, {"seq", 90}}, QJsonObject{{"id", "p50"}, {"seq", 50}},
                                      QJsonObject{{"id", "p10"}, {"seq", 10}}}},
        {"pinnedMessage", QJsonObject{{"id", "single"}}}}));
    const auto pins = TalkThreadRules::pins(thread);
    ASSERT_EQ(pins.size(), 3);
    // Without a pin named as next, the first pin at or above the reading position is shown: at 60
    // the pin at 90 is still below the reader, so the one at 50 gives index 1. At 5 none qualifies
    // and the last one, index 2, is taken; without a position it is index 0. A named next pin wins
    // over the position, so p10 gives 2 even at 95, but an unknown name falls back to the
    // position.
    const struct {
        std::optional<QString> next;
        std::optional<qint64> visible;
        int shown;
    } cases[] = {{{}, 60, 1}, {{}, 5, 2}, {{}, {}, 0}, {QStringLiteral("p10"), 95, 2}, {QStringLiteral("gone"), 95, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TalkThreadRules::shownPin(pins, c.next, c.visible), c.shown);
    // An empty list and a missing one mean different things. Empty says there are no pins, and the
    // single pinnedMessage is ignored; missing makes that single one the only pin, with seq 0 as
    // it has none of its own.
    thread.pinnedMessages = QList<TalkThread::PinnedMessagesPayloadPayload>();
    EXPECT_TRUE(TalkThreadRules::pins(thread).isEmpty());
    thread.pinnedMessages.reset();
    EXPECT_EQ(TalkThreadRules::pins(thread), QList<TalkThreadRules::Pin>({{"single", 0, std::nullopt}}));
}

TEST(TalkThreadRules, PagesJoinTheHistoryAndReadMarksAreBatched)
{
    QList<TalkMessage> live;
    for (qint64 seq = 1; seq <= 120; ++seq)
        live.append(message(seq));
    // Skipping seventy of 120 messages leaves 71 to 120, the newest fifty. Joined without
    // replacing, the older seventy stay and olderKept says so, which gives 120. With the last
    // argument true the page takes the place of everything, which leaves 50. An empty page changes
    // nothing.
    const QList<TalkMessage> page = live.mid(70);
    const auto merged = TalkThreadRules::mergePage(live, page, false);
    EXPECT_EQ(merged.messages.size(), 120);
    EXPECT_TRUE(merged.olderKept);
    EXPECT_EQ(TalkThreadRules::mergePage(live, page, true).messages.size(), 50);
    EXPECT_EQ(TalkThreadRules::mergePage(live, {}, false).messages.size(), 120);

    // The numbers go in from high to low and a QSet has no order anyway, so the report has to sort
    // them itself: of 250 it takes the lowest hundred, 1 to 100.
    QSet<qint64> pending;
    for (qint64 seq = 250; seq >= 1; --seq)
        pending.insert(seq);
    const auto first = TalkThreadRules::readReport(0, pending);
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.seen->size(), 100);
    EXPECT_EQ(first.seen->first(), 1);
    EXPECT_EQ(first.seen->last(), 100);
    EXPECT_FALSE(first.seq);
    // A read-through number goes out by itself: the report carries seq 40 and no list, although
    // 250 single marks are waiting.
    const auto through = TalkThreadRules::readReport(40, pending);
    EXPECT_EQ(through.seq, 40);
    EXPECT_FALSE(through.seen);
}

TEST(TalkThreadRules, ReadersAndReadTicks)
{
    // Ann has read through 35 and, apart from that, 38 to 41. Message 40 therefore counts as read
    // by her and 42 does not. Bo has no read position, and "ghost" has read up to 99 but is not a
    // member, so neither is listed as a reader.
    const TalkThread thread = TalkThread::fromJson(threadJson(QJsonObject{
        {"members", QJsonArray{QJsonObject{{"id", "u2"}, {"name", "Ann"}}, QJsonObject{{"id", "u3"}, {"name", "Bo"}}}},
        {"memberReads", QJsonArray{QJsonObject{{"userId", "u2"}, {"seq", 35}, {"ranges", QJsonArray{QJsonObject{{"from", 38}, {"to", 41}}}}},
                                   QJsonObject{{"userId", "ghost"}, {"seq", 99}}}}}));
    EXPECT_EQ(TalkThreadRules::readers(thread, message(40)).size(), 1);
    EXPECT_TRUE(TalkThreadRules::readers(thread, message(42)).isEmpty());
    EXPECT_EQ(TalkThreadRules::readByPeer(thread, message(40, "acc1"), "acc1"), true);
    // For a message by someone else there is no answer at all, which is not the same as "not
    // read".
    EXPECT_EQ(TalkThreadRules::readByPeer(thread, message(40, "u3"), "acc1"), std::nullopt);

}

// The inner block closes the first model with three texts unsent, and a second model over the same
// store then has to find them. Sending one by one afterwards must empty both the list on screen
// and the stored copy, and the posts must leave in the order typed.
TEST_F(TalkThreadScreen, OutboxKeepsOrderOfflineSurvivesARestartAndSendsOnRetry)
{
    {
        auto model = opened();
        // Being offline is reported before anything is delivered. The three texts then stay as
        // entries without being busy, meaning none is on its way, and no post is attempted.
        network->report(false);
        settle();
        for (const char* text : {"one", "two", "three"})
            model->outbox().deliver(typed(QString::fromUtf8(text)));
        settle();
        EXPECT_EQ(texts(model->outbox().entries()), QStringList({"one", "two", "three"}));
        EXPECT_FALSE(model->outbox().busy(model->outbox().entries().first().clientId));
        EXPECT_EQ(service.count("POST /api/v1/talk/threads/t1/messages"), 0);
    }
    // A new screen (or a restart) shows the same unsent messages in order.
    network->report(true);
    settle();
    auto model = opened();
    ASSERT_EQ(texts(model->outbox().entries()), QStringList({"one", "two", "three"}));
    // The loop runs over a copy, because each successful send takes its entry out of the outbox's
    // own list.
    const QList<SendTalkMessageBody> unsent = model->outbox().entries();
    for (const auto& body : unsent)
        runTask(model->outbox().send(body, false));
    EXPECT_TRUE(model->outbox().entries().isEmpty());
    EXPECT_TRUE(TalkCache::outbox(data->store(), "t1").isEmpty());
    QStringList posted;
    for (const auto& request : service.requests) {
        if (ScriptedService::key(request) == QLatin1String("POST /api/v1/talk/threads/t1/messages"))
            posted.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("text").toString());
    }
    EXPECT_EQ(posted, QStringList({"one", "two", "three"}));
    // The stored messages got 1001 to 1003, after the page that ended at 50, so the last one shown
    // is the last one sent.
    EXPECT_EQ(model->messages().last().text, QStringLiteral("three"));
}

// Runs over a real HTTP transport and a loopback server, so that a connection can break with no
// answer at all. Posts one and two, both for the first message, are dropped; post three stores the
// second message; post four is the retry of the first. `posts` counts all of them and `answered`
// only those stored.
TEST_F(TalkThreadScreen, ARetryAfterADroppedConnectionSendsTheSameMessageOnce)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config = testConfig();
    config.baseURL = server.baseUrl();
    AppData loopback(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt, environment());
    int posts = 0;
    int answered = 0;
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        const QString path = request.path();
        if (path == QLatin1String("/api/v1/talk/threads/t1/messages") && request.method == "POST") {
            // The first post is cut off before any answer, and so is the
            // network layer's own second attempt on a fresh connection.
            if (++posts <= 2) {
                LoopbackServer::Response dropped;
                dropped.dropConnection = true;
                return dropped;
            }
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // Stored messages get 61 and 62 in the order they are answered, above the three
            // messages of the served page.
            QJsonObject answer = messageJson(60 + ++answered, "acc1", body.value("text").toString());
            answer.insert("clientId", body.value("clientId"));
            return LoopbackServer::Response::json(200, json(answer));
        }
        if (path == QLatin1String("/api/v1/talk/threads/t1"))
            return LoopbackServer::Response::json(200, json(threadJson()));
        if (path == QLatin1String("/api/v1/talk/threads/t1/messages"))
            return LoopbackServer::Response::json(200, pageJson(1, 3, false));
        // Any other request, such as one for the configuration, is refused as not found, and the
        // load has to manage without it.
        return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
    });
    TalkThreadModel model(loopback, QStringLiteral("t1"));
    runTask(model.load());
    ASSERT_EQ(model.messages().size(), 3);

    // The client ids are fixed by hand here so that the order of the stored messages can be read
    // off them at the end.
    SendTalkMessageBody first;
    first.clientId = QStringLiteral("C-1");
    first.text = QStringLiteral("first");
    SendTalkMessageBody second = first;
    second.clientId = QStringLiteral("C-2");
    second.text = QStringLiteral("second");
    // The send reports failure, yet the text stays in the outbox and is not busy, which is the
    // state in which it can be tried again.
    EXPECT_FALSE(runTask(model.outbox().send(first, false)));
    EXPECT_EQ(texts(model.outbox().entries()), QStringList({"first"}));
    EXPECT_FALSE(model.outbox().busy("C-1"));
    // A later message goes out; the failed one keeps its place and its retry.
    EXPECT_TRUE(runTask(model.outbox().send(second, false)));
    EXPECT_EQ(texts(model.outbox().entries()), QStringList({"first"}));
    // The stored copy has to agree with the list on screen after the second message went out.
    // Otherwise a restart would bring back a text already sent, or lose the one still waiting.
    EXPECT_EQ(texts(TalkCache::outbox(loopback.store(), "t1")), QStringList({"first"}));
    ASSERT_EQ(model.outbox().entries().size(), 1);
    // The retry hands over the entry as the outbox holds it, so it goes out under the same client
    // id, C-1, as the failed attempt.
    EXPECT_TRUE(runTask(model.outbox().send(model.outbox().entries().first(), false)));
    EXPECT_TRUE(model.outbox().entries().isEmpty());
    EXPECT_EQ(answered, 2);
    QStringList clientIds;
    for (const auto& entry : model.messages()) {
        if (entry.clientId)
            clientIds.append(*entry.clientId);
    }
    // The retried message was stored last, as 62, so it stands after C-2 although it was typed
    // first. Each id appears once.
    EXPECT_EQ(clientIds, QStringList({"C-2", "C-1"}));
}

// While a recorded note is pending, texts typed after it are deferred, so that they cannot
// overtake it. They count as busy, unlike texts that wait for the network, and nothing is posted
// until recordingSettled lets them go one after another.
TEST_F(TalkThreadScreen, TextsWaitBehindANoteAndLeaveInOrder)
{
    auto model = opened();
    model->outbox().setPendingNote(TalkOutbox::PendingNote{clock.now(), false});
    for (const char* text : {"a", "b", "c"})
        model->outbox().deliver(typed(QString::fromUtf8(text)));
    settle();
    EXPECT_EQ(model->outbox().deferred().size(), 3);
    EXPECT_TRUE(model->outbox().busy(model->outbox().entries()[1].clientId));
    EXPECT_EQ(service.count("POST /api/v1/talk/threads/t1/messages"), 0);
    model->outbox().recordingSettled();
    settle();
    EXPECT_TRUE(model->outbox().entries().isEmpty());
    // The page held 50 messages, so what lies past index 50 is what this test sent.
    EXPECT_EQ(model->messages().mid(50).size(), 3);
    EXPECT_EQ(model->messages().last().text, QStringLiteral("c"));
}

// Two things can change while deferred texts are being sent: a new note can become pending, and a
// text can be taken out of the outbox. The first has to halt the sending after the current text,
// the second has to make its text be passed over when its turn comes.
TEST_F(TalkThreadScreen, ANewNoteStopsTheDrainAndTextsNoLongerUnsentAreSkipped)
{
    auto model = opened();
    model->outbox().setPendingNote(TalkOutbox::PendingNote{clock.now(), false});
    for (const char* text : {"a", "b", "c"})
        model->outbox().deliver(typed(QString::fromUtf8(text)));
    settle();
    const QString route = QStringLiteral("POST /api/v1/talk/threads/t1/messages");
    // The fixture's handler is copied before the route is replaced, so the new one can record the
    // text, set off the interruption, and still answer and count as before.
    const auto store = service.routes.value(route);
    QStringList posted;
    service.routes.insert(route, [&](const ZazorClient::Request& request) {
        const QString text = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("text").toString();
        posted << text;
        if (text == QLatin1String("a")) // another note finished meanwhile
            model->outbox().setPendingNote(TalkOutbox::PendingNote{clock.now(), true});
        return store(request);
    });
    // "b" is removed from the entries but remains in the deferred queue, which is why two are
    // still deferred after "a" went out. The next round drops it there and posts only "c".
    model->outbox().remove(model->outbox().entries()[1].clientId);
    model->outbox().recordingSettled();
    settle();
    EXPECT_EQ(posted, QStringList{"a"});
    EXPECT_EQ(model->outbox().deferred().size(), 2);
    // The halted round must also say that it is over; the next recordingSettled then starts a new
    // one.
    EXPECT_FALSE(model->outbox().draining());

    model->outbox().recordingSettled();
    settle();
    EXPECT_EQ(posted, (QStringList{"a", "c"}));
    EXPECT_TRUE(model->outbox().deferred().isEmpty());
}

TEST_F(TalkThreadScreen, ReadMarksWaitAQuarterSecondAndGoInBatches)
{
    auto model = opened();
    // Nothing counts as read until the opening scroll's attempts are over.
    EXPECT_FALSE(model->initialPositioned());
    // 260 milliseconds is when the last attempt of the opening scroll is over. Rows reported
    // visible before that would not count, so the test waits for it first.
    clock.advance(260ms);
    settle();
    ASSERT_TRUE(model->initialPositioned());
    // m10 and m11 stay for 200 ms and are then replaced by m12, so they never reach the 250 ms.
    // m12 has 200 ms at the first check and 250 at the second, and is marked alone.
    model->visibleRowsChanged({"m10", "m11"});
    clock.advance(200ms);
    settle();
    // Scrolled on before a quarter second: nothing marked.
    model->visibleRowsChanged({"m12"});
    clock.advance(200ms);
    settle();
    EXPECT_TRUE(model->reads().seen().isEmpty());
    clock.advance(50ms);
    settle();
    EXPECT_EQ(model->reads().seen(), QSet<qint64>({12}));
    ASSERT_EQ(reads().size(), 1);
    // The whole body is compared: a list of one and no read-through number.
    EXPECT_EQ(QJsonDocument::fromJson(reads().last().body.value_or(QByteArray())).object(), QJsonObject({{"seen", QJsonArray{12}}}));
    EXPECT_TRUE(model->reads().pending().isEmpty());

    // Offline, marks collect and are kept; back online they go in batches,
    // the read-through number first.
    network->report(false);
    settle();
    QStringList ids;
    for (int seq = 1; seq <= 50; ++seq)
        ids.append(QStringLiteral("m%1").arg(seq));
    model->visibleRowsChanged(ids);
    clock.advance(250ms);
    settle();
    // All fifty rows were in view for the quarter second, but 12 had already been marked, which
    // leaves 49. The stored copy holds the same 49, so a restart while offline would not lose
    // them.
    EXPECT_EQ(model->reads().pending().size(), 49);
    EXPECT_EQ(TalkCache::reads(data->store(), "t1").size(), 49);
    service.answer("PUT /api/v1/talk/threads/t1/read", 503, "{}");
    network->report(true);
    settle();
    // The failed reports are counted instead of assumed, since their number is not what is tested.
    // What counts is that the marks are still pending and that exactly one more report goes out
    // once the service answers again.
    const int failedReports = int(reads().size());
    EXPECT_EQ(model->reads().pending().size(), 49);
    service.answer("PUT /api/v1/talk/threads/t1/read", 200, R"({"readSeq":0,"unread":0})");
    clock.advance(2s);
    settle();
    // 49 marks fit in one report, which takes at most a hundred, so a single request empties both
    // the pending set and its stored copy.
    EXPECT_EQ(int(reads().size()), failedReports + 1);
    EXPECT_TRUE(model->reads().pending().isEmpty());
    EXPECT_TRUE(TalkCache::reads(data->store(), "t1").isEmpty());
}

TEST_F(TalkThreadScreen, OpenTaskShowsTheTasksCard)
{
    ItemCardRoute::install();
    // The builder installed above is shared by the whole process, so the guard takes it away again
    // however the test ends.
    const auto uninstall = qScopeGuard([] { RouteScreens::setItemBuilder({}); });
    Item item;
    item.id = QStringLiteral("i1");
    item.spaceId = QStringLiteral("s1");
    item.title = QStringLiteral("Buy milk");
    item.createdBy = QStringLiteral("acc1");
    item.createdAt = item.updatedAt = clock.now();
    data->store().upsertItem(item);
    // With the window's session the card is the window's own (its booking
    // part included); without one it still shows the task.
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    // The same steps run without a session and with one. The booking section is the visible
    // difference: it must be there exactly when a session was given, while the task's card itself
    // shows both times.
    for (Session* given : {static_cast<Session*>(nullptr), &session}) {
        SCOPED_TRACE(given ? "with the session" : "without one");
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.setSession(given);
        view.resize(480, 600);
        view.show();
        Q_EMIT view.appeared();
        settle();
        // The message menu's "Open task" and a bubble's task line ask alike.
        Q_EMIT view.list().itemRequested(QStringLiteral("i1"));
        settle();
        QWidget* opened = nullptr;
        // The card opens in a window of its own and not as a child of the view, so all top-level
        // widgets are searched for it by name.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (QWidget* found = top->findChild<QWidget*>(QStringLiteral("talk.openedItem")))
                opened = found;
        ASSERT_NE(opened, nullptr);
        auto* route = opened->findChild<ItemRoute*>();
        ASSERT_NE(route, nullptr);
        EXPECT_TRUE(route->item().has_value());
        EXPECT_NE(opened->findChild<ItemDetailView*>(), nullptr);
        EXPECT_EQ(opened->findChild<ItemBookingSection*>() != nullptr, given != nullptr);
    }
}

// Takes the message at the top of the viewport with its exact offset, loads the page above it, and
// expects the same message at the same offset. The rows added above push the content down, so the
// scroll bar has to move by as much to hide it.
TEST_F(TalkThreadScreen, OlderPagesKeepTheMessageOnScreenInPlace)
{
    const std::unique_ptr<TalkThreadView> shown = shownWithHistory();
    ASSERT_TRUE(shown);
    TalkThreadView& view = *shown;
    TalkMessageListView& list = view.list();
    list.doItemsLayout();
    ASSERT_TRUE(list.atBottom());
    // The reader scrolls to the top of what is loaded and asks for more.
    list.verticalScrollBar()->setValue(0);
    settle();
    QModelIndex top = list.indexAt(QPoint(1, 1));
    // The row at the top may be a control or a heading that changes with the load, so the first
    // real message below it serves as the mark instead.
    while (top.isValid() && list.rows().entry(top.row()).kind != TalkMessageListModel::Kind::message)
        top = list.rows().index(top.row() + 1);
    ASSERT_TRUE(top.isValid());
    const QString topId = list.rows().entry(top.row()).id;
    const int topOffset = list.visualRect(top).top();
    // The page before 51 is prepared only now, so that the first load still got messages 51 to
    // 100.
    answerPage(1, 50, false);
    runTask(view.model().loadEarlier());
    settle();
    EXPECT_EQ(view.model().messages().size(), 100);
    const int row = list.rows().rowOf(topId);
    ASSERT_GE(row, 0);
    // The row number has changed with the fifty messages put above it, so the row is looked up
    // again by id before its position is compared.
    EXPECT_EQ(list.visualRect(list.rows().index(row)).top(), topOffset);
    // A bar still at zero would mean the new rows pushed the message down and out of its place.
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
}

// Separates a service that fails from one that refuses. After a 500 the conversation keeps its 51
// messages, fifty from the page and the one just sent. After a 403 it counts as missing, and the
// messages, the unsent texts and the stored history all go.
TEST_F(TalkThreadScreen, RefusalEmptiesTheScreenAndForgetsTheThread)
{
    auto model = opened();
    model->outbox().deliver(typed("kept?"));
    settle();
    service.answer("GET /api/v1/talk/threads/t1", 500, "{}");
    runTask(model->load());
    EXPECT_FALSE(model->missing());
    EXPECT_EQ(model->messages().size(), 51);
    service.answer("GET /api/v1/talk/threads/t1", 403, R"({"error":{"code":"forbidden","message":"No"}})");
    // Offline, so that the next text stays unsent and there is something in the outbox to be
    // dropped. The scripted service still answers the load itself.
    network->report(false);
    settle();
    model->outbox().deliver(typed("offline"));
    settle();
    runTask(model->load());
    EXPECT_TRUE(model->missing());
    EXPECT_TRUE(model->messages().isEmpty());
    EXPECT_TRUE(model->outbox().entries().isEmpty());
    EXPECT_FALSE(TalkCache::history(data->store(), "t1", 50));
}

TEST_F(TalkThreadScreen, LeavingAChatWhileItLoadsEndsTheLoadWithIt)
{
    // While the gate is set, the service's answers are held back. The load is stopped at its first
    // question, the configuration, and the model is destroyed there.
    service.gate = SharedOutcome<bool>();
    auto model = std::make_unique<TalkThreadModel>(*data, QStringLiteral("t1"));
    model->reload();
    settle();
    ASSERT_EQ(service.count("GET /api/v1/talk/config"), 1);
    model.reset();
    // The held answer is released first, so that a load still alive would go on to ask for the
    // conversation. The gate is then cleared, so later requests are not held.
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(service.count("GET /api/v1/talk/threads/t1"), 0) << "nothing more is asked for a closed chat";
}

TEST_F(TalkThreadScreen, AnUnreadableUnsentMessageIsSetAsideNotLost)
{
    // The second entry has no client id and cannot be read as an unsent message. It must neither
    // spoil the readable one beside it nor vanish when the outbox is next written, so it is moved
    // as it stands to a key of its own.
    data->store().setMeta("talk.outbox.t1", QStringLiteral(R"([{"clientId":"A","text":"fine"},{"text":"no id"}])"));
    network->report(false);
    settle();
    auto model = opened();
    EXPECT_EQ(texts(model->outbox().entries()), QStringList({"fine"}));
    model->outbox().deliver(typed("next"));
    settle();
    EXPECT_EQ(texts(TalkCache::outbox(data->store(), "t1")), QStringList({"fine", "next"}));
    EXPECT_EQ(data->store().meta("talk.outbox.t1.unreadable"), QStringLiteral(R"([{"text":"no id"}])"));
}

// Both models keep their unsent texts under the same stored key. A model that wrote just its own
// list would erase the other's, so each write may touch only its own entries. The stored list has
// to show all three in the order they were delivered.
TEST_F(TalkThreadScreen, TwoScreensOfOneChatKeepEachOthersUnsentMessages)
{
    auto first = opened();
    auto second = opened();
    network->report(false);
    settle();
    first->outbox().deliver(typed("from the first"));
    second->outbox().deliver(typed("from the second"));
    first->outbox().deliver(typed("first again"));
    settle();
    EXPECT_EQ(texts(TalkCache::outbox(data->store(), "t1")),
              QStringList({"from the first", "from the second", "first again"}));

    // Sending one entry takes only that entry away.
    network->report(true);
    settle();
    ASSERT_TRUE(runTask(first->outbox().send(first->outbox().entries().first(), false)));
    EXPECT_EQ(texts(TalkCache::outbox(data->store(), "t1")), QStringList({"from the second", "first again"}));
    // Removing works the same way as sending: the second screen's entry goes and the first
    // screen's remaining text stays.
    second->outbox().remove(second->outbox().entries().first().clientId);
    EXPECT_EQ(texts(TalkCache::outbox(data->store(), "t1")), QStringList({"first again"}));
}

// The ink of `area` in a grab: the pixel farthest from the colour at its
// top-left corner (the ground it is written on).
QColor inkOf(const QImage& shown, const QRect& area)
{
    const QColor ground = shown.pixelColor(area.topLeft());
    QColor ink = ground;
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The difference is summed over the three colour channels. Smoothed edges of letters
            // lie between ground and ink, so the farthest pixel is the one that comes closest to
            // the full ink. An area of one colour returns that colour.
            const int d = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                          std::abs(c.blue() - ground.blue());
            if (d > best) {
                best = d;
                ink = c;
            }
        }
    return ink;
}

// Adds up the differences of red, green and blue, from 0 for equal colours to 765 between black
// and white. The checks compare two such distances or hold one against a small limit, since drawn
// edges seldom match a theme colour exactly.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Scrolled back from the end: "Earlier" is written as a plain button, not
// in a warning's ink, and the jump to the latest is a capsule of the second
// surface without a bevel.
TEST_F(TalkThreadScreen, TheLoadControlAndTheJumpButtonAreDrawnAsPlainButtons)
{
    const std::unique_ptr<TalkThreadView> view = shownWithHistory();
    ASSERT_TRUE(view);
    TalkMessageListView& list = view->list();
    // Setting the bar to its start brings the "Earlier" row into the picture and, being away from
    // the end, makes the jump button appear.
    list.verticalScrollBar()->setValue(0);
    settle();
    using Kind = TalkMessageListModel::Kind;
    int earlier = -1;
    for (int row = 0; row < list.rows().rowCount() && earlier < 0; ++row)
        if (list.rows().entry(row).kind == Kind::loadEarlier)
            earlier = row;
    ASSERT_GE(earlier, 0);
    const QImage shown = list.viewport()->grab().toImage();
    const QColor ink = inkOf(shown, list.visualRect(list.rows().index(earlier)));
    // The ink only has to be nearer to the text colour than to the warning colour, so smoothing of
    // the letters does not decide the result.
    EXPECT_LT(distance(ink, Theme::text().current()), distance(ink, Theme::warning().current())) << ink.name().toStdString();

    auto* jump = list.findChild<TalkJumpButton*>(QStringLiteral("talk.jumpLatest"));
    ASSERT_TRUE(jump);
    ASSERT_TRUE(waitFor([&] { return jump->isVisible(); }));
    EXPECT_GE(jump->width(), 44);
    EXPECT_EQ(jump->height(), 44);
    const QImage face = jump->grab().toImage();
    const qreal ratio = face.devicePixelRatio();
    // Positions are given in the button's own points and multiplied by the pixel ratio, so the
    // same spots are read on a high-density screen. At the middle, three points down, lies the
    // button's face; one point in from the corner lies outside a capsule.
    const auto at = [&](int x, int y) { return face.pixelColor(int(x * ratio), int(y * ratio)); };
    EXPECT_LT(distance(at(jump->width() / 2, 3), Theme::surface2().current()), 12);
    EXPECT_GT(distance(at(1, 1), Theme::surface2().current()), 12) << "a capsule leaves its corners free";

    // The chevron alone reads at the label's text size: nearly as wide as
    // that size, not a speck in the middle of the capsule.
    jump->setCount(QString());
    jump->resize(jump->sizeHint());
    const QImage bare = jump->grab().toImage();
    // The two start values cross each other, so a button without any visible mark leaves last
    // below first and the assertion stops the test.
    int first = bare.width(), last = -1;
    for (int x = 0; x < bare.width(); ++x)
        for (int y = 0; y < bare.height(); ++y)
            if (distance(bare.pixelColor(x, y), Theme::surface2().current())
                > distance(Theme::text().current(), Theme::surface2().current()) / 3) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // A pixel counts as part of the chevron when it is more than a third of the way from the
    // surface colour to the text colour. The columns of the first and last such pixel give its
    // width, which is divided by the pixel ratio before it is held against the font size.
    ASSERT_GE(last, first);
    EXPECT_GE((last - first + 1) / bare.devicePixelRatio(), 0.7 * TypeScale::size(TypeScale::Style::subheadline));

    // On a wide window the messages keep a 900-point column in the middle,
    // while the button stays 8 points inside the list's trailing corner.
    view->resize(1600, 700);
    settle();
    const QRect column = list.viewport()->geometry();
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    const int bar = list.verticalScrollBar()->mapTo(&list, QPoint(0, 0)).x();
    EXPECT_EQ(column.width(), 900);
    // The space left of the column must equal the space between its right edge and the scroll bar.
    // QRect::right() is the last column inside, hence the extra one, and a difference of one point
    // allows for an odd remainder.
    EXPECT_LE(std::abs(column.left() - (bar - column.right() - 1)), 1);
    // The button ends eight points before the scroll bar, counted from the last column that the
    // bar leaves free.
    EXPECT_EQ(jump->geometry().right(), bar - 1 - 8);
    EXPECT_EQ(jump->geometry().bottom(), list.contentsRect().bottom() - 8);
    // A narrow one keeps 12 points at either side.
    view->resize(480, 600);
    settle();
    EXPECT_EQ(list.viewport()->geometry().left(), 12);
}

// An unsent message stands bare at the trailing edge, its text 4 points
// over its status; a note that failed sits on its card with its kind's
// symbol, its time on a line of its own, and two plain buttons.
TEST_F(TalkThreadScreen, UnsentRowsStandBareAndAFailedNoteShowsItsKind)
{
    // The file must exist, because sending the note moves it into the account's folder before the
    // upload is tried.
    folder.writeFile(QStringLiteral("recorded.m4a"), "voice");
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    network->report(false);
    settle();
    view.model().outbox().deliver(typed(QStringLiteral("unsent words")));
    view.model().notes().stopped(false);
    runTask(view.model().notes().send({QStringLiteral("6B1D1C52-4C7E-4B9B-9F0C-5C2F4C0D7A11"),
                                       folder.filePath(QStringLiteral("recorded.m4a")), 4, false, std::nullopt}));
    // Offline, the note fails at once and stays as a row of its own, which the second half of the
    // test looks at.
    ASSERT_TRUE(view.model().notes().failed());
    settle();
    TalkMessageListView& list = view.list();
    // Both unsent rows stand at the end of the list, and the picture taken below holds only what
    // is in the viewport.
    list.scrollToBottom();
    settle();
    using Kind = TalkMessageListModel::Kind;
    const QImage shown = list.viewport()->grab().toImage();
    const auto rowRect = [&list](Kind kind) {
        // A kind that is not in the list gives row -1, which the assertions catch before the empty
        // rectangle is used.
        for (int row = 0; row < list.rows().rowCount(); ++row)
            if (list.rows().entry(row).kind == kind)
                return std::pair(row, list.visualRect(list.rows().index(row)));
        return std::pair(-1, QRect());
    };
    using Part = TalkMessageRowLayout::Part;
    const auto piece = [](const TalkMessageRowLayout& layout, Part part) {
        // A part the layout does not have comes back with a null rectangle and no text, so a check
        // can tell "missing" from "misplaced".
        for (const auto& p : layout.pieces())
            if (p.part == part)
                return p;
        return TalkMessageRowLayout::Piece{part, QRect(), QString()};
    };

    const auto [outboxRow, outboxRect] = rowRect(Kind::outbox);
    ASSERT_GE(outboxRow, 0);
    // The layout is computed again for the width the row has on screen, so its pieces lie where
    // the delegate drew them once the row's top-left is added.
    const TalkMessageRowLayout outbox(list.rows().entry(outboxRow), outboxRect.width());
    const auto text = piece(outbox, Part::body);
    const auto status = piece(outbox, Part::status);
    EXPECT_EQ(text.text, "unsent words");
    EXPECT_EQ(status.text, L10n::Talk::sendFailed());
    // Text and status end in the row's last column. With QRect that is the width minus one, as
    // right() names a column still inside.
    EXPECT_EQ(text.rect.right(), outboxRect.width() - 1);
    EXPECT_EQ(status.rect.right(), outboxRect.width() - 1);
    EXPECT_EQ(status.rect.top() - text.rect.bottom() - 1, 4);
    EXPECT_EQ(piece(outbox, Part::bubble).rect.width(), outboxRect.width()) << "the whole row is the button";
    // No card behind it: the row's ground beside its words is the list's.
    const QPoint beside(outboxRect.left() + outboxRect.width() - text.rect.width() - 6, outboxRect.top() + text.rect.center().y());
    // The colour just left of the words is compared with the colour near the row's leading edge. A
    // bubble behind the text would reach past the words and make them differ.
    EXPECT_EQ(shown.pixelColor(beside), shown.pixelColor(outboxRect.left() + 2, beside.y()));

    const auto [noteRow, noteRect] = rowRect(Kind::recording);
    ASSERT_GE(noteRow, 0);
    const TalkMessageRowLayout note(list.rows().entry(noteRow), noteRect.width());
    EXPECT_EQ(piece(note, Part::symbol).text, "waveform.circle");
    EXPECT_EQ(piece(note, Part::body).text, L10n::Talk::voice());
    const auto time = piece(note, Part::time);
    EXPECT_FALSE(time.text.isEmpty());
    EXPECT_FALSE(piece(note, Part::body).text.contains(time.text)) << "the time has its own line";
    EXPECT_GT(time.rect.top(), piece(note, Part::body).rect.bottom());
    const auto retry = piece(note, Part::retry);
    const auto cancel = piece(note, Part::cancel);
    ASSERT_FALSE(retry.rect.isNull());
    ASSERT_FALSE(cancel.rect.isNull());
    // From top to bottom the card reads kind, time, buttons; each piece has to begin below the end
    // of the one before.
    EXPECT_GT(retry.rect.top(), time.rect.bottom());
    // Both buttons are written in the plain buttons' ink, not a warning's.
    for (const QRect& button : {retry.rect, cancel.rect}) {
        const QColor ink = inkOf(shown, button.translated(noteRect.topLeft()));
        EXPECT_LT(distance(ink, Theme::text().current()), distance(ink, Theme::danger().current())) << ink.name().toStdString();
        EXPECT_LT(distance(ink, Theme::text().current()), distance(ink, Theme::warning().current())) << ink.name().toStdString();
    }
}

TEST_F(TalkThreadScreen, AFailedNoteSurvivesLeavingTheChatAndIsSentOnRetry)
{
    const QString recorded = folder.filePath(QStringLiteral("recorded.m4a"));
    folder.writeFile(QStringLiteral("recorded.m4a"), "voice");
    // Failed notes are kept in a folder that belongs to the account, not the chat, so the test can
    // look into it without a model.
    const QString kept = TalkUnsentFolder::path(QStringLiteral("acc1"));
    const QString noteId = QStringLiteral("6B1D1C52-4C7E-4B9B-9F0C-5C2F4C0D7A11");
    {
        auto model = opened();
        network->report(false);
        settle();
        model->notes().stopped(false);
        // The id is given by hand, since the reopened model is expected to bring back the same
        // note under the same id, not a copy of it.
        runTask(model->notes().send({noteId, recorded, 4, false, std::nullopt}));
        ASSERT_TRUE(model->notes().failed());
        // Closes the conversation the way a left screen does. The block's end then destroys the
        // model, so whatever is read later has come from the store and the folder.
        model->finish();
    }
    EXPECT_FALSE(QFile::exists(recorded)) << "the recording moved to the account's data folder";
    ASSERT_EQ(QDir(kept).entryList(QDir::Files).size(), 1);

    // Reopened: the note is back with its retry, its file kept.
    network->report(true);
    settle();
    auto model = opened();
    ASSERT_TRUE(model->notes().failed());
    EXPECT_EQ(model->notes().failed()->id, noteId);
    EXPECT_EQ(model->notes().failed()->seconds, 4);
    // The restored note is pending again for the outbox as well, so texts typed now wait behind it
    // as they did before.
    EXPECT_TRUE(model->outbox().pendingNote());
    // Five bytes is the length of "voice", which shows that the recording itself was kept and not
    // just its entry.
    EXPECT_EQ(QFile(model->notes().failed()->file).size(), 5);

    service.answer("POST /api/v1/talk/threads/t1/files", 200,
                   R"({"id":"file1","name":"voice.m4a","mime":"audio/mp4","kind":"audio","size":5})");
    model->notes().retry();
    // retry() returns before the note is sent, so the test waits until the note no longer stands
    // as failed. After that one message was posted, and both the kept file and its stored entry
    // are gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->notes().failed(); }, eventWaitMs));
    EXPECT_EQ(service.count("POST /api/v1/talk/threads/t1/messages"), 1);
    EXPECT_TRUE(QDir(kept).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(TalkCache::unsent(data->store(), TalkCache::Unsent::notes, "t1").isEmpty());
    model.reset();
    // A third model reads the store afresh. An entry left behind would show up here as a failed
    // note.
    EXPECT_FALSE(opened()->notes().failed()) << "a sent note does not come back";
}

// The first model is destroyed without finish() and the network stays off, so the second finds the
// note failed and still marked as video. discard() has to delete the file and the stored entry
// together, which the third model confirms.
TEST_F(TalkThreadScreen, ADiscardedNoteLeavesNothingBehind)
{
    folder.writeFile(QStringLiteral("note.mov"), "video");
    {
        auto model = opened();
        network->report(false);
        settle();
        runTask(model->notes().send({QStringLiteral("N-1"), folder.filePath(QStringLiteral("note.mov")), 3, true, {}}));
    }
    auto model = opened();
    ASSERT_TRUE(model->notes().failed());
    EXPECT_TRUE(model->notes().failed()->video);
    model->notes().discard();
    EXPECT_TRUE(QDir(TalkUnsentFolder::path(QStringLiteral("acc1"))).entryList(QDir::Files).isEmpty());
    model.reset();
    EXPECT_FALSE(opened()->notes().failed());
}

TEST(TalkThreadRules, AHoleBelowTheNewestPageIsFoundAndFilled)
{
    const auto range = [](qint64 from, qint64 to) {
        QList<TalkMessage> out;
        for (qint64 seq = from; seq <= to; ++seq)
            out.append(message(seq));
        return out;
    };
    using Gap = TalkThreadRules::Gap;
    struct Case {
        const char* name;
        QList<TalkMessage> merged;
        QList<TalkMessage> page;
        bool hasMore;
        std::optional<Gap> gap;
    };
    // A gap is given by the numbers on its two sides: kept messages end at 50 and the page begins
    // at 81, so Gap{50, 81} stands for the missing 51 to 80. There is none when the page joins on,
    // when nothing older is kept, when the service says nothing lies before the page, or when the
    // page is empty.
    const Case cases[] = {
        {"more than a page came", range(1, 50) + range(81, 130), range(81, 130), true, Gap{50, 81}},
        {"the page follows on", range(1, 130), range(81, 130), true, std::nullopt},
        {"nothing kept below", range(81, 130), range(81, 130), true, std::nullopt},
        {"the page reaches the start", range(1, 50) + range(81, 90), range(81, 90), false, std::nullopt},
        {"an empty page", range(1, 50), {}, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkThreadRules::gapBelowPage(c.merged, c.page, c.hasMore), c.gap) << c.name;

    // The page read for the hole runs on to 100 and so overlaps 81 to 100, which are already
    // there. The result must hold each number once and in order.
    const QList<TalkMessage> filled = TalkThreadRules::filledGap(range(1, 50) + range(81, 130), range(51, 100), Gap{50, 81});
    EXPECT_EQ(seqs(filled), seqs(range(1, 130)));
}

// A conversation on a loopback service whose messages are 1...count; "after"
// and "before" read as the service reads them, at most "limit" a page.
class TalkThreadGap : public TalkThreadScreen {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    std::unique_ptr<AppData> loopback;
    // Raising this between two loads stands for messages that came in while the conversation was
    // not being read.
    qint64 count = 50;
    // When set, pages after a given message fail with a 500 while the newest page and earlier
    // pages still work. The question is written to `afters` before it is refused.
    bool refuseAfter = false;
    QStringList afters;

    void SetUp() override
    {
        TalkThreadScreen::SetUp();
        ZazorClient::Config config = testConfig();
        config.baseURL = server.baseUrl();
        loopback = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt,
                                             environment());
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            const QString path = request.path();
            // lastSeq follows `count`, so the conversation and its pages agree on how many
            // messages exist.
            if (path == QLatin1String("/api/v1/talk/threads/t1"))
                return LoopbackServer::Response::json(200, json(threadJson({{"lastSeq", count}})));
            if (path != QLatin1String("/api/v1/talk/threads/t1/messages"))
                return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
            const QUrlQuery query(request.url());
            const qint64 limit = query.queryItemValue("limit").toLongLong();
            if (query.hasQueryItem("after")) {
                afters.append(query.queryItemValue("after"));
                if (refuseAfter)
                    return LoopbackServer::Response::json(500, R"({"error":{"code":"boom","message":"x"}})");
                // With 130 messages, "after 50" at fifty a page gives 51 to 100 and says that more
                // follow, because 100 is below 130.
                const qint64 from = query.queryItemValue("after").toLongLong() + 1;
                const qint64 to = std::min(count, from + limit - 1);
                return LoopbackServer::Response::json(200, pageJson(from, to, to < count));
            }
            // Without "before" the page ends at the newest message. "before 81" ends at 80 and
            // starts at 31, and older ones remain because 31 is above 1. The start never goes
            // below 1.
            const qint64 to = query.hasQueryItem("before") ? query.queryItemValue("before").toLongLong() - 1 : count;
            const qint64 from = std::max<qint64>(1, to - limit + 1);
            return LoopbackServer::Response::json(200, pageJson(from, to, from > 1));
        });
    }
    void TearDown() override
    {
        // The account data uses the server's address and the transport, which are members of the
        // fixture, so it is destroyed here while both still exist.
        loopback.reset();
        TalkThreadScreen::TearDown();
    }
    static QList<qint64> range(qint64 from, qint64 to)
    {
        QList<qint64> out;
        for (qint64 seq = from; seq <= to; ++seq)
            out.append(seq);
        return out;
    }
};

TEST_F(TalkThreadGap, MoreThanAPageOfNewMessagesIsReadWhole)
{
    TalkThreadModel model(*loopback, QStringLiteral("t1"));
    runTask(model.load());
    ASSERT_EQ(seqs(model.messages()), range(1, 50));

    // Eighty more messages are thirty more than a page. The next load brings 81 to 130, so 51 to
    // 80 are missing between the kept messages and the new ones.
    count = 130;
    runTask(model.load());
    // The hole is filled after load() has returned, so the test waits for the full number. A
    // single question, after 50, is enough, since its page covers the missing thirty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.messages().size() == 130; }, eventWaitMs)) << model.messages().size();
    EXPECT_EQ(seqs(model.messages()), range(1, 130));
    EXPECT_EQ(afters, QStringList({"50"}));
}

TEST_F(TalkThreadGap, AHoleThatCannotBeReadTakesTheRowsBelowIt)
{
    TalkThreadModel model(*loopback, QStringLiteral("t1"));
    runTask(model.load());
    count = 130;
    refuseAfter = true;
    runTask(model.load());
    // The wait needs both conditions: the model already held fifty messages before the second
    // load, so the size alone could match too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !afters.isEmpty() && model.messages().size() == 50; }, eventWaitMs));
    // Rather than show 1 to 50 directly above 81, the model lets the older rows go and says that
    // more can be loaded. The reader then sees an unbroken list.
    EXPECT_EQ(seqs(model.messages()), range(81, 130));
    EXPECT_TRUE(model.hasMore());
    // The older rows come back as earlier pages, without a hole.
    refuseAfter = false;
    // The page before 81 is 31 to 80, which joins the rows on screen without a gap.
    EXPECT_TRUE(runTask(model.loadEarlier()));
    EXPECT_EQ(seqs(model.messages()), range(31, 130));
}

// A web address in a plain message is text as typed: a click on it opens
// nothing.
TEST_F(TalkThreadScreen, AWebAddressInABubbleIsPlainText)
{
    QJsonArray items{messageJson(1, "u2", "see https://e.test/page today")};
    service.answer("GET /api/v1/talk/threads/t1/messages", 200,
                   json(QJsonObject{{"items", items}, {"hasMore", false}}));
    BrowserSpy browser;
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 600);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    int row = 0;
    // Rows such as a date heading carry no message, so they are passed over until the first real
    // one.
    while (row < list.rows().rowCount() && !list.rows().entry(row).message)
        ++row;
    ASSERT_LT(row, list.rows().rowCount());
    const QRect rowRect = list.visualRect(list.rows().index(row));
    const TalkMessageRowLayout layout(list.rows().entry(row), rowRect.width());
    const auto bubble = std::find_if(layout.pieces().cbegin(), layout.pieces().cend(),
                                     [](const auto& piece) { return piece.part == TalkMessageRowLayout::Part::bubble; });
    ASSERT_NE(bubble, layout.pieces().cend());
    ASSERT_TRUE(layout.bubble());
    const QRect text = layout.bubble()->rectOf(TalkBubbleLayout::Kind::text);
    // Measures the words before the address in the bubble's own font. Six points further right and
    // five down from the text's top, the click lands on the address itself, not on the text around
    // it.
    const int prefix = QFontMetrics(TalkBubbleLayout::bodyFont()).horizontalAdvance(QStringLiteral("see "));
    const QPoint at = rowRect.topLeft() + bubble->rect.topLeft() + QPoint(text.left() + prefix + 6, text.top() + 5);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    settle();
    // The spy records addresses the program asks to open; the list has to stay empty.
    EXPECT_TRUE(browser.opened.isEmpty());
}

// Where a piece of a message's bubble lies in the list's viewport.
QPoint pieceCentre(TalkMessageListView& list, const QString& messageId, TalkBubbleLayout::Kind kind)
{
    const int row = list.rows().rowOf(messageId);
    if (row < 0)
        return {};
    // The row is scrolled into view before its rectangle is read, because positions are in
    // viewport coordinates and a click outside the viewport would hit nothing. A caller that
    // scrolls again has to ask for the point again.
    list.scrollTo(list.rows().index(row));
    const QRect rowRect = list.visualRect(list.rows().index(row));
    const TalkMessageRowLayout layout(list.rows().entry(row), rowRect.width());
    for (const auto& piece : layout.pieces()) {
        // A null point means the row or the piece is not there, which callers check with isNull().
        // Otherwise the point adds up the row's corner, the bubble's place in the row and the
        // middle of the piece inside the bubble.
        if (piece.part == TalkMessageRowLayout::Part::bubble && layout.bubble() &&
            !layout.bubble()->rectOf(kind).isNull())
            return rowRect.topLeft() + piece.rect.topLeft() + layout.bubble()->rectOf(kind).center();
    }
    return {};
}

// What a screen reader reaches of a message's voice controls: the row's
// children, in the order the bubble draws them.
QAccessibleInterface* voiceControls(TalkMessageListView& list, const QString& messageId)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    const int row = list.rows().rowOf(messageId);
    // The list's children are its rows, one each, so the row number is the child's index. A
    // message that is not in the list gives null.
    return accessible && row >= 0 ? accessible->child(row) : nullptr;
}

class TalkThreadCallLines : public TalkThreadScreen {
protected:
    void SetUp() override
    {
        TalkThreadScreen::SetUp();
        answerAiState();
        QJsonObject call = messageJson(1);
        call.remove("text");
        call.insert("system", QJsonObject{{"type", "call"}, {"callId", "c1"}, {"video", false},
                                          {"endReason", "finished"}, {"seconds", 300}});
        // m1 is a finished call, m2 a note of 60 seconds and m3 one of 61. The two notes lie on
        // either side of the limit up to which "To text" is offered.
        QJsonArray items{call, voiceJson(2, 60), voiceJson(3, 61)};
        service.answer("GET /api/v1/talk/threads/t1/messages", 200, json({{"items", items}, {"hasMore", false}}));
        // The recording has the id of the call, c1, which is what ties it to the call line, and it
        // already has a transcript to open.
        service.answer("GET /api/v1/talk/threads/t1/recordings", 200,
                       R"({"items":[{"id":"c1","status":"completed","required":[],"consented":[],"maxSeconds":600,
                           "requestedBy":"u2","requestedAt":"2025-03-02T09:00:00Z","expiresAt":"2025-04-02T09:00:00Z",
                           "size":100,"transcript":"Hello all"}],"transcribe":true})");
    }
    static QJsonObject voiceJson(qint64 seq, qint64 seconds)
    {
        // The notes have neither a waveform nor a transcript, so their bubbles show a plain
        // progress bar and, where allowed, ask for a transcript instead of folding one.
        QJsonObject row = messageJson(seq);
        row.remove("text");
        row.insert("voice", QJsonObject{{"file", QJsonObject{{"id", QStringLiteral("v%1").arg(seq)}, {"name", "note.m4a"},
                                                             {"mime", "audio/mp4"}, {"kind", "audio"}, {"size", 10}}},
                                        {"seconds", seconds}});
        return row;
    }
    QList<QDialog*> sheets(TalkThreadView& view) const
    {
        QList<QDialog*> shown;
        for (QDialog* dialog : view.findChildren<QDialog*>()) {
            if (dialog->isVisible())
                shown.append(dialog);
        }
        return shown;
    }
};

TEST_F(TalkThreadCallLines, ACallLineOpensItsLibraryAndCarriesItsRecordingsActions)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    // The recordings are read apart from the messages, so the call's actions can appear after
    // load() has returned.
    ASSERT_TRUE(waitFor([&] { return view.list().callActions().actions(QStringLiteral("c1")) != nullptr; }));
    settle();
    TalkMessageListView& list = view.list();
    TalkRecordingActions* actions = list.callActions().actions(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return actions->isVisible(); }));
    // Under the call line, inside its row.
    const QRect row = list.visualRect(list.rows().index(list.rows().rowOf(QStringLiteral("m1"))));
    // The strip must start below the middle of the call's own line and end within the same row,
    // which shows that the row was made taller to hold it.
    const QPoint line = pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::systemLine);
    EXPECT_GT(actions->geometry().top(), line.y());
    EXPECT_LE(actions->geometry().bottom(), row.bottom());

    // The strip's "open" and the line itself open the call's library; a
    // double click opens it once.
    auto* open = actions->findChild<QPushButton*>(QStringLiteral("talk.recording.transcript.open"));
    ASSERT_NE(open, nullptr);
    open->click();
    ASSERT_TRUE(waitFor([&] { return view.findChild<TalkLibraryScreen*>() != nullptr; }));
    EXPECT_EQ(view.selectedCall(), QStringLiteral("c1"));
    view.findChild<QPushButton*>(QStringLiteral("talk.callLibrary.done"))->click();
    ASSERT_TRUE(waitFor([&] { return !view.selectedCall(); }));
    // A closed screen is removed with deleteLater, and until such events are delivered findChild
    // would still return it. Flushing them makes the check say whether it is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.findChild<TalkLibraryScreen*>(), nullptr);

    // A double click and then a single one would ask for the library three times if each press
    // counted. One screen has to be the outcome, and it is counted again after settling in case a
    // second came late.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pieceCentre(list, QStringLiteral("m1"),
                                                                         TalkBubbleLayout::Kind::systemLine));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pieceCentre(list, QStringLiteral("m1"),
                                                                        TalkBubbleLayout::Kind::systemLine));
    ASSERT_TRUE(waitFor([&] { return view.findChildren<TalkLibraryScreen*>().size() == 1; }));
    settle();
    EXPECT_EQ(view.findChildren<TalkLibraryScreen*>().size(), 1);
    EXPECT_EQ(view.findChild<TalkLibraryScreen*>()->content()->metaObject()->className(),
              QByteArray("TalkRecordingsList"));
}

// A transcript the user opened stays open when the list reloads, as it
// does every few seconds while an analysis runs. It is the program's
// disclosure row: a click anywhere in its header opens it.
TEST_F(TalkThreadCallLines, AnOpenedTranscriptStaysOpenAcrossReloads)
{
    TalkRecordingsList list(*data, QStringLiteral("t1"), QStringLiteral("c1"));
    list.resize(480, 600);
    list.show();
    // The group is looked up by name each time, since a reload may put a new widget in place of
    // the old one and a kept pointer would then dangle.
    const auto group = [&list] {
        return list.findChild<FullRowDisclosure*>(QStringLiteral("talk.recording.transcript"));
    };
    ASSERT_TRUE(waitFor([&] { return group() != nullptr; }));
    EXPECT_FALSE(group()->isExpanded()) << "collapsed at first";
    EXPECT_TRUE(group()->header()->objectName().isEmpty()) << "no header id";
    // The click lands four points inside the top-right corner, far from the title, to show that
    // the full width of the header reacts.
    QTest::mouseClick(group()->header(), Qt::LeftButton, {}, group()->header()->rect().topRight() + QPoint(-4, 4));
    EXPECT_TRUE(group()->isExpanded());
    runTask(list.model().load());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deferred deletions exactly one disclosure row is left, so the state read next
    // belongs to the row on screen.
    ASSERT_EQ(list.findChildren<FullRowDisclosure*>(QStringLiteral("talk.recording.transcript")).size(), 1);
    EXPECT_TRUE(group()->isExpanded());
    EXPECT_TRUE(group()->content()->isVisibleTo(group()));
    group()->header()->click();
    // A closed transcript has to stay closed over a reload as well, so what is kept is the user's
    // last choice and not merely "was once open".
    runTask(list.model().load());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(group()->isExpanded());
}

TEST_F(TalkThreadCallLines, AShortVoiceNoteOffersToText)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    // "To text" depends on the chat AI's state, which arrives on its own, so the rows are read
    // only after it is there.
    ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
    settle();
    TalkMessageListView& list = view.list();
    // A minute offers it, a minute and a second does not.
    EXPECT_TRUE(list.rows().entry(list.rows().rowOf(QStringLiteral("m2"))).canTranscribe);
    EXPECT_FALSE(list.rows().entry(list.rows().rowOf(QStringLiteral("m3"))).canTranscribe);
    EXPECT_TRUE(pieceCentre(list, QStringLiteral("m3"), TalkBubbleLayout::Kind::transcriptButton).isNull());

    const QPoint button = pieceCentre(list, QStringLiteral("m2"), TalkBubbleLayout::Kind::transcriptButton);
    ASSERT_FALSE(button.isNull());
    // Three presses in quick succession may open one sheet only. The sheet belongs to m2 as its
    // subject, and not as context for a question about it.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, button);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, button);
    ASSERT_TRUE(waitFor([&] { return !view.findChildren<TalkAiAskSheet*>().isEmpty(); }));
    settle();
    const QList<TalkAiAskSheet*> asks = view.findChildren<TalkAiAskSheet*>();
    ASSERT_EQ(asks.size(), 1);
    EXPECT_EQ(asks.first()->model().prompt().messageId, QStringLiteral("m2"));
    EXPECT_FALSE(asks.first()->model().prompt().contextMessageId);
}

// Pressed by a screen reader, "To text" of a note without a transcript asks
// for one as a click does; a note without a waveform shows its progress bar,
// which does not seek.
TEST_F(TalkThreadCallLines, AScreenReaderAsksForATranscriptAndReadsAPlainProgressBar)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
    settle();
    TalkMessageListView& list = view.list();
    QAccessibleInterface* longer = voiceControls(list, QStringLiteral("m3"));
    ASSERT_TRUE(longer);
    // The longer note has a play button and a progress bar, but no "To text", as it is a second
    // over the limit. The call line has no voice controls at all.
    ASSERT_EQ(longer->childCount(), 2);
    EXPECT_EQ(longer->child(1)->role(), QAccessible::ProgressBar);
    EXPECT_TRUE(longer->child(1)->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(voiceControls(list, QStringLiteral("m1"))->childCount(), 0);

    QAccessibleInterface* shortNote = voiceControls(list, QStringLiteral("m2"));
    ASSERT_EQ(shortNote->childCount(), 3);
    // The third child exists only for the short note; pressing it has to end in the same sheet for
    // the same message as the mouse does.
    shortNote->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitFor([&] { return !view.findChildren<TalkAiAskSheet*>().isEmpty(); }));
    EXPECT_EQ(view.findChildren<TalkAiAskSheet*>().first()->model().prompt().messageId, QStringLiteral("m2"));
}

TEST_F(TalkThreadCallLines, LeavingWhileTheCallLibraryOrATranscriptLoadsIsSafe)
{
    for (const bool library : {true, false}) {
        SCOPED_TRACE(library);
        auto view = std::make_unique<TalkThreadView>(*data, QStringLiteral("t1"));
        view->resize(520, 720);
        view->show();
        runTask(view->model().load());
        ASSERT_TRUE(waitFor([&] { return view->model().ai().has_value(); }));
        settle();
        // The gate goes up after the conversation has loaded, so that it holds back just what the
        // library or the transcript asks for.
        service.gate = SharedOutcome<bool>();
        const int before = int(service.requests.size());
        if (library) {
            view->showCall(QStringLiteral("c1"));
        } else {
            const QPoint button = pieceCentre(view->list(), QStringLiteral("m2"), TalkBubbleLayout::Kind::transcriptButton);
            QTest::mouseClick(view->list().viewport(), Qt::LeftButton, {}, button);
        }
        settle();
        // Its loads are under way when the conversation goes.
        EXPECT_GT(int(service.requests.size()), before);
        // The view is destroyed while the answers are held. Releasing them afterwards lets the
        // waiting code go on with its owner gone, and a use of a destroyed object would show
        // there.
        view.reset();
        service.gate->resolve(true);
        service.gate.reset();
        settle();
    }
}

TEST_F(TalkThreadScreen, RestingOnAnOwnMessagesTimeSaysWhetherItWasRead)
{
    // Ann has read through message 1. Of the two own messages the first therefore reads as read
    // and the second as sent; the third is hers and has no status to tell.
    answerThread({{"memberReads", QJsonArray{QJsonObject{{"userId", "u2"}, {"seq", 1}, {"ranges", QJsonArray()}}}}});
    QJsonArray items{messageJson(1, "acc1", "first"), messageJson(2, "acc1", "second"), messageJson(3, "u2", "reply")};
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, json({{"items", items}, {"hasMore", false}}));
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 600);
    view.show();
    runTask(view.model().load());
    settle();
    const struct {
        const char* id;
        // The case without a tip comes first, while none is up yet, so its empty text cannot be
        // mistaken for a tip left over from another row.
        QString shown;
    } cases[] = {{"m3", QString()}, {"m1", L10n::Talk::readStatus()}, {"m2", L10n::Talk::sentStatus()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QPoint meta = pieceCentre(view.list(), QString::fromLatin1(c.id), TalkBubbleLayout::Kind::meta);
        ASSERT_FALSE(meta.isNull());
        // The event a resting mouse would cause is sent directly, which spares the test the tool
        // tip's delay.
        QHelpEvent help(QEvent::ToolTip, meta, view.list().viewport()->mapToGlobal(meta));
        QCoreApplication::sendEvent(view.list().viewport(), &help);
        EXPECT_EQ(QToolTip::text(), c.shown);
    }
}

// Sends one pointer event with the left button as given.
void pointer(QWidget* area, QEvent::Type type, const QPoint& at)
{
    // Follows how Qt describes the left button: a press names it as both changed and held, a move
    // names no changed button but still holds it, and a release names it as changed but no longer
    // held. The drag handling would not see a drag if a move held nothing.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &event);
}

// Whether some pixel of `area` is within a few steps of `colour`.
bool showsColour(const QImage& shown, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The limit is the sum over the three channels, so a colour may be off by up to 23 in
            // all and still count. That leaves room for smoothed edges.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 24)
                return true;
        }
    return false;
}

TEST_F(TalkThreadScreen, ARowDraggedSidewaysAnswersIt)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    const auto rowCentre = [&](const QString& id) {
        const QModelIndex index = list.rows().index(list.rows().rowOf(id));
        list.scrollTo(index);
        return list.visualRect(index).center();
    };
    const struct {
        double distance;
        int drawn;
        bool replies;
    } drags[] = {{55, 55, false}, {56, 56, true}, {120, 80, true}, {-30, 0, false}};
    // The distance is how far the pointer goes to the right. At 55 the row follows but letting go
    // does nothing; 56 is the first distance that replies; at 120 the row stops at 80 and still
    // replies; to the left it does not move.
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.distance);
        // Clears the reply of the round before, as otherwise a drag that is too short would seem
        // to have replied.
        view.model().setDraft(QString(), std::nullopt);
        const QPoint from = rowCentre(QStringLiteral("m50"));
        pointer(list.viewport(), QEvent::MouseButtonPress, from);
        pointer(list.viewport(), QEvent::MouseMove, from + QPoint(int(drag.distance), 2));
        // The row is taken as dragged even at an offset of 0, in the drag to the left, and is let
        // go again on release.
        EXPECT_EQ(list.swipeId(), QStringLiteral("m50"));
        EXPECT_EQ(list.swipeOffset(), drag.drawn);
        // The reply arrow shows in the accent at the row's trailing edge,
        // uncovered as the row slides towards the leading one.
        const QModelIndex index = list.rows().index(list.rows().rowOf(QStringLiteral("m50")));
        const QRect row = list.visualRect(index);
        const QRect arrow =
            TalkMessageDelegate::replyArrowRect(row, TalkMessageRowLayout(list.rows().entry(index.row()), row.width()));
        EXPECT_EQ(arrow.right(), row.right());
        EXPECT_TRUE(showsColour(list.viewport()->grab().toImage(), arrow, Theme::accent().current()));
        pointer(list.viewport(), QEvent::MouseButtonRelease, from + QPoint(int(drag.distance), 2));
        // After the release the arrow must be gone from the same place, at the row's trailing
        // edge.
        EXPECT_FALSE(showsColour(list.viewport()->grab().toImage(), arrow, Theme::accent().current()));
        EXPECT_FALSE(list.swipeId());
        EXPECT_EQ(list.swipeOffset(), 0);
        EXPECT_EQ(view.model().replyTo().has_value(), drag.replies);
        if (drag.replies) {
            EXPECT_EQ(view.model().replyTo()->id, QStringLiteral("m50"));
        }
    }

    // The drag is the row's only reply gesture: no key answers the row the
    // keyboard is on.
    view.model().setDraft(QString(), std::nullopt);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(QStringLiteral("m48")));
    ASSERT_EQ(list.currentIndex().row(), list.rows().rowOf(QStringLiteral("m48")));
    view.activateWindow();
    // Key presses and focus depend on an active window, so the check that the key does nothing
    // would prove little without waiting for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(view.model().replyTo());
}

// Reply from the message menu takes the keyboard to the composer; clearing
// the reply leaves it there.
TEST_F(TalkThreadScreen, ReplyFromTheMessageMenuFocusesTheComposer)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    view.activateWindow();
    // A widget reports focus only while its window is the active one, so the window is activated
    // before focus is given to the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    view.list().setFocus();
    // A copy is taken, as the menu's action changes the model.
    const TalkMessage message = view.model().messages().last();
    bool replied = false;
    for (const MenuAction& action : view.list().menuFor(message)) {
        if (action.objectName == QLatin1String("talk.reply")) {
            action.perform();
            replied = true;
        }
    }
    // Checked on its own, so that a menu without the entry does not look like a reply that failed.
    ASSERT_TRUE(replied);
    ASSERT_TRUE(view.model().replyTo());
    EXPECT_EQ(view.model().replyTo()->id, message.id);
    QWidget* input = view.composer().findChild<QWidget*>(QStringLiteral("talk.input"));
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->hasFocus());
    // Taking the reply away must not move the focus back to the list, where it was before.
    view.composer().model().setReplyTo(std::nullopt);
    EXPECT_TRUE(input->hasFocus());
}

// A screen reader opens a message's menu with "Emoji"; a long press and a
// right click open it too. A task line and a deleted message have none; a
// call line, held or right-clicked, opens its call instead.
TEST_F(TalkThreadScreen, EmojiOpensTheMessageMenuAndATaskLineHasNone)
{
    // Row m2 is a task line, m3 a deleted message and m4 a call line. With the plain message m1
    // they cover each way a row can answer a request for its menu.
    QJsonObject taskLine = messageJson(2);
    taskLine.remove("text");
    taskLine.insert("itemId", "i1");
    taskLine.insert("system", QJsonObject{{"type", "item"}, {"itemId", "i1"}, {"title", "Buy milk"}});
    QJsonObject deleted = messageJson(3);
    deleted.insert("deletedAt", "2025-03-02T09:10:00Z");
    QJsonObject callLine = messageJson(4);
    callLine.remove("text");
    callLine.insert("system", QJsonObject{{"type", "call"}, {"callId", "c1"}, {"video", false},
                                          {"endReason", "finished"}, {"seconds", 300}});
    service.answer("GET /api/v1/talk/threads/t1/messages", 200,
                   json({{"items", QJsonArray{messageJson(1), taskLine, deleted, callLine}}, {"hasMore", false}}));
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    auto* pan = list.findChild<TalkReplyPan*>();
    ASSERT_TRUE(pan);
    QStringList calls;
    QObject::connect(&list, &TalkMessageListView::callRequested, [&calls](const QString& id) { calls << id; });
    // Whether the message's menu is open now; closes it.
    const auto menuOpened = [&list] {
        QWidget* menu = list.messageMenu();
        // Being visible is not enough; the menu also has to be the popup that currently receives
        // input, and carry the expected name.
        const bool open = menu && menu->isVisible() && QApplication::activePopupWidget() == menu &&
                          menu->objectName() == QLatin1String("talk.messageMenu");
        if (menu)
            menu->close();
        // Delivers the deletion of the menu just closed, so the next step cannot find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return open;
    };
    const struct {
        QString id;
        bool menu;
        bool call;
    } rows[] = {{"m1", true, false}, {"m2", false, false}, {"m3", false, false}, {"m4", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        calls.clear();
        const QModelIndex index = list.rows().index(list.rows().rowOf(row.id));
        list.scrollTo(index);
        QAccessibleInterface* accessible = voiceControls(list, row.id);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        const QStringList actions = accessible->actionInterface()->actionNames();
        EXPECT_EQ(actions.contains(L10n::Talk::emoji()), row.menu);
        // The action is asked for even where the row does not list it. Nothing may open then, nor
        // may a call line take it for a request to open its call.
        accessible->actionInterface()->doAction(L10n::Talk::emoji());
        EXPECT_EQ(menuOpened(), row.menu) << "by the screen reader's action";
        EXPECT_TRUE(calls.isEmpty()) << "the screen reader's action opens no call";

        const QRect rect = list.visualRect(index);
        QContextMenuEvent click(QContextMenuEvent::Mouse, rect.center(), list.viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(list.viewport(), &click);
        EXPECT_EQ(menuOpened(), row.menu) << "by a right click";
        EXPECT_EQ(calls, row.call ? QStringList{"c1"} : QStringList{});

        // Held half a second: the same as the right click.
        calls.clear();
        pointer(list.viewport(), QEvent::MouseButtonPress, rect.center());
        // A long press is timed by a real timer and not by the test's clock, so the test really
        // waits, a tenth of a second over the limit.
        QTest::qWait(TalkMessageListView::longPressMs + 100);
        EXPECT_EQ(menuOpened(), row.menu) << "by a long press";
        EXPECT_EQ(calls, row.call ? QStringList{"c1"} : QStringList{});
        pointer(list.viewport(), QEvent::MouseButtonRelease, rect.center());
        // Only an answerable message is dragged aside to answer it.
        EXPECT_EQ(pan->isEnabled(), row.menu);
    }

    // A press that moves on, or ends early, is no long press.
    const QRect first = list.visualRect(list.rows().index(list.rows().rowOf("m1")));
    pointer(list.viewport(), QEvent::MouseButtonPress, first.center());
    // Eleven points of vertical movement are enough to make the press the start of a scroll, so
    // the timer has to be given up.
    pointer(list.viewport(), QEvent::MouseMove, first.center() + QPoint(0, 11));
    QTest::qWait(TalkMessageListView::longPressMs + 100);
    EXPECT_FALSE(menuOpened());
    pointer(list.viewport(), QEvent::MouseButtonRelease, first.center() + QPoint(0, 11));
    pointer(list.viewport(), QEvent::MouseButtonPress, first.center());
    // Let go at once, a press is a click. Waiting past the limit afterwards shows that no timer
    // was left running.
    pointer(list.viewport(), QEvent::MouseButtonRelease, first.center());
    QTest::qWait(TalkMessageListView::longPressMs + 100);
    EXPECT_FALSE(menuOpened());
}

// The message's menu is a popover 264 points wide on the second surface:
// a strip of the eight quick reactions, each 44 points square in the
// title-3 style, over the message's actions. A reaction closes the menu and
// then goes; where the user may not write there is no strip.
TEST_F(TalkThreadScreen, TheMessageMenuLeadsWithAStripOfQuickReactions)
{
    QStringList reacted;
    // The handler only records the emoji. It is called for the writable round alone, since without
    // the right to write there is nothing to press.
    service.routes.insert("PUT /api/v1/talk/messages/m50/reaction", [&](const ZazorClient::Request& request) {
        reacted << QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("emoji").toString();
        return ZazorClient::Response{200, json(messageJson(50))};
    });
    for (const bool canWrite : {true, false}) {
        SCOPED_TRACE(canWrite);
        answerThread({{"canWrite", canWrite}});
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.resize(520, 720);
        view.show();
        runTask(view.model().load());
        settle();
        TalkMessageListView& list = view.list();
        // The menu is opened by row, without the press or click that the other tests cover.
        list.openMessageMenu(list.rows().rowOf("m50"));
        auto* menu = qobject_cast<TalkMessagePopover*>(list.messageMenu());
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->width(), 264);
        EXPECT_EQ(menu->palette().color(QPalette::Window), Theme::surface2().current());
        auto* strip = menu->findChild<HorizontalStrip*>(QStringLiteral("talk.quickReactions"));
        ASSERT_EQ(strip != nullptr, canWrite);
        // Where the user may write, the actions under the strip have to include the reply. Nothing
        // is claimed for the read-only case.
        EXPECT_TRUE(menu->findChild<QWidget*>(QStringLiteral("talk.reply")) != nullptr || !canWrite);
        if (!canWrite) {
            menu->close();
            continue;
        }
        EXPECT_EQ(strip->height(), 50);
        EXPECT_EQ(strip->accessibleName(), L10n::Talk::emoji());
        QStringList shown;
        for (int i = 0; i < 8; ++i) {
            auto* button = strip->findChild<QToolButton*>(QStringLiteral("talk.quickReaction.%1").arg(i));
            ASSERT_TRUE(button);
            shown << button->text();
            EXPECT_EQ(button->size(), QSize(44, 44));
            // A font holds either a pixel size or a point size and reports -1 for the other, so
            // both are compared to cover whichever the style uses.
            EXPECT_EQ(button->font().pixelSize(), TypeScale::font(TypeScale::Style::title3).pixelSize());
            EXPECT_EQ(button->font().pointSizeF(), TypeScale::font(TypeScale::Style::title3).pointSizeF());
        }
        EXPECT_EQ(shown, TalkThreadRules::reactionOrder());
        // One row of them, side by side.
        EXPECT_EQ(strip->findChild<QToolButton*>("talk.quickReaction.1")->y(),
                  strip->findChild<QToolButton*>("talk.quickReaction.0")->y());
        // The second button is the heart, in the order the rules give. The menu must already be
        // hidden when the click returns, before the request is answered.
        strip->findChild<QToolButton*>("talk.quickReaction.1")->click();
        EXPECT_FALSE(menu->isVisible()) << "the menu closes first";
        settle();
        EXPECT_EQ(reacted, QStringList{"❤️"});
    }
}

// A menu taller than its screen's room scrolls its actions in 160 points,
// and in 88 where even that does not fit; the reactions stay above.
TEST(TalkMessagePopoverLayouts, TheFirstLayoutThatFitsIsUsed)
{
    QWidget host;
    QList<MenuAction> actions;
    for (int i = 0; i < 14; ++i)
        actions << MenuAction(QStringLiteral("row%1").arg(i), QStringLiteral("Row %1").arg(i), [] {});
    TalkMessagePopover menu(TalkThreadRules::reactionOrder(), [](const QString&) {}, actions, &host);
    // With practically unlimited room the actions take their full height. What the menu needs
    // beyond that is the strip and its surroundings, and the cases below are built from these two
    // measured numbers.
    menu.fit(100000);
    const auto actionsHeight = [&menu] {
        return menu.findChild<QWidget*>(QStringLiteral("talk.messageMenu.actions"))->height();
    };
    const int full = actionsHeight();
    const int strip = menu.height() - full;
    EXPECT_GE(full, 14 * 44);
    EXPECT_GE(strip, 50);
    // The first layout whose height fits the room is taken: all actions, then 160 points of them,
    // then 88. One point less than the full height gives 160, one less than the strip plus 160
    // gives 88, and 88 is also used where even that is too tall, as in a room of 10.
    const struct {
        int room;
        int actions;
    } cases[] = {{strip + full, full}, {strip + full - 1, 160}, {strip + 160, 160}, {strip + 159, 88}, {10, 88}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        menu.fit(c.room);
        EXPECT_EQ(actionsHeight(), c.actions);
        EXPECT_EQ(menu.height(), strip + c.actions);
        EXPECT_EQ(menu.width(), 264);
    }
}

// A draft store in memory that can be told to fail.
class MemoryDrafts final : public TalkDraftStore {
public:
    std::optional<Draft> kept;
    bool failing = false;
    int saves = 0;

    std::optional<Draft> load(const QString&) override
    {
        // Failing makes both loading and saving throw, so a test can switch it on to spoil the
        // reading and off again to see whether anything is written afterwards.
        if (failing)
            throw std::runtime_error("unreadable");
        return kept;
    }
    void save(const QString&, const Draft& draft) override
    {
        if (failing)
            throw std::runtime_error("read-only");
        ++saves;
        // A draft with neither text nor reply is kept as no draft at all, so clearing the composer
        // clears the store.
        kept = draft.text.isEmpty() && !draft.replyTo ? std::nullopt : std::optional<Draft>(draft);
    }
};

TEST_F(TalkThreadScreen, AJumpReadsBackPageByPageAndHighlightsForThreeSeconds)
{
    answerPage(151, 200, true);
    service.routes.insert("GET /api/v1/talk/threads/t1/messages", [](const ZazorClient::Request& request) {
        const QUrlQuery query(request.url);
        // The first load has no "before" and gets 151 to 200. Then "before 151" gives 101 to 150,
        // "before 101" gives 51 to 100, and "before 51" gives 1 to 50 and says that nothing lies
        // before it.
        if (!query.hasQueryItem("before"))
            return ZazorClient::Response{200, pageJson(151, 200, true)};
        const qint64 before = query.queryItemValue("before").toLongLong();
        return ZazorClient::Response{200, pageJson(std::max<qint64>(1, before - 50), before - 1, before - 50 > 1)};
    });
    auto model = opened();
    QStringList scrolled;
    QObject::connect(model.get(), &TalkThreadModel::scrollRequested,
                     [&](const QString& id, TalkThreadModel::Anchor) { scrolled.append(id); });
    // m80 is two pages back, so the jump loads two pages, stops as soon as the message is there,
    // and leaves 51 as the first. The view is no longer at the newest message, so the list stops
    // following it.
    model->openReply("m80");
    settle();
    EXPECT_EQ(model->messages().first().seq, 51);
    EXPECT_EQ(scrolled.last(), QStringLiteral("m80"));
    EXPECT_EQ(model->highlightedReply(), QStringLiteral("m80"));
    EXPECT_FALSE(model->followsLatest());
    // One millisecond before three seconds the highlight still stands; the next one ends it and
    // the jump together.
    clock.advance(2999ms);
    settle();
    EXPECT_EQ(model->highlightedReply(), QStringLiteral("m80"));
    clock.advance(1ms);
    settle();
    EXPECT_FALSE(model->highlightedReply());
    EXPECT_FALSE(model->replyJump());
    // A message nobody has: the search stops at the start, nothing lit.
    model->openReply("nowhere");
    settle();
    EXPECT_FALSE(model->highlightedReply());
    EXPECT_FALSE(model->replyJump());
    // The search read every page down to message 1 before it gave up, so the whole history is
    // loaded now.
    EXPECT_EQ(model->messages().first().seq, 1);
}

TEST_F(TalkThreadScreen, TheDraftComesBackAndAnUnreadableOneIsNeverOverwritten)
{
    MemoryDrafts drafts;
    {
        TalkThreadModel model(*data, "t1");
        model.setDraftStore(&drafts);
        model.start();
        model.setDraft("half a thought", message(3));
        // The draft, text and reply together, has to be in the store once the model has finished.
        // It is read back by another model, as on a return to the chat.
        model.finish();
    }
    ASSERT_TRUE(drafts.kept);
    TalkThreadModel again(*data, "t1");
    again.setDraftStore(&drafts);
    again.start();
    EXPECT_EQ(again.draftText(), QStringLiteral("half a thought"));
    EXPECT_EQ(again.replyTo()->id, QStringLiteral("m3"));

    drafts.failing = true;
    TalkThreadModel broken(*data, "t1");
    broken.setDraftStore(&drafts);
    broken.start();
    EXPECT_TRUE(broken.failed());
    drafts.failing = false;
    const int saves = drafts.saves;
    // The store works again by now, but this model never managed to read it. Saving its empty
    // draft would wipe out "half a thought", so the number of saves must not change.
    broken.finish();
    EXPECT_EQ(drafts.saves, saves);
    EXPECT_EQ(drafts.kept->text, QStringLiteral("half a thought"));
    // While a message is edited nothing is kept over the draft.
    again.setEditing(message(4, "acc1"));
    // The text of an edit belongs to the message being edited; stored as a draft it would replace
    // the words the user had set aside.
    again.setDraft("edited text", std::nullopt);
    EXPECT_EQ(drafts.kept->text, QStringLiteral("half a thought"));
}

TEST_F(TalkThreadScreen, HeaderActionsAndTheCallBanner)
{
    // A direct chat in which the user may not write, with a call going on. The call button is
    // hidden, the banner shown, and a read-only line stands where the composer would be.
    answerThread(QJsonObject{{"kind", "direct"},
                             {"peer", QJsonObject{{"id", "u2"}, {"name", "Ann"}}},
                             {"canWrite", false},
                             {"members", QJsonArray{QJsonObject{{"id", "u2"}, {"name", "Ann"}}}},
                             {"call", QJsonObject{{"id", "c1"}, {"threadId", "t1"}, {"ring", false}, {"video", false},
                                                  {"status", "active"}, {"createdBy", "u2"},
                                                  {"participants", QJsonArray{"u2", "acc1"}},
                                                  {"endsAt", "2025-03-02T11:00:00Z"}, {"createdAt", "2025-03-02T09:50:00Z"}}}});
    service.answer("PUT /api/v1/talk/blocks/u2", 200, R"({"ok":true})");
    service.answer("DELETE /api/v1/talk/blocks/u2", 200, R"({"ok":true})");
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 600);
    view.show();
    runTask(view.model().load());
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>("talk.call")->isVisible());
    EXPECT_TRUE(view.findChild<QWidget*>("talk.callBanner")->isVisible());
    EXPECT_EQ(view.findChild<QLabel*>("talk.callBanner.text")->text(), L10n::Talk::Call::inCall("Ann"));
    // The banner's band follows the appearance.
    QWidget* banner = view.findChild<QWidget*>("talk.callBanner");
    // The preference is shared by the whole process, so it is set to light and dark just for the
    // two pictures and then given back to the system.
    Appearance::instance().setPreference(Appearance::Preference::light);
    const QColor light = banner->grab().toImage().pixelColor(1, 1);
    Appearance::instance().setPreference(Appearance::Preference::dark);
    const QColor dark = banner->grab().toImage().pixelColor(1, 1);
    Appearance::instance().setPreference(Appearance::Preference::system);
    EXPECT_NE(light, dark);
    EXPECT_TRUE(view.findChild<QWidget*>("talk.readOnly")->isVisible());
    EXPECT_FALSE(view.findChild<QWidget*>("talk.composer")->isVisible());
    const int before = int(service.requests.size());
    // The menu entry is triggered by name without opening the menu. In this chat it lifts a block,
    // so a DELETE goes out, and the conversation is loaded again to read the new rights.
    ASSERT_TRUE(ActionMenu::trigger(&view, "talk.more.block"));
    settle();
    QStringList asked;
    // Only requests made after the trigger are looked at, as the first load had asked for the
    // conversation too.
    for (const auto& request : service.requests.mid(before))
        asked.append(ScriptedService::key(request));
    EXPECT_TRUE(asked.contains(QStringLiteral("DELETE /api/v1/talk/blocks/u2"))) << asked.join(", ").toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("GET /api/v1/talk/threads/t1")));
}

// The banner's Join, a button filled in the success colour, is offered for
// an active call of a chat the user may call in, and joins that call.
TEST_F(TalkThreadScreen, TheCallBannerJoinsAnActiveCallWithAFilledButton)
{
    const struct {
        const char* status;
        bool canCall;
        // Joining takes both an active call and the right to call. The banner itself shows in all
        // three cases; only its button comes and goes.
        bool joins;
    } cases[]{{"active", true, true}, {"ringing", true, false}, {"active", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.canCall ? "" : ", no calls"));
        answerThread(QJsonObject{{"canCall", c.canCall},
                                 {"members", QJsonArray{QJsonObject{{"id", "u2"}, {"name", "Ann"}}}},
                                 {"call", QJsonObject{{"id", "c1"}, {"threadId", "t1"}, {"ring", false}, {"video", false},
                                                      {"status", c.status}, {"createdBy", "u2"},
                                                      {"participants", QJsonArray{"u2"}},
                                                      {"endsAt", "2025-03-02T11:00:00Z"},
                                                      {"createdAt", "2025-03-02T09:50:00Z"}}}});
        TalkThreadView view(*data, QStringLiteral("t1"));
        QStringList joined;
        QObject::connect(&view.model(), &TalkThreadModel::callRequested, &view,
                         [&](const TalkThread&, bool, const std::optional<Components::Schemas::TalkCall>& call) {
                             // A request without a call would start a new one, so it is noted as
                             // an empty string and would not pass for c1.
                             joined.append(call ? call->id : QString());
                         });
        view.resize(480, 600);
        view.show();
        runTask(view.model().load());
        settle();
        ASSERT_TRUE(view.findChild<QWidget*>("talk.callBanner")->isVisible());
        auto* join = view.findChild<QPushButton*>("talk.callBanner.join");
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->isVisible(), c.joins);
        if (!c.joins)
            continue;
        EXPECT_EQ(join->text(), L10n::Talk::Call::join());
        const QImage face = join->grab().toImage();
        // Six points in from the left edge, at half height, the button shows its fill and not its
        // label.
        EXPECT_EQ(face.pixelColor(6, face.height() / 2).rgb(), Theme::success().current().rgb());
        join->click();
        EXPECT_EQ(joined, QStringList{QStringLiteral("c1")});
    }
}

TEST_F(TalkThreadScreen, TheMessageMenuAsksTheChatAiAboutAMessageAFileOrAVoiceNote)
{
    answerAiState();
    service.answer("POST /api/v1/talk/threads/t1/ai", 200, "{}");
    QJsonObject withFile = messageJson(2);
    withFile.insert("files", QJsonArray{QJsonObject{
                                 {"id", "f1"}, {"name", "plan.pdf"}, {"mime", "application/pdf"}, {"kind", "file"}, {"size", 100}}});
    QJsonObject voiceNote = messageJson(3);
    voiceNote.remove("text");
    voiceNote.insert("voice", QJsonObject{{"file", QJsonObject{{"id", "v1"}, {"name", "v.m4a"}, {"mime", "audio/mp4"},
                                                               {"kind", "audio"}, {"size", 10}}},
                                          {"seconds", 5}});
    service.answer("GET /api/v1/talk/threads/t1/messages", 200,
                   json({{"items", QJsonArray{messageJson(1, "u2", "Meet at ten?"), withFile, voiceNote}}, {"hasMore", false}}));
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 600);
    view.show();
    runTask(view.model().load());
    settle();
    ASSERT_EQ(view.model().messages().size(), 3);

    // The sheet on screen; a closed one is hidden at once, deleted later.
    const auto askSheet = [&view]() -> TalkAiAskSheet* {
        // A dismissed sheet can still be a child of the view until it is deleted, so visibility
        // decides which one is meant.
        for (TalkAiAskSheet* sheet : view.findChildren<TalkAiAskSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    };
    const auto open = [&](int row, const QString& entry) -> TalkAiAskSheet* {
        // Performs the message's menu entry with the given name. If there is none, no sheet
        // appears and the wait ends with null, which the caller asserts on.
        for (const MenuAction& action : view.list().menuFor(view.model().messages()[row])) {
            if (action.objectName == entry)
                action.perform();
        }
        return waitFor([&] { return askSheet() != nullptr; }) ? askSheet() : nullptr;
    };
    using Text = std::optional<QString>;
    const struct {
        int row;
        QString entry;
        Text messageId, contextMessageId, contextAssetId, contextExcerpt;
        QString title;
    } cases[] = {
        {0, "talk.ai.ask", {}, "m1", {}, "Meet at ten?", L10n::Talk::Ai::ask()},
        {1, "talk.ai.askFile.f1", {}, "m2", "f1", "plan.pdf", L10n::Talk::Ai::ask()},
        {2, "talk.ai.transcribe", "m3", {}, {}, {}, L10n::Talk::Ai::transcribe()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        TalkAiAskSheet* sheet = open(c.row, c.entry);
        ASSERT_NE(sheet, nullptr);
        const TalkAiPrompt& prompt = sheet->model().prompt();
        // The three sources fill different fields. A text and a file are context for a question
        // the user still has to type, the file with its own id besides its message's. A voice note
        // is itself the subject, so it stands in messageId and has no context.
        EXPECT_EQ(prompt.text, QString());
        EXPECT_EQ(prompt.messageId, c.messageId);
        EXPECT_EQ(prompt.contextMessageId, c.contextMessageId);
        EXPECT_EQ(prompt.contextAssetId, c.contextAssetId);
        EXPECT_EQ(prompt.contextExcerpt, c.contextExcerpt);
        EXPECT_FALSE(prompt.recordingId);
        EXPECT_EQ(sheet->model().title(), c.title);
        sheet->dismiss();
        // The next case must not find this sheet still on screen and take it for its own.
        ASSERT_TRUE(waitFor([&] { return askSheet() == nullptr; }));
    }

    // A sent question spends a composer text addressed to the mascot and
    // loads the chat AI's state again with the conversation.
    view.composer().model().setText(QStringLiteral("@Vovuvado meet when?"));
    TalkAiAskSheet* sheet = open(0, QStringLiteral("talk.ai.ask"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return sheet->model().state().has_value(); }));
    sheet->model().setText(QStringLiteral("Which day?"));
    ASSERT_TRUE(sheet->model().sendEnabled());
    // The count before the question is kept, since the conversation's own load had already read
    // the state.
    const int aiLoads = service.count("GET /api/v1/talk/threads/t1/ai");
    sheet->model().send();
    ASSERT_TRUE(waitFor([&] { return askSheet() == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/talk/threads/t1/ai") > aiLoads; }));
    EXPECT_EQ(service.count("POST /api/v1/talk/threads/t1/ai"), 1);
    EXPECT_EQ(view.composer().model().text(), QString());
    // An answer without a proposal leaves the composer area as it was.
    EXPECT_FALSE(view.model().aiProposal());
    EXPECT_EQ(view.proposal(), nullptr);
}

TEST_F(TalkThreadScreen, TheChatAiProposalShowsOverTheComposerUntilItsCardsSettle)
{
    answerAiState();
    service.answer("POST /api/v1/talk/threads/t1/ai", 200,
                   R"({"proposal":{"drafts":[{"title":"Book the hall","source":"chat"}]}})");
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 700);
    view.show();
    runTask(view.model().load());
    settle();
    ASSERT_FALSE(view.model().messages().isEmpty());
    for (const MenuAction& action : view.list().menuFor(view.model().messages().first())) {
        if (action.objectName == QLatin1String("talk.ai.ask"))
            action.perform();
    }
    TalkAiAskSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto sheets = view.findChildren<TalkAiAskSheet*>();
        sheet = sheets.isEmpty() ? nullptr : sheets.first();
        // The sheet can be there before the chat AI's state has reached it, and nothing can be
        // sent until then, so the wait asks for both.
        return sheet && sheet->model().state().has_value();
    }));
    sheet->model().setText(QStringLiteral("Plan it"));
    ASSERT_TRUE(sheet->model().sendEnabled());
    sheet->model().send();

    // The proposal sits above the composer with its caption and its cards.
    ASSERT_TRUE(waitFor([&] { return view.proposal() != nullptr; }));
    settle();
    TalkAiProposalCard* card = view.proposal();
    EXPECT_TRUE(card->isVisibleTo(&view));
    EXPECT_EQ(card->objectName(), QStringLiteral("talk.ai.proposal"));
    // Both positions are mapped into the view before they are compared, as each widget's own
    // coordinates start at its parent.
    EXPECT_LT(card->mapTo(&view, QPoint()).y(), view.composer().mapTo(&view, QPoint()).y());
    const auto* caption = card->findChild<QLabel*>(QStringLiteral("talk.ai.proposal.caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), L10n::Talk::Ai::onlyYou());
    ASSERT_EQ(card->cards().model().result().drafts.size(), 1);
    EXPECT_EQ(card->cards().model().result().drafts.first().title, QStringLiteral("Book the hall"));

    // A later proposal replaces the card.
    AssistantResult later = AssistantResult::fromJson(
        QJsonDocument::fromJson(R"({"drafts":[{"title":"Send invitations","source":"chat"}]})").object());
    view.model().setAiProposal(later);
    ASSERT_NE(view.proposal(), nullptr);
    // The earlier card is only compared by address and not looked into, because it may already be
    // on its way out.
    EXPECT_NE(view.proposal(), card);
    EXPECT_EQ(view.proposal()->cards().model().result().drafts.first().title, QStringLiteral("Send invitations"));

    // Settling the cards, with whatever outcome, takes the card away.
    runTask(view.proposal()->cards().model().settle(QStringLiteral("Dismissed")));
    // The card removes itself later through the event loop; after the flush neither the accessor
    // nor a search may find one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.proposal(), nullptr);
    EXPECT_FALSE(view.model().aiProposal());
    EXPECT_TRUE(view.findChildren<TalkAiProposalCard*>().isEmpty());
}

// A question sent from the ask sheet spends a composer text that asks the
// mascot, whether or not the chat AI is on for the composer; other text, and
// a message being edited, stay.
TEST_F(TalkThreadScreen, AQuestionFromTheAskSheetSpendsTheComposersQuestionToTheMascot)
{
    struct Case {
        const char* text;
        bool aiOff;
        bool editing;
        bool cleared;
    };
    // The text is cleared when it is addressed to the mascot, in small or capital letters, and no
    // message is being edited. Whether the chat AI is on in the composer makes no difference, as
    // the second case shows. The last case keeps its text because it belongs to the edit.
    const Case cases[] = {
        {"@vovuvado plan the evening", false, false, true},
        {"@Vovuvado plan the evening", true, false, true},
        {"plan the evening", true, false, false},
        {"@vovuvado plan the evening", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        answerAiState(!c.aiOff);
        service.answer("POST /api/v1/talk/threads/t1/ai", 200,
                       R"({"proposal":{"drafts":[{"title":"Book the hall","source":"chat"}]}})");
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.resize(480, 700);
        view.show();
        runTask(view.model().load());
        settle();
        ASSERT_FALSE(view.model().messages().isEmpty());
        const Components::Schemas::TalkMessage first = view.model().messages().first();
        for (const MenuAction& action : view.list().menuFor(first)) {
            if (action.objectName == QLatin1String("talk.ai.ask"))
                action.perform();
        }
        TalkAiAskSheet* sheet = nullptr;
        ASSERT_TRUE(waitFor([&] {
            const auto sheets = view.findChildren<TalkAiAskSheet*>();
            sheet = sheets.isEmpty() ? nullptr : sheets.first();
            return sheet && sheet->model().state().has_value();
        }));
        TalkComposerModel& composer = view.composer().model();
        if (c.editing) {
            composer.startEdit(first);
            ASSERT_TRUE(composer.editing());
        }
        // Confirms that the composer really has the state the case is about before the question
        // goes out, since the clearing is expected not to depend on it.
        ASSERT_EQ(composer.ai() && composer.ai()->enabled, !c.aiOff);
        composer.setText(QString::fromUtf8(c.text));
        sheet->model().setText(QStringLiteral("Plan it"));
        ASSERT_TRUE(sheet->model().sendEnabled());
        sheet->model().send();
        // The proposal's card appears only after the sheet has handed its answer back, so from
        // here on the composer's text is final.
        ASSERT_TRUE(waitFor([&] { return view.proposal() != nullptr; })) << "the sheet reported back";
        EXPECT_EQ(composer.text(), c.cleared ? QString() : QString::fromUtf8(c.text));
    }
}

// A proposal about the user's own status opens the status sheet with the
// portrait of the window's user.
TEST_F(TalkThreadScreen, AProposalAboutTheUsersStatusOpensItWithTheirPortrait)
{
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    session.startLocal();
    ASSERT_TRUE(session.user());
    AuthUser user = *session.user();
    // A default set of traits gives the user a portrait to draw; the status sheet is then expected
    // to contain it.
    user.avatar = AvatarTraits{};
    session.update(user);
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.setSession(&session);
    view.resize(480, 700);
    view.show();
    settle();
    // The proposal has no drafts but one person, marked as the user and to be opened. Its button
    // is the first in the card, hence the index 0 in its name.
    view.model().setAiProposal(AssistantResult::fromJson(QJsonDocument::fromJson(R"({"drafts":[],"people":[
        {"who":{"kind":"user","id":"acc1","name":"Me","me":true},"open":true}]})").object()));
    ASSERT_NE(view.proposal(), nullptr);
    auto* open = view.proposal()->findChild<QAbstractButton*>(QStringLiteral("assistant.open.0"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    settle();
    StatusSheet* status = nullptr;
    // The status sheet opens in a window of its own, so it is searched for among the top-level
    // widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = top->findChild<StatusSheet*>())
            status = found;
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->findChild<QWidget*>(QStringLiteral("presence.portrait")), nullptr);
    // The sheet is not part of the view, so it is closed here and does not stay open into the next
    // test.
    SheetHost::dismissSheet(status);
    settle();
}

TEST_F(TalkThreadScreen, VideoNotesOnScreenAreHostedOverTheirCirclesAndLeaveWithTheirRows)
{
    // Every fifth message of thirty is a video note.
    QJsonArray items;
    for (qint64 seq = 1; seq <= 30; ++seq) {
        QJsonObject row = messageJson(seq);
        // Messages 5, 10, 15, 20, 25 and 30 become video notes, six in all, spread so that the
        // viewport cannot show every one of them.
        if (seq % 5 == 0) {
            row.remove("text");
            row.insert("voice", QJsonObject{{"file", QJsonObject{{"id", QStringLiteral("v%1").arg(seq)},
                                                                 {"name", "note.mp4"}, {"mime", "video/mp4"},
                                                                 {"kind", "video"}, {"size", 10}}},
                                            {"seconds", 4}, {"video", true}});
        }
        items.append(row);
    }
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, json({{"items", items}, {"hasMore", false}}));
    TalkVoicePlayback playback([](const QString& file) { return std::make_unique<FakeMediaPlayer>(file); });
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    // The guard is declared after `desktop`, so it runs before that object is destroyed and the
    // motion settings never point to something gone.
    const auto unfollow = qScopeGuard([] {
        Motion::followDesktop(nullptr);
        Animations::setEnabled(false);
    });
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.model().media().setPlayback(playback);
    // Files are on their way for as long as the test looks; they come
    // (empty) as it ends, so that no fetch is left waiting.
    SharedOutcome<bool> files;
    view.model().media().setFetch([files](QString, QString, TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> {
        // The shared outcome is copied into the coroutine before it waits. A capture belongs to
        // the lambda object, which could be gone by the time the coroutine goes on, while a local
        // lives in the coroutine itself.
        const SharedOutcome<bool> waiting = files;
        co_await waiting;
        co_return QByteArray();
    });
    // Declared after the view, this runs before the view is destroyed, so the waiting fetches end
    // while their owner still exists.
    const auto arrive = qScopeGuard([files]() mutable { files.resolve(true); });
    view.resize(480, 600);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    const TalkVideoNoteHost& host = list.videoNotes();

    // Exactly the video notes whose rows are on screen have a note, a
    // square over the circle their bubble keeps, inside their row.
    const auto check = [&]() -> QStringList {
        QStringList hosted;
        const QRect area = list.viewport()->rect();
        for (int row = 0; row < list.rows().rowCount(); ++row) {
            const auto& entry = list.rows().entry(row);
            if (!entry.message || !entry.message->voice)
                continue;
            const QRect rect = list.visualRect(list.rows().index(row));
            TalkVideoNote* note = host.note(entry.message->id);
            // A note widget has to exist exactly for the rows that touch the viewport, so both a
            // missing one and one left on a hidden row are caught.
            EXPECT_EQ(note != nullptr, rect.intersects(area)) << entry.message->id.toStdString();
            if (!note)
                continue;
            hosted << entry.message->id;
            EXPECT_EQ(note->parentWidget(), list.viewport());
            EXPECT_TRUE(note->isVisible());
            EXPECT_TRUE(rect.contains(note->geometry()));
            EXPECT_EQ(note->size(), QSize(TalkBubbleLayout::voiceNoteSize, TalkBubbleLayout::voiceNoteSize));
            // The file id repeats the message's number, v10 for m10, which shows that a note
            // widget was not left with the file of another row.
            EXPECT_EQ(note->fileId(), QStringLiteral("v") + entry.message->id.mid(1));
        }
        // Comparing the totals finds widgets whose message is no longer in the list at all.
        EXPECT_EQ(host.count(), hosted.size());
        return hosted;
    };
    const QStringList atEnd = check();
    ASSERT_FALSE(atEnd.isEmpty());
    EXPECT_LT(atEnd.size(), 6);

    // The notes on screen follow the desktop's reduce-motion setting as it
    // turns, while the list stands still.
    Animations::setEnabled(true);
    for (const bool reduced : {false, true}) {
        // The setting is flipped while nothing scrolls, so the widgets have to take it up by
        // themselves and not when they are next created.
        desktop.setAnimationsOff(reduced);
        for (const QString& id : atEnd)
            EXPECT_EQ(host.note(id)->reducesMotion(), reduced) << id.toStdString();
    }
    Animations::setEnabled(false);

    // A click plays the note's message through the conversation's player.
    TalkVideoNote* last = host.note(atEnd.last());
    QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
    // The playback goes by the message's id, not the file's.
    EXPECT_EQ(playback.id(), atEnd.last());
    EXPECT_TRUE(last->active());
    playback.stop();

    // Read back to the start: the notes that scrolled away are gone.
    for (int i = 0; i < 10 && list.verticalScrollBar()->value() > 0; ++i) {
        // Setting the bar to its start is repeated while it still stands above zero after
        // settling, at most ten times, so a bar that does not come to rest cannot hang the test.
        list.verticalScrollBar()->setValue(0);
        settle();
    }
    const QStringList atStart = check();
    ASSERT_FALSE(atStart.isEmpty());
    for (const QString& id : atEnd)
        EXPECT_FALSE(atStart.contains(id)) << id.toStdString();
}


// A composer text addressed to the mascot goes to the chat AI, never to the
// chat; a failure that may not have reached an answer repeats the same
// request, and the answer's proposal shows over the composer.
TEST_F(TalkThreadScreen, AComposerQuestionToTheMascotAsksTheChatAi)
{
    answerAiState();
    QList<QJsonObject> asked;
    // The first question meets a busy service, the second gets a proposal. takeFirst() uses the
    // answers up in order, so the handler is good for exactly two questions.
    QList<ZazorClient::Response> answers{
        {409, R"({"error":{"code":"talk_busy","message":"busy"}})"},
        {200, R"({"proposal":{"drafts":[{"title":"Book the hall","source":"chat"}]}})"},
    };
    // Whether the composer showed a failure while each request ran.
    TalkComposerModel* asking = nullptr;
    QList<bool> failedWhileAsked;
    service.routes.insert("POST /api/v1/talk/threads/t1/ai", [&](const ZazorClient::Request& request) {
        asked.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        // Noted inside the handler, at the moment the request arrives. This is how the test learns
        // that the old failure had gone before the new answer was there.
        failedWhileAsked.append(asking && asking->aiFailed().has_value());
        return answers.takeFirst();
    });
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 700);
    view.show();
    runTask(view.model().load());
    settle();
    TalkComposerModel& composer = view.composer().model();
    asking = &composer;
    ASSERT_TRUE(waitFor([&] { return composer.addressesMascot() || view.model().ai().has_value(); }));

    composer.setText(QStringLiteral("@Vovuvado when do we meet?"));
    runTask(composer.send());
    ASSERT_EQ(asked.size(), 1);
    // The mascot's name is cut off the front and the rest is the question. The consent and the
    // billing token are taken from the chat AI's state that was loaded before.
    EXPECT_EQ(asked[0].value("prompt").toString(), QStringLiteral("when do we meet?"));
    EXPECT_EQ(asked[0].value("providerConsent").toString(), QStringLiteral("anthropic"));
    EXPECT_EQ(asked[0].value("billingToken").toString(), QStringLiteral("b1"));
    EXPECT_FALSE(asked[0].contains("callNotes"));
    EXPECT_EQ(composer.aiFailed(), TalkComposerModel::AiFailure::Retry);
    // After a failure that may be repeated the text stays in the composer, name included, so that
    // sending again is the retry.
    EXPECT_EQ(composer.text(), QStringLiteral("@Vovuvado when do we meet?"));

    runTask(composer.send());
    ASSERT_EQ(asked.size(), 2);
    // The second attempt carries the id of the first, so the two are one request sent twice and
    // not two questions.
    EXPECT_EQ(asked[1].value("requestId"), asked[0].value("requestId"));
    // The old failure line goes as the new request starts, not with its answer.
    EXPECT_EQ(failedWhileAsked, (QList<bool>{false, false}));
    EXPECT_FALSE(composer.aiFailed());
    EXPECT_EQ(composer.text(), QString());
    ASSERT_TRUE(view.model().aiProposal());
    // No message was posted to the chat itself in either attempt.
    EXPECT_EQ(stored, 0);
}

TEST_F(TalkThreadScreen, AQuestionToTheMascotReadsTheCountsAgainAndDropsTheKeptDraft)
{
    // The scripted state reads this number each time it is asked, and a question takes one off. A
    // count of 2 on screen can therefore only come from a new reading.
    int remaining = 3;
    service.routes.insert("GET /api/v1/talk/threads/t1/ai", [&](const ZazorClient::Request&) {
        return ZazorClient::Response{
            200, json({{"enabled", true}, {"ready", true}, {"scopedContext", true}, {"source", "platform"},
                       {"provider", "anthropic"}, {"billingToken", "b1"}, {"speech", false},
                       {"remainingUser", remaining}, {"remainingChat", 9},
                       {"keyConfigured", false}})};
    });
    service.routes.insert("POST /api/v1/talk/threads/t1/ai", [&](const ZazorClient::Request&) {
        --remaining;
        return ZazorClient::Response{200, "{}"};
    });
    // Removing goes through the store's own comparison: the sent text was kept.
    class CountingDrafts final : public TalkDraftStore {
    public:
        std::optional<Draft> kept;
        QList<Draft> removals;
        std::optional<Draft> load(const QString&) override { return kept; }
        void save(const QString&, const Draft& draft) override
        {
            kept = draft.text.isEmpty() && !draft.replyTo ? std::nullopt : std::optional<Draft>(draft);
        }
        void removeIfUnchanged(const QString& threadId, const Draft& sent) override
        {
            // Notes what was asked to be removed and then leaves the decision to the base class.
            // `kept` changes through save() alone, so the draft can only disappear if the base
            // class finds it unchanged and saves an empty one.
            removals.append(sent);
            TalkDraftStore::removeIfUnchanged(threadId, sent);
        }
    } drafts;
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.model().setDraftStore(&drafts);
    view.show();
    runTask(view.model().load());
    settle();
    ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
    EXPECT_EQ(view.model().ai()->remainingUser, 3);

    TalkComposerModel& composer = view.composer().model();
    composer.startReply(message(3));
    composer.setText(QStringLiteral("@Vovuvado what is left?"));
    // The text was stored as it was typed, together with the reply. There has to be something to
    // remove before the question is sent.
    ASSERT_TRUE(drafts.kept);
    runTask(composer.send());
    // The counts show today's use at once, not with a later load.
    ASSERT_TRUE(waitFor([&] { return view.model().ai() && view.model().ai()->remainingUser == 2; }));
    // The removal names the draft as it was sent, reply included. A store that held something
    // newer by then could tell the two apart.
    ASSERT_EQ(drafts.removals.size(), 1);
    EXPECT_EQ(drafts.removals[0].text, QStringLiteral("@Vovuvado what is left?"));
    ASSERT_TRUE(drafts.removals[0].replyTo);
    EXPECT_EQ(drafts.removals[0].replyTo->id, QStringLiteral("m3"));
    EXPECT_FALSE(drafts.kept);
    EXPECT_EQ(composer.text(), QString());
}

TEST_F(TalkThreadScreen, TheChatAiBarEndsWithTheUsersOwnModelsWhoseChangeReadsTheStateAgain)
{
    int remaining = 3;
    service.routes.insert("GET /api/v1/talk/threads/t1/ai", [&](const ZazorClient::Request&) {
        return ZazorClient::Response{
            200, json({{"enabled", true}, {"ready", true}, {"source", "personal"}, {"speech", false},
                       {"remainingUser", remaining},
                       {"remainingChat", 9}, {"keyConfigured", false},
                       {"personalSettings", QJsonObject{{"text", QJsonValue::Null}, {"voice", QJsonValue::Null}}},
                       {"modelChoices", QJsonArray{QJsonObject{{"provider", "openai"}, {"model", "gpt"},
                                                               {"speech", false}}}}})};
    });
    service.answer("PUT /api/v1/talk/ai/personal", 200, R"({"text":{"provider":"openai","model":"gpt"},"voice":null})");
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 700);
    view.show();
    runTask(view.model().load());
    settle();
    ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
    // The bar of the chat AI shows once the text is addressed to the mascot.
    view.composer().model().setText(QStringLiteral("@Vovuvado hi"));
    settle();
    TalkAiBar& bar = view.composer().aiBar();
    ASSERT_TRUE(bar.isVisible());
    auto* control = bar.findChild<TalkPersonalAiControl*>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());

    control->findChild<QPushButton*>(QStringLiteral("talk.ai.personalSettings"))->click();
    ASSERT_TRUE(control->isOpen());
    // The sheet is held by the control's dialog and not by the view, so the search starts there.
    auto* sheet = control->sheet().dialog()->findChild<TalkPersonalAiSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Changed on the service's side just before the save, so seeing 7 proves that the state was
    // read again after the save and not taken over from its answer.
    remaining = 7;
    sheet->model().setText(QStringLiteral("openai / gpt"));
    sheet->model().save();
    ASSERT_TRUE(waitFor([&] { return view.model().ai() && view.model().ai()->remainingUser == 7; }));
    EXPECT_EQ(service.count("PUT /api/v1/talk/ai/personal"), 1);
}

TEST_F(TalkThreadScreen, ANoteBeingRecordedIsDroppedWhenWritingGoesTheProgramLeavesTheScreenOrTheScreenIsLeft)
{
    InMemorySessionLock lock;
    // The scene phase is shared by the whole process. It gets a lock that the test can turn, and
    // the system's own lock back at the end.
    ScenePhase::shared().setSessionLock(&lock);
    enum class Trigger { rightsGone, background, locked, left };
    for (const Trigger trigger : {Trigger::rightsGone, Trigger::background, Trigger::locked, Trigger::left}) {
        SCOPED_TRACE(int(trigger));
        // Each round starts with the right to write, which the first trigger takes away.
        answerThread();
        TalkThreadView view(*data, QStringLiteral("t1"));
        InMemoryMediaCapture& media = fakeMedia(view);
        view.show();
        runTask(view.model().load());
        settle();
        int sent = 0;
        // Dropping a recording must not end in sending it, so each request to send is counted.
        QObject::connect(&view.composer(), &TalkComposerView::sendVoiceRequested, [&] { ++sent; });
        TalkRecordingController& recording = view.composer().model().recording();
        // A locked recording goes on without a held button, so it is stopped by the trigger alone
        // and not by a release.
        recording.startLockedRecording(false);
        settle();
        ASSERT_TRUE(recording.recording());
        // The recording's file is noted while it exists; its disappearance is half of what the
        // test looks for.
        const QString file = media.voiceFiles.last();
        ASSERT_TRUE(QFile::exists(file));

        switch (trigger) {
        case Trigger::rightsGone:
            answerThread({{"canWrite", false}});
            runTask(view.model().load());
            break;
        case Trigger::background:
            view.showMinimized();
            // The scene phase is evaluated by hand after the window is minimised, so the test does
            // not depend on when the desktop reports the change.
            ScenePhase::shared().evaluate();
            break;
        case Trigger::locked: lock.setLocked(true); break;
        case Trigger::left: view.hide(); break;
        }
        // At once, with the screen still there; nothing is sent.
        EXPECT_FALSE(recording.recording());
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(sent, 0);
        // Unlocked for the next round, as a session still locked would keep it from recording. In
        // the other rounds this changes nothing.
        lock.setLocked(false);
    }
    ScenePhase::shared().setSessionLock(&SessionLock::system());
}

// Whether a camera exists is asked each time the attachment menu opens,
// not once when the chat opened; a full tray still opens the menu.
TEST_F(TalkThreadScreen, TheAttachmentMenuAsksForACameraEachTimeItOpens)
{
    answerThread();
    TalkThreadView view(*data, QStringLiteral("t1"));
    InMemoryMediaCapture& media = fakeMedia(view);
    view.show();
    runTask(view.model().load());
    settle();
    auto* attach = view.findChild<QToolButton*>(QStringLiteral("talk.attach"));
    ASSERT_TRUE(attach && attach->menu());
    // The capture starts out without a camera, so the entry is missing at first.
    EXPECT_FALSE(ActionMenu::find(attach, QStringLiteral("talk.camera")));

    media.cameras = 1;
    // The menu builds its entries as it is about to open. Emitting that signal does the building
    // without showing a popup, which would take over the input.
    Q_EMIT attach->menu()->aboutToShow();
    EXPECT_TRUE(ActionMenu::find(attach, QStringLiteral("talk.camera")));
    media.cameras = 0;
    Q_EMIT attach->menu()->aboutToShow();
    EXPECT_FALSE(ActionMenu::find(attach, QStringLiteral("talk.camera")));
    EXPECT_TRUE(attach->isEnabled());
}

// Another program's window taking the focus is not the background: the
// locked note goes on recording and its file stays.
TEST_F(TalkThreadScreen, ANoteBeingRecordedGoesOnWhenAnotherProgramTakesTheFocus)
{
    answerThread();
    TalkThreadView view(*data, QStringLiteral("t1"));
    InMemoryMediaCapture& media = fakeMedia(view);
    view.show();
    runTask(view.model().load());
    settle();
    TalkRecordingController& recording = view.composer().model().recording();
    recording.startLockedRecording(false);
    settle();
    ASSERT_TRUE(recording.recording());

    // Sends the signal the application gives when another window becomes active, without there
    // being one.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    ScenePhase::shared().evaluate();
    EXPECT_NE(ScenePhase::shared().phase(), ScenePhase::Phase::background);
    EXPECT_TRUE(recording.recording());
    EXPECT_TRUE(QFile::exists(media.voiceFiles.last()));
    // The application object is shared, so the opposite signal is sent before the test ends.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(TalkThreadScreen, OnlyTheSavedChatLinksToTheAssistantsChatsAlongItsBottom)
{
    service.answer("GET /api/v1/ai/chats", 200,
                   R"({"items":[{"id":"c1","title":"Trip plan","origin":"chat","lastAt":"2025-03-01T10:00:00Z",
                       "createdAt":"2025-02-01T10:00:00Z"}],"hasMore":false})");
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        // The same conversation is served once as the saved chat and once as an ordinary one. The
        // row of chips exists both times and is merely hidden in the second.
        answerThread({{"saved", saved}});
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.resize(480, 700);
        view.show();
        runTask(view.model().load());
        settle();
        auto* chips = view.findChild<TalkSavedChips*>();
        ASSERT_NE(chips, nullptr);
        EXPECT_EQ(chips->isVisible(), saved);
        if (!saved)
            continue;
        ASSERT_TRUE(waitFor([&] { return chips->chats().size() == 1; }));
        // Under the composer, the last thing on the screen.
        EXPECT_GT(chips->mapTo(&view, QPoint()).y(), view.composer().mapTo(&view, QPoint()).y());
        EXPECT_NE(chips->findChild<QWidget*>(QStringLiteral("talk.saved.chip.c1")), nullptr);
    }
}

// More saved chats than the strip is wide: a mouse's wheel reaches them,
// though the strip shows no scroll bar.
TEST_F(TalkThreadScreen, TheSavedChipsPastTheStripsWidthTurnWithAMouseWheel)
{
    QStringList items;
    // QString::arg replaces each %1 in the text, so the id and the title of a chat get the same
    // number.
    for (int i = 0; i < 12; ++i)
        items << QStringLiteral(R"({"id":"c%1","title":"Plan number %1","origin":"chat",
            "lastAt":"2025-03-01T10:00:00Z","createdAt":"2025-02-01T10:00:00Z"})").arg(i);
    service.answer("GET /api/v1/ai/chats", 200, ("{\"items\":[" + items.join(',') + "],\"hasMore\":false}").toUtf8());
    TalkSavedChips chips(data->client(), data->router());
    chips.resize(360, chips.height());
    chips.show();
    ASSERT_TRUE(waitFor([&] { return chips.chats().size() == 12; }));
    settle();
    auto* strip = chips.findChild<HorizontalStrip*>();
    ASSERT_TRUE(strip);
    QScrollBar* bar = strip->horizontalScrollBar();
    // Filled while on screen, the strip is still as high as its chips.
    EXPECT_EQ(strip->height(), chips.height());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(strip->verticalScrollBar()->isVisible());
    // There has to be something to scroll to, otherwise a bar that does not move would say nothing
    // about the wheel.
    ASSERT_GT(bar->maximum(), 0);
    // One notch of an ordinary wheel towards the user, with a purely vertical turn. The strip has
    // to turn it into a horizontal movement.
    QWheelEvent turn(QPointF(10, 10), strip->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &turn);
    EXPECT_GT(bar->value(), 0);
}

TEST_F(TalkThreadScreen, AFailedQuestionToTheMascotIsExplainedOrPostedAsAMessage)
{
    using Failure = TalkComposerModel::AiFailure;
    const struct {
        int status;
        const char* code;
        std::optional<Failure> failure;
        bool posted;
    } cases[] = {
        {403, "forbidden", std::nullopt, true},
        {429, "rate_limited", std::nullopt, true},
        {500, "talk_ai_failed", Failure::New, false},
        {409, "conflict", Failure::New, false},
        {403, "talk_ai_history_hidden", Failure::Hidden, false},
        {502, "bad_gateway", Failure::Retry, false},
    };
    answerAiState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The handler refers to the current case, so it is replaced in each round before the next
        // question.
        service.routes.insert("POST /api/v1/talk/threads/t1/ai", [&c](const ZazorClient::Request&) {
            return ZazorClient::Response{
                c.status, QStringLiteral(R"({"error":{"code":"%1","message":"no"}})").arg(QLatin1String(c.code)).toUtf8()};
        });
        // `stored` goes on counting through all cases, so each one compares with its own starting
        // value.
        const int before = stored;
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.show();
        runTask(view.model().load());
        settle();
        TalkComposerModel& composer = view.composer().model();
        ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
        composer.setText(QStringLiteral("@Vovuvado summary please"));
        runTask(composer.send());
        EXPECT_EQ(composer.aiFailed(), c.failure);
        if (c.posted) {
            EXPECT_TRUE(waitFor([&] { return stored == before + 1; }));
            continue;
        }
        EXPECT_EQ(composer.text(), QStringLiteral("@Vovuvado summary please"));
        // The mascot's name alone asks nothing: it goes to the chat and the
        // failure line stays, since no new request started.
        composer.setText(QStringLiteral("@Vovuvado"));
        runTask(composer.send());
        EXPECT_TRUE(waitFor([&] { return stored == before + 1; }));
        // The failure belongs to the question before; a message that asked nothing leaves it as it
        // was.
        EXPECT_EQ(composer.aiFailed(), c.failure);
    }
}

// Two lines, typed or wrapped, show whole: the field is as tall as two
// lines of its font and the second one ends inside the visible part.
TEST(TalkMessageInputHeight, TwoLinesShowWhole)
{
    // The first text has a line break of its own, the second is wrapped by a width of 200. Both
    // need two lines, one known from the text and the other only from the layout.
    const struct {
        const char* text;
        int width;
    } cases[] = {{"first line\nsecond line", 320}, {"a message long enough to wrap onto a second line", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TalkMessageInput input;
        // The size hint is taken while the field is empty, so it starts out one line tall, as it
        // does in the composer.
        input.resize(c.width, input.sizeHint().height());
        input.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&input, eventWaitMs));
        // The text arrives while the field is one line tall, the cursor at its end.
        input.setPlainText(QString::fromLatin1(c.text));
        input.moveCursor(QTextCursor::End);
        // The hint is asked for again now that the text is in, and the field gets the height it
        // wants, as a layout would give it.
        input.resize(c.width, input.sizeHint().height());
        EXPECT_GE(input.viewport()->height(), 2 * input.fontMetrics().lineSpacing());
        // The field scrolls by whole lines: a line scrolled away stays hidden.
        EXPECT_EQ(input.verticalScrollBar()->value(), 0);
        EXPECT_LE(input.cursorRect().bottom(), input.viewport()->height());
    }
}

// Under four people reacting, a chip shows their faces instead of a count;
// chips that do not fit the row go on to another line.
TEST_F(TalkThreadScreen, ReactionsShowFacesUnderFourPeopleAndWrapOnANarrowRow)
{
    // The members are u2 to u5, with their ids in capitals as names. Neither u9 nor the account
    // itself is among them, so those two have no known face.
    QJsonArray members;
    for (const char* id : {"u2", "u3", "u4", "u5"})
        members.append(QJsonObject{{"id", id}, {"name", QString::fromLatin1(id).toUpper()}});
    answerThread({{"members", members}});
    const auto reactions = [](const QList<std::pair<const char*, const char*>>& list) {
        QJsonArray out;
        for (const auto& [user, emoji] : list)
            out.append(QJsonObject{{"userId", user}, {"emoji", QString::fromUtf8(emoji)}});
        return out;
    };
    QJsonObject few = messageJson(1);
    // Three people reacted, so faces are shown. The heart comes first in the answer, yet the thumb
    // stands first in the chips, because they follow the fixed order of reactions.
    few.insert("reactions", reactions({{"u9", "❤️"}, {"u2", "👍"}, {"acc1", "👍"}}));
    QJsonObject many = messageJson(2);
    // Five people with eight different reactions. Four or more people turn the chips to counts,
    // and eight chips are enough to overflow a narrow row.
    many.insert("reactions", reactions({{"u2", "👍"}, {"u3", "❤️"}, {"u4", "😂"}, {"u5", "🔥"}, {"u2", "🎉"},
                                        {"u3", "😮"}, {"u4", "😢"}, {"acc1", "👎"}}));
    service.answer("GET /api/v1/talk/threads/t1/messages", 200,
                   json({{"items", QJsonArray{few, many}}, {"hasMore", false}}));
    TalkThreadView view(*data, QStringLiteral("t1"));
    runTask(view.model().load());
    settle();
    const TalkMessageListModel& rows = view.list().rows();

    const auto& faces = rows.entry(rows.rowOf(QStringLiteral("m1"))).chips;
    ASSERT_EQ(faces.size(), 2);
    EXPECT_EQ(faces[0].emoji, QStringLiteral("👍"));
    EXPECT_TRUE(faces[0].compact);
    EXPECT_TRUE(faces[0].mine);
    // In reaction order; a person the thread does not list has no face.
    ASSERT_EQ(faces[0].reactors.size(), 2);
    EXPECT_EQ(faces[0].reactors[0]->name, QStringLiteral("U2"));
    EXPECT_FALSE(faces[0].reactors[1].has_value());
    EXPECT_EQ(faces[1].emoji, QStringLiteral("❤️"));
    EXPECT_FALSE(faces[1].mine);

    const TalkMessageListModel::Entry& counted = rows.entry(rows.rowOf(QStringLiteral("m2")));
    ASSERT_EQ(counted.chips.size(), 8);
    for (const auto& chip : counted.chips)
        EXPECT_FALSE(chip.compact);
    // Two places for faces make a wider chip than one, although one of the two people has no face.
    EXPECT_GT(TalkMessageRowLayout::chipWidth(faces[0]), TalkMessageRowLayout::chipWidth(faces[1]));

    const auto chipLines = [&](int width) {
        QSet<int> tops;
        const TalkMessageRowLayout layout(counted, width);
        for (const auto& piece : layout.pieces()) {
            if (piece.part == TalkMessageRowLayout::Part::chip) {
                // Chips on one line share their top edge, so the number of different tops is the
                // number of lines. Each chip must also end within the given width.
                tops.insert(piece.rect.top());
                EXPECT_LE(piece.rect.right(), width);
            }
        }
        return tops.size();
    };
    EXPECT_EQ(chipLines(1200), 1);
    EXPECT_GE(chipLines(260), 2);
    const TalkMessageRowLayout narrow(counted, 260);
    const TalkMessageRowLayout wide(counted, 1200);
    // The extra line of chips has to make the row taller, or it would be drawn into the next
    // message.
    EXPECT_GT(narrow.height(), wide.height());
}

// The banner names the pin over its line and counts pins from two on; a
// click jumps to the shown pin and moves on to the next, wrapping round.
TEST_F(TalkThreadScreen, ThePinBannerCountsItsPinsAndAClickWalksThem)
{
    answerThread({{"pinnedMessages", QJsonArray{QJsonObject{{"id", "m10"}, {"seq", 10}, {"text", "first"}},
                                                QJsonObject{{"id", "m20"}, {"seq", 20}},
                                                QJsonObject{{"id", "m30"}, {"seq", 30}, {"text", "third"}}}}});
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    runTask(view.model().load());
    settle();
    auto* banner = view.findChild<TalkPinBanner*>(QStringLiteral("talk.pinBanner"));
    ASSERT_TRUE(banner);
    // Which pin is shown first depends on the reading position, so the start is read from the
    // model and the walk is counted from there.
    const int first = view.model().shownPin();
    ASSERT_GE(first, 0);
    // The second pin has no text, so the general caption stands in its line.
    const QStringList lines{QStringLiteral("first"), L10n::Talk::pinned(), QStringLiteral("third")};
    const QStringList ids{QStringLiteral("m10"), QStringLiteral("m20"), QStringLiteral("m30")};
    EXPECT_EQ(banner->counter(), QStringLiteral("%1/3").arg(first + 1));
    for (int step = 0; step < 3; ++step) {
        // Counts on from the first pin and wraps at three: from 2 the steps show 2, 0 and 1.
        const int shown = (first + step) % 3;
        SCOPED_TRACE(shown);
        EXPECT_EQ(banner->line(), lines[shown]);
        banner->click();
        ASSERT_TRUE(view.model().replyJump());
        // The click goes to the pin that was on display, and only then does the banner move on to
        // the next.
        EXPECT_EQ(view.model().replyJump()->messageId, ids[shown]);
        settle();
        EXPECT_EQ(view.model().shownPin(), (shown + 1) % 3);
        EXPECT_EQ(banner->counter(), QStringLiteral("%1/3").arg((shown + 1) % 3 + 1));
    }

    // A single pin has no counter, and shows the caption on both lines.
    answerThread({{"pinnedMessages", QJsonArray{QJsonObject{{"id", "m20"}, {"seq", 20}}}}});
    runTask(view.model().load());
    settle();
    EXPECT_TRUE(banner->counter().isEmpty());
    EXPECT_EQ(banner->line(), L10n::Talk::pinned());
}

// A chat opens at its first unread message: a window of history from there
// is read when that message is older than the newest page, the divider
// marks it, later pages come below on request, the jump button counts what
// is unread below the window, and jumping returns to the newest messages,
// which the list then follows.
TEST_F(TalkThreadScreen, OpensAtTheFirstUnreadAndWalksDownToTheLatest)
{
    // Messages 20 to 100 are unread, which is 81. The first of them is older than the newest page,
    // 51 to 100, so the model has to read a second page to open there.
    answerThread({{"firstUnreadSeq", 20}, {"unread", 81}, {"lastSeq", 100}});
    QStringList asked;
    service.routes.insert("GET /api/v1/talk/threads/t1/messages", [&](const ZazorClient::Request& request) {
        const QUrlQuery query(request.url);
        if (!query.hasQueryItem("after")) {
            asked.append(QStringLiteral("latest"));
            return ZazorClient::Response{200, pageJson(51, 100, true)};
        }
        const qint64 after = query.queryItemValue("after").toLongLong();
        asked.append(QStringLiteral("after %1").arg(after));
        // "after 19" ends at 69, with more to come; "after 69" would end at 119 and is held to
        // 100, the last message, where nothing follows.
        const qint64 last = std::min<qint64>(100, after + 50);
        return ZazorClient::Response{200, pageJson(after + 1, last, last < 100)};
    });
    auto model = opened();
    QStringList scrolled;
    QObject::connect(model.get(), &TalkThreadModel::scrollRequested,
                     [&](const QString& id, TalkThreadModel::Anchor) { scrolled.append(id); });
    settle();
    // The newest page is read first all the same, and the window then begins right at the first
    // unread message by asking for what comes after 19.
    EXPECT_EQ(asked, (QStringList{"latest", "after 19"}));
    ASSERT_TRUE(model->historyWindow());
    EXPECT_EQ(model->historyWindow()->first().seq, 20);
    EXPECT_EQ(model->historyWindow()->last().seq, 69);
    EXPECT_TRUE(model->hasNewer());
    EXPECT_EQ(model->unreadMarker(), 20);
    EXPECT_FALSE(model->followsLatest());
    EXPECT_EQ(model->displayed().first().seq, 20);

    // With the window's first rows in view, everything unread after them
    // that the window does not hold counts for the jump button.
    model->visibleRowsChanged({QStringLiteral("m20"), QStringLiteral("m21")});
    // All 81 unread messages count except the two in view, which makes 79. The window's other rows
    // are below the reader and count as well.
    EXPECT_EQ(model->unreadBelow(), 81 - 2);

    // The button to newer messages leads with its arrow and is off while
    // its page is on the way.
    TalkMessageListModel rows(*model);
    // The entry is looked up anew on each call, as rows move and their entries change when a page
    // arrives.
    const auto newer = [&rows]() -> const TalkMessageListModel::Entry& {
        return rows.entry(rows.rowOf(QStringLiteral("talk.loadNewer")));
    };
    ASSERT_GE(rows.rowOf(QStringLiteral("talk.loadNewer")), 0);
    EXPECT_FALSE(newer().busy);
    const TalkMessageRowLayout button(newer(), 400);
    ASSERT_EQ(button.pieces().size(), 2);
    EXPECT_EQ(button.pieces()[0].part, TalkMessageRowLayout::Part::symbol);
    EXPECT_EQ(button.pieces()[0].text, QStringLiteral("arrow.down"));
    EXPECT_LT(button.pieces()[0].rect.right(), button.pieces()[1].rect.left());
    // Holding the answer back makes the moment visible in which the page has been asked for and
    // not yet come.
    service.gate = SharedOutcome<bool>();
    model->requestNewer();
    settle();
    EXPECT_TRUE(newer().busy);
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(asked.last(), QStringLiteral("after 69"));
    // The newer page is joined to the window, which now reaches the last message, so there is
    // nothing newer to load.
    EXPECT_EQ(model->historyWindow()->last().seq, 100);
    EXPECT_FALSE(model->hasNewer());

    model->jumpToLatest();
    settle();
    // Back at the newest messages the separate window is dropped, and the list shows the latest
    // page and follows it.
    EXPECT_FALSE(model->historyWindow());
    EXPECT_TRUE(model->followsLatest());
    // The target is the fixed entry at the list's end, not the id of the last message.
    EXPECT_EQ(scrolled.last(), TalkThreadModel::endEntry);
    EXPECT_EQ(model->displayed().last().seq, 100);

    // Scrolled away from the bottom the list stops following; back at the
    // bottom it follows again.
    model->userScrolled(false);
    EXPECT_FALSE(model->followsLatest());
    model->userScrolled(true);
    EXPECT_TRUE(model->followsLatest());
}

// The opening scroll is asked for again 60 and 260 milliseconds after the
// first: a message above the first unread one that grew meanwhile (as a
// picture coming in does) leaves the divider at the top all the same. The
// user's own wheel or bar ends the attempts; the opening position still
// counts as set once their time is over.
TEST_F(TalkThreadScreen, TheOpeningScrollIsTriedAgainUntilTheUserScrolls)
{
    answerThread({{"firstUnreadSeq", 30}, {"unread", 21}, {"lastSeq", 50}});
    const struct {
        const char* name;
        std::function<void(TalkMessageListView&)> userScroll;
    } cases[] = {
        {"left alone", {}},
        {"a wheel over the list",
         [](TalkMessageListView& list) {
             QWheelEvent turn(QPointF(10, 10), list.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(list.viewport(), &turn);
         }},
        {"the bar's arrow",
         [](TalkMessageListView& list) { list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
    };
    for (const auto& scroll : cases) {
        SCOPED_TRACE(scroll.name);
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.resize(480, 600);
        view.show();
        TalkThreadModel& model = view.model();
        // The scroll requests are recorded from before the load, because the first one is made
        // during it.
        QStringList scrolled;
        QObject::connect(&model, &TalkThreadModel::scrollRequested,
                         [&](const QString& id, TalkThreadModel::Anchor) { scrolled.append(id); });
        runTask(model.load());
        settle();
        TalkMessageListView& list = view.list();
        const auto dividerTop = [&] {
            return list.visualRect(list.rows().index(list.rows().rowOf(TalkThreadModel::unreadEntry))).top();
        };
        ASSERT_EQ(scrolled, QStringList{TalkThreadModel::unreadEntry});
        EXPECT_FALSE(model.initialPositioned());
        // The divider's place after the first scroll is the measure: the repeated scrolls have to
        // bring it back to this line.
        const int placed = dividerTop();
        ASSERT_GT(list.verticalScrollBar()->value(), 0);

        QList<TalkMessage> grown = model.messages();
        // Index 27 is message 28, which stands above the first unread one, 30. Twenty lines of
        // text in it push the divider down.
        grown[27].text = QStringLiteral("a long line\n").repeated(20);
        model.setMessages(grown);
        settle();
        list.doItemsLayout();
        ASSERT_GT(dividerTop(), placed);
        if (scroll.userScroll)
            scroll.userScroll(list);
        // The position after the user's own scroll, which later attempts must not change.
        const int moved = list.verticalScrollBar()->value();

        const bool stopped = bool(scroll.userScroll);
        clock.advance(59ms);
        settle();
        EXPECT_EQ(scrolled.size(), 1);
        clock.advance(1ms);
        settle();
        EXPECT_EQ(scrolled.size(), stopped ? 1 : 2);
        // Once the user has scrolled, the opening position counts as set at the 60 ms step. Left
        // alone, it has to wait until the last attempt at 260 ms.
        EXPECT_EQ(model.initialPositioned(), stopped);
        clock.advance(200ms);
        settle();
        EXPECT_TRUE(model.initialPositioned());
        if (stopped) {
            EXPECT_EQ(scrolled.size(), 1);
            EXPECT_EQ(list.verticalScrollBar()->value(), moved);
        } else {
            EXPECT_EQ(scrolled.size(), 3);
            // Two more scrolls, at 60 and 260 ms, have put the divider back where it was before
            // the message grew.
            EXPECT_EQ(dividerTop(), placed);
        }
    }
}

// A waiting attachment opens its full preview from its tile; its cross
// takes it out and deletes its copy; leaving the chat drops the rest. The
// notice closes from anywhere on it, its cross included.
TEST_F(TalkThreadScreen, AWaitingAttachmentOpensItsPreviewAndGoesWithItsCrossOrTheScreen)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    const QString source = folder.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("hello from the draft");
    }
    TalkComposerModel& composer = view.composer().model();
    composer.intake().importFile(source);
    ASSERT_TRUE(waitFor([&] { return composer.attachments().size() == 1; }));
    // The attachment works on a copy of the chosen file, and it is the copy that must be deleted
    // later. The source stays, and is imported again further down.
    const QString copy = composer.attachments().first()->path().value_or(QString());
    ASSERT_TRUE(QFile::exists(copy));
    settle();
    auto* tile = view.findChild<QAbstractButton*>(QStringLiteral("talk.attachment"));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isVisible());
    tile->click();
    ASSERT_TRUE(waitFor([&] {
        // The preview reads the file on its own, so the wait asks for its text and not just for
        // the sheet.
        const auto previews = view.findChildren<TalkAttachmentPreview*>();
        return !previews.isEmpty() && previews.first()->source().has_value();
    }));
    TalkAttachmentPreview* preview = view.findChildren<TalkAttachmentPreview*>().first();
    EXPECT_EQ(*preview->source(), QStringLiteral("hello from the draft"));
    EXPECT_FALSE(preview->failed());
    SheetHost::dismissSheet(preview);
    settle();
    // Looking at an attachment does not take it out of the composer.
    EXPECT_EQ(composer.attachments().size(), 1);

    tile->findChild<QToolButton*>(QStringLiteral("talk.attachment.remove"))->click();
    settle();
    EXPECT_TRUE(composer.attachments().isEmpty());
    EXPECT_FALSE(QFile::exists(copy));

    composer.intake().importFile(source);
    ASSERT_TRUE(waitFor([&] { return composer.attachments().size() == 1; }));
    const QString second = composer.attachments().first()->path().value_or(QString());
    // Leaving is told by the signal alone here. The attachment and its copy have to be gone as
    // soon as it returns.
    Q_EMIT view.disappeared();
    EXPECT_TRUE(composer.attachments().isEmpty());
    EXPECT_FALSE(QFile::exists(second));

    composer.setNotice(QStringLiteral("Too big"));
    settle();
    auto* notice = view.findChild<QAbstractButton*>(QStringLiteral("talk.notice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->findChild<QLabel*>(QStringLiteral("talk.notice.close")));
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("talk.notice.text"))->text(), QStringLiteral("Too big"));
    // The click goes to the notice itself. Its cross is only a label inside it, so a click there
    // reaches the same button.
    notice->click();
    EXPECT_FALSE(composer.notice());
}

// "To text" on a note that has its transcript folds it away and back; a
// drag along a playing note's waveform seeks as it moves; an audio file
// plays in its bubble under its own identity and shows its progress there.
TEST_F(TalkThreadScreen, ATranscriptFoldsTheWaveSeeksWhileDraggedAndAudioFilesPlayInPlace)
{
    QJsonObject voice = messageJson(1);
    voice.remove("text");
    // With a waveform the note can be sought by dragging, and with a transcript of its own "To
    // text" folds the words instead of asking for them.
    voice.insert("voice", QJsonObject{{"file", QJsonObject{{"id", "v1"}, {"name", "voice.m4a"}, {"mime", "audio/mp4"},
                                                           {"kind", "audio"}, {"size", 10}}},
                                      {"seconds", 30}, {"waveform", QJsonArray{1, 5, 9, 5, 1, 5, 9, 5}},
                                      {"transcript", "see you at nine"}});
    QJsonObject audio = messageJson(2);
    audio.remove("text");
    audio.insert("files", QJsonArray{QJsonObject{{"id", "f2"}, {"name", "song.mp3"}, {"mime", "audio/mpeg"},
                                                 {"kind", "audio"}, {"size", 2048}}});
    service.answer("GET /api/v1/talk/threads/t1/messages", 200,
                   json({{"items", QJsonArray{voice, audio}}, {"hasMore", false}}));
    TalkVoicePlayback playback([](const QString& file) { return std::make_unique<FakeMediaPlayer>(file); });
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.model().media().setPlayback(playback);
    view.model().media().setFetch([](QString, QString, TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("abc"); });
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    // Returns a copy of the entry as it is now, so a check after a click does not read an older
    // state.
    const auto entry = [&](const char* id) { return list.rows().entry(list.rows().rowOf(QString::fromLatin1(id))); };

    const QPoint fold = pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::transcriptButton);
    ASSERT_FALSE(fold.isNull());
    ASSERT_FALSE(pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::transcript).isNull());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, fold);
    settle();
    EXPECT_TRUE(entry("m1").transcriptHidden);
    EXPECT_TRUE(pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::transcript).isNull());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::transcriptButton));
    settle();
    EXPECT_FALSE(entry("m1").transcriptHidden);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      pieceCentre(list, QStringLiteral("m1"), TalkBubbleLayout::Kind::voicePlay));
    ASSERT_TRUE(waitFor([&] { return playback.id() == QStringLiteral("m1") && playback.player(); }));
    // The factory above makes nothing but FakeMediaPlayer, which is what makes the static cast
    // valid.
    auto* player = static_cast<FakeMediaPlayer*>(playback.player());
    // Seeking works in shares of the length, so the player needs one before a drag can move its
    // position.
    player->length = 30;
    const int row = list.rows().rowOf(QStringLiteral("m1"));
    const QRect rowRect = list.visualRect(list.rows().index(row));
    const TalkMessageRowLayout layout(list.rows().entry(row), rowRect.width());
    QRect wave;
    // The wave's rectangle is relative to the bubble, the bubble's to its row and the row's to the
    // viewport, so the offsets are added up before the pointer events are sent.
    for (const auto& piece : layout.pieces()) {
        if (piece.part == TalkMessageRowLayout::Part::bubble)
            wave = layout.bubble()->rectOf(TalkBubbleLayout::Kind::voiceWave).translated(rowRect.topLeft() +
                                                                                         piece.rect.topLeft());
    }
    ASSERT_FALSE(wave.isNull());
    const QPoint start(wave.left() + wave.width() / 4, wave.center().y());
    pointer(list.viewport(), QEvent::MouseButtonPress, start);
    const double first = player->position();
    pointer(list.viewport(), QEvent::MouseMove, QPoint(wave.left() + wave.width() * 3 / 4, wave.center().y()));
    // The position has to change during the move, before the button is let go.
    EXPECT_GT(player->position(), first);
    pointer(list.viewport(), QEvent::MouseButtonRelease, QPoint(wave.left() + wave.width() * 3 / 4, wave.center().y()));
    // A sideways drag elsewhere in the row would pull it aside for a reply. On the waveform it
    // must not.
    EXPECT_FALSE(list.swipeId());

    QPoint song = pieceCentre(list, QStringLiteral("m2"), TalkBubbleLayout::Kind::audioFile);
    ASSERT_FALSE(song.isNull());
    const int songRow = list.rows().rowOf(QStringLiteral("m2"));
    const QRect songRect = list.visualRect(list.rows().index(songRow));
    const TalkMessageRowLayout songLayout(list.rows().entry(songRow), songRect.width());
    for (const auto& piece : songLayout.pieces()) {
        if (piece.part == TalkMessageRowLayout::Part::bubble) {
            const QRect file = songLayout.bubble()->rectOf(TalkBubbleLayout::Kind::audioFile)
                                   .translated(songRect.topLeft() + piece.rect.topLeft());
            // The click is put sixteen points from the left edge of the audio file's piece, near
            // its start, instead of in its middle.
            song = QPoint(file.left() + 16, file.center().y());
        }
    }
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, song);
    // An audio file is played under "file-" and its own id, so it cannot be confused with a voice
    // note, which goes by its message's id.
    ASSERT_TRUE(waitFor([&] { return playback.id() == QStringLiteral("file-f2"); }));
    EXPECT_EQ(playback.owner(), data->userId());
    EXPECT_TRUE(view.findChildren<TalkAttachmentPreview*>().isEmpty());
}

// A screen reader reaches a voice note's play button, its waveform as a
// slider it moves by a tenth, and "To text", each doing what a click does.
TEST_F(TalkThreadScreen, AVoiceNotesControlsAreReachedAndWorkedByAScreenReader)
{
    QJsonObject voice = messageJson(1);
    voice.remove("text");
    voice.insert("voice", QJsonObject{{"file", QJsonObject{{"id", "v1"}, {"name", "voice.m4a"}, {"mime", "audio/mp4"},
                                                           {"kind", "audio"}, {"size", 10}}},
                                      {"seconds", 30}, {"waveform", QJsonArray{1, 5, 9, 5, 1, 5, 9, 5}},
                                      {"transcript", "see you at nine"}});
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, json({{"items", QJsonArray{voice}}, {"hasMore", false}}));
    TalkVoicePlayback playback([](const QString& file) { return std::make_unique<FakeMediaPlayer>(file); });
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.model().media().setPlayback(playback);
    view.model().media().setFetch([](QString, QString, TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("abc"); });
    view.resize(520, 720);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    // Each row of the list has its own accessible child, rows without a message included.
    EXPECT_EQ(accessible->childCount(), list.rows().rowCount());
    QAccessibleInterface* row = voiceControls(list, QStringLiteral("m1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->parent(), accessible);
    ASSERT_EQ(row->childCount(), 3);
    QAccessibleInterface* play = row->child(0);
    QAccessibleInterface* seek = row->child(1);
    QAccessibleInterface* toText = row->child(2);
    EXPECT_EQ(play->role(), QAccessible::Button);
    // Before it is played, the button is named by the note's length, 30 seconds.
    EXPECT_EQ(play->text(QAccessible::Name), QStringLiteral("0:30"));
    EXPECT_EQ(seek->role(), QAccessible::Slider);
    EXPECT_EQ(seek->text(QAccessible::Name), L10n::Talk::voiceSeek());
    EXPECT_EQ(toText->role(), QAccessible::Button);
    EXPECT_EQ(toText->text(QAccessible::Name), L10n::Talk::Ai::transcribe());
    EXPECT_EQ(row->indexOfChild(toText), 2);
    // childAt takes a point on the screen, and the middle of the child's own rectangle has to lead
    // back to it.
    EXPECT_EQ(row->childAt(toText->rect().center().x(), toText->rect().center().y()), toText);

    const auto entry = [&] { return list.rows().entry(list.rows().rowOf(QStringLiteral("m1"))); };
    toText->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_TRUE(entry().transcriptHidden);
    toText->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_FALSE(entry().transcriptHidden);

    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitFor([&] { return playback.id() == QStringLiteral("m1") && playback.player(); }));
    auto* player = static_cast<FakeMediaPlayer*>(playback.player());
    // With a length of 30 seconds a tenth is three seconds, which the following checks count with.
    player->length = 30;
    EXPECT_EQ(seek->valueInterface()->currentValue().toDouble(), 0.0);
    seek->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    seek->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    // Two steps up give 0.2 of 30 seconds, that is 6 seconds, which the slider also reads out as
    // 0:06. One step down leads back to 0.1.
    EXPECT_NEAR(playback.progress(), 0.2, 1e-9);
    EXPECT_NEAR(player->position(), 6, 1e-9);
    EXPECT_NEAR(seek->valueInterface()->currentValue().toDouble(), 0.2, 1e-9);
    EXPECT_EQ(seek->text(QAccessible::Value), QStringLiteral("0:06"));
    seek->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_NEAR(playback.progress(), 0.1, 1e-9);
    seek->valueInterface()->setCurrentValue(0.5);
    // Setting the value directly takes it as a share from 0 to 1, so 0.5 is second 15.
    EXPECT_NEAR(player->position(), 15, 1e-9);
}

// The readers of a message are listed with their faces, and the list
// follows the read positions the chat reloads while it is up.
TEST_F(TalkThreadScreen, TheReadersSheetShowsFacesAndFollowsNewReadPositions)
{
    const QJsonArray members{QJsonObject{{"id", "u2"}, {"name", "Ann"}}, QJsonObject{{"id", "u3"}, {"name", "Bo"}}};
    // Ann has read past message 40, Bo has no read position yet. The message is the user's own, so
    // its readers may be asked for.
    answerThread({{"members", members}, {"memberReads", QJsonArray{QJsonObject{{"userId", "u2"}, {"seq", 45}}}}});
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 640);
    view.show();
    runTask(view.model().load());
    settle();
    auto* actions = view.findChild<TalkMessageActions*>();
    ASSERT_NE(actions, nullptr);
    // The request is emitted directly, in place of the menu entry that would cause it.
    Q_EMIT actions->readersRequested(message(40, QStringLiteral("acc1")));
    settle();
    QListWidget* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = top->findChild<QListWidget*>(QStringLiteral("talk.readers.list")))
            list = found;
    ASSERT_NE(list, nullptr);
    const auto names = [list] {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) {
            out.append(list->item(row)->text());
            EXPECT_FALSE(list->item(row)->icon().isNull()) << "a reader without a face";
        }
        return out;
    };
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ann")});

    // Bo's position is now exactly 40, the message itself, which already counts as read.
    answerThread({{"members", members},
                  {"memberReads", QJsonArray{QJsonObject{{"userId", "u2"}, {"seq", 45}},
                                             QJsonObject{{"userId", "u3"}, {"seq", 40}}}}});
    runTask(view.model().load());
    settle();
    // The sheet has stayed open and been given nothing new, so the second name can only have come
    // through the reloaded conversation.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bo")}));
}

// A change of the interface language reaches the playback bar's and the
// composer's names, placeholder and hints.
TEST_F(TalkThreadScreen, ThePlaybackBarAndTheComposerReadTheNewLanguage)
{
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 640);
    view.show();
    runTask(view.model().load());
    settle();
    TalkVoicePlayback& playback = TalkVoicePlayback::shared();
    const auto stop = qScopeGuard([&playback] { playback.stop(); });
    // The bar at the top follows the shared playback and is hidden while nothing plays, so a note
    // is started to have its controls on screen. The guard stops it, as the playback outlives the
    // view.
    playback.toggle(QStringLiteral("m1"), data->userId(), QStringLiteral("Ann"), false, QStringLiteral("m4a"),
                    [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("note"); },
                    nullptr);
    ASSERT_TRUE(view.findChild<QWidget*>(QStringLiteral("talk.playbackBar"))->isVisible());

    enum class Read { name, tip, placeholder, text };
    const struct {
        const char* widget;
        Read read;
        // The expected words are functions and not strings. They are read once before the change
        // of language and again after it, and each time give the words of the language then in
        // force.
        std::function<QString()> expected;
    } cases[]{
        {"talk.playbackBar.back", Read::name, [] { return L10n::Talk::PlaybackSkip::back(); }},
        {"talk.playbackBar.forward", Read::tip, [] { return L10n::Talk::PlaybackSkip::forward(); }},
        {"talk.playbackBar.play", Read::name,
         [&playback] { return playback.playing() ? L10n::ProductMedia::pause() : L10n::ProductMedia::play(); }},
        {"talk.playbackBar.speed", Read::name, [] { return L10n::Talk::playbackSpeed(); }},
        {"talk.playbackBar.volume", Read::name, [] { return L10n::Talk::playbackVolume(); }},
        {"talk.playbackBar.volumeSlider", Read::name, [] { return L10n::Talk::playbackVolume(); }},
        {"talk.playbackBar.close", Read::name, [] { return L10n::Talk::cancel(); }},
        {"talk.playbackBar.kind", Read::text, [] { return L10n::Talk::voice(); }},
        {"talk.input", Read::placeholder, [] { return L10n::Talk::input(); }},
        {"talk.input", Read::name, [] { return L10n::Talk::input(); }},
        {"talk.attach", Read::tip, [] { return L10n::Item::Files::add(); }},
        {"talk.emoji", Read::name, [] { return L10n::Talk::emoji(); }},
        {"talk.send", Read::tip, [] { return L10n::Talk::send(); }},
        {"talk.cancelContext", Read::name, [] { return L10n::Talk::cancel(); }},
        {"talk.info", Read::name, [] { return L10n::Talk::Info::title(); }},
        {"talk.info", Read::tip, [] { return L10n::Talk::Info::title(); }},
    };
    const auto shown = [&](const char* name, Read read) {
        auto* widget = view.findChild<QWidget*>(QString::fromLatin1(name));
        if (!widget)
            return QStringLiteral("<missing>");
        switch (read) {
        case Read::name: return widget->accessibleName();
        case Read::tip: return widget->toolTip();
        case Read::placeholder: return widget->property("placeholderText").toString();
        case Read::text: return widget->property("text").toString();
        }
        return QString();
    };
    QStringList before;
    for (const auto& c : cases)
        before.append(shown(c.widget, c.read));

    const LanguageScope russian(QStringLiteral("ru"));
    QEvent changed(QEvent::LanguageChange);
    // The event goes to the view alone, which has to pass the change on to the bar and the
    // composer.
    QCoreApplication::sendEvent(&view, &changed);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].widget);
        // If both languages had the same word, an untranslated control would pass unseen, so such
        // a case stops the test.
        ASSERT_NE(before[i], cases[i].expected()) << "the two languages read alike";
        EXPECT_EQ(shown(cases[i].widget, cases[i].read), cases[i].expected());
    }
}

// An empty conversation shows the mascot over the words inviting the first
// message; the first message sent takes them away.
TEST_F(TalkThreadScreen, AnEmptyConversationShowsTheMascotUntilTheFirstMessage)
{
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, json({{"items", QJsonArray()}, {"hasMore", false}}));
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 640);
    view.show();
    runTask(view.model().load());
    settle();
    auto* hint = view.findChild<QWidget*>(QStringLiteral("talk.emptyHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    auto* mascot = hint->findChild<VovuvadoView*>(QStringLiteral("talk.emptyHint.mascot"));
    ASSERT_NE(mascot, nullptr);
    EXPECT_TRUE(mascot->isVisible());
    EXPECT_EQ(mascot->size(), QSize(72, 75));
    // The title in the headline font over the muted hint.
    auto* title = hint->findChild<QLabel*>(QStringLiteral("talk.emptyHint.title"));
    auto* words = hint->findChild<QLabel*>(QStringLiteral("talk.emptyHint.text"));
    ASSERT_TRUE(title && words);
    const auto styled = [](const QLabel* label, TypeScale::Style style) {
        const QFont font = TypeScale::font(style);
        // Size and weight are compared one by one. Of the pixel and the point size a font has only
        // one set, and the other reads -1.
        return label->font().pixelSize() == font.pixelSize() && label->font().pointSizeF() == font.pointSizeF()
               && label->font().weight() == font.weight();
    };
    EXPECT_EQ(title->text(), L10n::Talk::emptyThreadTitle());
    EXPECT_TRUE(styled(title, TypeScale::Style::headline));
    EXPECT_EQ(words->text(), L10n::Talk::emptyThreadHint());
    EXPECT_TRUE(styled(words, TypeScale::Style::subheadline));
    EXPECT_EQ(words->palette().color(QPalette::WindowText), Theme::textMuted().current());
    EXPECT_LT(title->geometry().bottom(), words->geometry().top());
    view.composer().model().setText(QStringLiteral("hello"));
    // The task is not kept; the sending goes on by itself while the test settles.
    view.composer().model().send();
    settle();
    EXPECT_FALSE(hint->isVisible());
}

// A question to the chat AI brings the newest messages into view, where
// its answer comes, while the list follows them; a list the user scrolled
// up stays there. Its end brings nothing back.
TEST_F(TalkThreadScreen, AChatAiQuestionScrollsToTheNewestMessagesWhileTheListFollows)
{
    answerPage(51, 100, true);
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 600);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    list.doItemsLayout();
    QStringList scrolled;
    QObject::connect(&view.model(), &TalkThreadModel::scrollRequested,
                     [&](const QString& id, TalkThreadModel::Anchor) { scrolled.append(id); });
    ASSERT_TRUE(view.model().followsLatest());
    // The composer's signal stands in for a question on its way, so the test needs no chat AI and
    // sees just the scrolling.
    Q_EMIT view.composer().model().aiSendingChanged(true);
    EXPECT_EQ(scrolled, QStringList{TalkThreadModel::endEntry});
    Q_EMIT view.composer().model().aiSendingChanged(false);
    EXPECT_EQ(scrolled.size(), 1);

    // A list read further up stays where it is.
    list.verticalScrollBar()->setValue(0);
    settle();
    // Moving the bar to the start has made the model stop following, which is the condition for
    // the second half.
    ASSERT_FALSE(view.model().followsLatest());
    Q_EMIT view.composer().model().aiSendingChanged(true);
    settle();
    EXPECT_EQ(scrolled.size(), 1);
    EXPECT_FALSE(view.model().followsLatest());
    Q_EMIT view.composer().model().aiSendingChanged(false);
}

// An own message edited in the conversation's composer reaches the service
// with the new text; edit mode ends and the conversation loads again.
TEST_F(TalkThreadScreen, AnEditedMessageReachesTheService)
{
    QStringList edits;
    service.routes.insert("PATCH /api/v1/talk/messages/m3", [&](const ZazorClient::Request& request) {
        const QString text = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("text").toString();
        edits << text;
        return ZazorClient::Response{200, json(messageJson(3, "acc1", text))};
    });
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.show();
    runTask(view.model().load());
    settle();
    // Counted before the edit, so the reload that follows it can be told from the first load.
    const int loads = service.count("GET /api/v1/talk/threads/t1/messages");
    TalkComposerModel& composer = view.composer().model();
    composer.startEdit(message(3, "acc1"));
    composer.setText(QStringLiteral("fixed "));
    runTask(composer.send());
    settle();
    // The space at the end was taken off before the text was sent.
    EXPECT_EQ(edits, QStringList{"fixed"});
    EXPECT_FALSE(composer.editing());
    EXPECT_FALSE(view.model().failed());
    EXPECT_GT(service.count("GET /api/v1/talk/threads/t1/messages"), loads);
}

// While the chat AI thinks over a question, the list says so at its end and
// the whole bottom bar is closed, so nothing is typed that the answered
// question would clear; both end with the answer.
TEST_F(TalkThreadScreen, WhileTheChatAiThinksTheListSaysSoAndTheBottomBarIsClosed)
{
    answerAiState();
    const QString ask = QStringLiteral("POST /api/v1/talk/threads/t1/ai");
    service.answer(ask, 200, "{}");
    // Holds back this one route while the others are still answered, so the chat AI stays in the
    // middle of its thought for as long as the test needs.
    service.held.insert(ask, SharedOutcome<bool>());
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 640);
    view.show();
    runTask(view.model().load());
    settle();
    ASSERT_TRUE(waitFor([&] { return view.model().ai().has_value(); }));
    auto* bar = view.findChild<QWidget*>(QStringLiteral("talk.bottomBar"));
    ASSERT_NE(bar, nullptr);
    const TalkMessageListModel& rows = view.list().rows();
    // Looks at the row before the last. The newest message stands there, and the thinking row
    // while there is one.
    const auto lastKind = [&] { return rows.entry(rows.rowCount() - 2).kind; };
    EXPECT_EQ(lastKind(), TalkMessageListModel::Kind::message);

    TalkComposerModel& composer = view.composer().model();
    composer.setText(QStringLiteral("@Vovuvado when do we meet?"));
    // The task is kept in a variable, so that it can run up to the held answer, be left there, and
    // be finished further down.
    QCoro::Task<> sending = composer.send();
    ASSERT_TRUE(waitFor([&] { return service.count(ask) == 1; }));
    settle();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(view.composer().isEnabled());
    ASSERT_EQ(lastKind(), TalkMessageListModel::Kind::thinking);
    auto* thinking = view.list().findChild<QWidget*>(TalkMessageListModel::thinkingEntry);
    ASSERT_NE(thinking, nullptr);
    EXPECT_TRUE(thinking->isVisible());
    EXPECT_NE(thinking->findChild<ProgressSpinner*>(), nullptr);
    EXPECT_EQ(thinking->findChild<QLabel*>()->text(),
              L10n::Talk::Ai::title() + QStringLiteral(" \u00B7 ") + L10n::Assistant::thinking());

    // take() removes the hold from the service as it hands it over, so a later question would no
    // longer wait.
    service.held.take(ask).resolve(true);
    runTask(std::move(sending));
    settle();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(lastKind(), TalkMessageListModel::Kind::message);
}

// A recorded note that waits for its retry holds the record button: a new
// take begins only once that one was sent or discarded.
TEST_F(TalkThreadScreen, ANoteWaitingForItsRetryHoldsTheRecordButton)
{
    folder.writeFile(QStringLiteral("waiting.m4a"), "voice");
    TalkThreadView view(*data, QStringLiteral("t1"));
    InMemoryMediaCapture& media = fakeMedia(view);
    view.show();
    runTask(view.model().load());
    settle();
    network->report(false);
    settle();
    // Offline, the note ends up as failed and waits for its retry, which is the state that blocks
    // a new take.
    runTask(view.model().notes().send({QStringLiteral("N-1"), folder.filePath(QStringLiteral("waiting.m4a")), 2, false, {}}));
    ASSERT_TRUE(view.model().notes().failed());

    TalkRecordingController& recording = view.composer().model().recording();
    recording.startLockedRecording(false);
    settle();
    EXPECT_FALSE(recording.recording());
    // The new recording is refused before the program even asks to use the microphone.
    EXPECT_EQ(media.microphoneQuestions, 0);

    view.model().notes().discard();
    recording.startLockedRecording(false);
    settle();
    EXPECT_TRUE(recording.recording());
    // Ends the recording that was allowed in the end, so none is running when the view is
    // destroyed.
    recording.cancelRecording();
}

// A jump to a quoted or pinned message glides there, easing in and out,
// and stands with the message in the middle of the list; with motion
// reduced it is there at once.
TEST_F(TalkThreadScreen, AJumpGlidesToItsMessageUnlessMotionIsReduced)
{
    const bool animated = Animations::enabled();
    // The animation switch is global, so its former value is put back however the test ends.
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    for (const bool motion : {false, true}) {
        SCOPED_TRACE(motion);
        Animations::setEnabled(motion);
        TalkThreadView view(*data, QStringLiteral("t1"));
        view.resize(480, 640);
        view.show();
        runTask(view.model().load());
        settle();
        TalkMessageListView& list = view.list();
        QScrollBar* bar = list.verticalScrollBar();
        QPropertyAnimation* glide = nullptr;
        // The list has other animations too, so the glide is recognised by the scroll bar it
        // moves.
        for (QPropertyAnimation* animation : list.findChildren<QPropertyAnimation*>()) {
            if (animation->targetObject() == bar)
                glide = animation;
        }
        ASSERT_NE(glide, nullptr);
        const int before = bar->value();

        view.model().openReply(QStringLiteral("m10"));
        settle();
        ASSERT_EQ(view.model().highlightedReply(), QStringLiteral("m10"));
        EXPECT_EQ(glide->state() == QAbstractAnimation::Running, motion);
        if (motion) {
            EXPECT_EQ(glide->easingCurve().type(), QEasingCurve::InOutCubic);
            // The glide has to begin where the list stood, or it would jump before it starts to
            // move.
            EXPECT_EQ(glide->startValue().toInt(), before);
            ASSERT_TRUE(QTest::qWaitFor([&] { return glide->state() == QAbstractAnimation::Stopped; }, eventWaitMs));
        }
        const QRect row = list.visualRect(list.rows().index(list.rows().rowOf(QStringLiteral("m10"))));
        EXPECT_NE(bar->value(), before);
        // The row's middle may be off the viewport's middle by half a row and one point, because a
        // position may fall between two rows' pixels.
        EXPECT_LE(std::abs(row.center().y() - list.viewport()->height() / 2), row.height() / 2 + 1);
        EXPECT_FALSE(view.model().followsLatest());

        // The row's highlight comes up, and goes once the 3 seconds are over.
        const TalkRowHighlight& highlight = list.highlight();
        EXPECT_TRUE(QTest::qWaitFor([&] { return highlight.strength(QStringLiteral("m10")) == 1; }, eventWaitMs));
        // Two kinds of time meet here. The three seconds belong to the test's clock and are moved
        // by hand, while the fading afterwards runs in real time and has to be waited for.
        clock.advance(std::chrono::seconds(3));
        settle();
        EXPECT_FALSE(view.model().highlightedReply());
        EXPECT_TRUE(QTest::qWaitFor([&] { return highlight.strength(QStringLiteral("m10")) == 0; }, eventWaitMs));
    }
}

// The row a jump went to has the accent fill at 0.24 behind it and no
// other tint, whether or not the keyboard is on it; the keyboard's row
// otherwise keeps its fainter fill.
TEST_F(TalkThreadScreen, AJumpedToRowHasTheAccentFillAlone)
{
    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    // Without animations the highlight has its full strength at once, so the measured opacity is
    // not one from halfway.
    Animations::setEnabled(false);
    TalkThreadView view(*data, QStringLiteral("t1"));
    view.resize(480, 640);
    view.show();
    runTask(view.model().load());
    settle();
    TalkMessageListView& list = view.list();
    view.model().openReply(QStringLiteral("m10"));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.highlight().strength(QStringLiteral("m10")) == 1; }, eventWaitMs));

    // Sampled where the bubble draws nothing: the empty end of an incoming
    // message's row.
    auto fillOf = [&](const QString& id, bool focused) {
        const int row = list.rows().rowOf(id);
        const int width = list.viewport()->width();
        const TalkMessageRowLayout layout(list.rows().entry(row), width);
        QRect bubble;
        for (const TalkMessageRowLayout::Piece& piece : layout.pieces()) {
            if (piece.part == TalkMessageRowLayout::Part::bubble)
                bubble = piece.rect;
        }
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        // Each row is painted by itself into a picture of its own, from the top-left corner, so
        // neither the list's background nor its scroll position takes part.
        option.rect = QRect(0, 0, width, layout.height());
        option.state.setFlag(QStyle::State_HasFocus, focused);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        // On a transparent ground the alpha of a pixel is the opacity of the fill itself, which
        // could not be told from a colour mixed with a background.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            list.itemDelegate()->paint(&painter, option, list.rows().index(row));
        }
        return image.pixelColor(bubble.right() - 20, bubble.center().y());
    };
    const QColor accent = Theme::accent().current();
    const struct {
        const char* id;
        bool focused;
        double opacity;
    } cases[]{{"m10", false, 0.24}, {"m10", true, 0.24}, {"m11", true, 0.10}, {"m11", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.focused ? " focused" : ""));
        const QColor shown = fillOf(QString::fromLatin1(c.id), c.focused);
        EXPECT_NEAR(shown.alphaF(), c.opacity, 0.01);
        // Colour times opacity is compared, not the colour alone. At low opacity the stored
        // channels are coarse, and for the row without a fill there is no colour at all, so both
        // sides are 0.
        EXPECT_NEAR(shown.redF() * shown.alphaF(), accent.redF() * c.opacity, 0.01);
        EXPECT_NEAR(shown.greenF() * shown.alphaF(), accent.greenF() * c.opacity, 0.01);
        EXPECT_NEAR(shown.blueF() * shown.alphaF(), accent.blueF() * c.opacity, 0.01);
    }
}

// The highlight eases from where it stands to where it goes over 0.35 s:
// the new row's comes up as the old row's goes. Under the desktop's reduce
// motion it changes at once.
TEST(TalkRowHighlightTest, AChangeEasesFromWhereEachHighlightStands)
{
    const bool animated = Animations::enabled();
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    const auto restore = qScopeGuard([animated] {
        Motion::followDesktop(nullptr);
        Animations::setEnabled(animated);
    });
    Animations::setEnabled(true);
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    TalkRowHighlight highlight;
    int changes = 0;
    QObject::connect(&highlight, &TalkRowHighlight::changed, [&] { ++changes; });
    highlight.follow(a);
    EXPECT_TRUE(highlight.animating());
    // The strength starts at 0 and not with a first step, so the row does not flash when the
    // highlight begins.
    EXPECT_EQ(highlight.strength(a), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlight.animating(); }, eventWaitMs));
    EXPECT_EQ(highlight.strength(a), 1);
    // More than two signals mean that there were steps between the beginning and the end, each of
    // them a chance to repaint.
    EXPECT_GT(changes, 2) << "painted along the way";

    highlight.follow(b);
    EXPECT_EQ(highlight.strength(a), 1);
    EXPECT_EQ(highlight.strength(b), 0);
    // The change is caught as soon as the new row's strength has left zero, so that the next call
    // comes in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlight.strength(b) > 0; }, eventWaitMs));
    // Back before the change is over: each goes on from where it stood.
    const double leftAt = highlight.strength(b);
    highlight.follow(a);
    // Turning back must not reset the row that was coming up: it fades from the strength it had
    // reached.
    EXPECT_DOUBLE_EQ(highlight.strength(b), leftAt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlight.animating(); }, eventWaitMs));
    EXPECT_EQ(highlight.strength(a), 1);
    EXPECT_EQ(highlight.strength(b), 0);

    desktop.setAnimationsOff(true);
    // No row is named, so the remaining highlight has to go, and with motion reduced it is gone
    // before the call returns.
    highlight.follow(std::nullopt);
    EXPECT_FALSE(highlight.animating());
    EXPECT_EQ(highlight.strength(a), 0);
}

// The kept history is shown at once while it is younger than a day, and
// the service's newest page then replaces it whole; an older one is not
// shown and its row goes.
TEST_F(TalkThreadScreen, AKeptHistoryShowsWhileFreshAndTheNewestPageReplacesIt)
{
    answerPage(10, 20, true);
    // A day has 86400 seconds. One second younger is still shown, and exactly a day old is already
    // too old.
    for (const auto& [age, fresh] : std::initializer_list<std::pair<qint64, bool>>{{86399, true}, {86400, false}}) {
        SCOPED_TRACE(age);
        TalkCache::saveHistory(data->store(), QStringLiteral("t1"),
                               {clock.now().addSecs(-age), TalkThread::fromJson(threadJson({{"title", "Kept"}})),
                                {message(1), message(2), message(3)}});
        // The service is held, so what the model shows until the gate opens comes from the store.
        service.gate = SharedOutcome<bool>();
        TalkThreadModel model(*data, QStringLiteral("t1"));
        model.reload();
        settle();
        EXPECT_EQ(model.showingCache(), fresh);
        EXPECT_EQ(seqs(model.messages()), fresh ? QList<qint64>({1, 2, 3}) : QList<qint64>());
        // The outdated history is not just left out of view but deleted from the store.
        EXPECT_EQ(TalkCache::history(data->store(), "t1", 50).has_value(), fresh);
        service.gate->resolve(true);
        service.gate.reset();
        settle();
        EXPECT_FALSE(model.showingCache());
        // The page holds 10 to 20, eleven messages, and none of the kept 1 to 3 remains. The title
        // changes from the kept one to the service's as well.
        EXPECT_EQ(model.messages().first().seq, 10);
        EXPECT_EQ(model.messages().size(), 11);
        EXPECT_EQ(model.thread()->title, QStringLiteral("Team"));
    }
}

// Without the service, a kept history still opens at its first unread
// message, and from then on what the reader sees counts as read.
TEST_F(TalkThreadScreen, AKeptHistoryOpensAtItsFirstUnreadWithoutTheService)
{
    service.answer("GET /api/v1/talk/threads/t1", 503, "{}");
    // The history is a minute old and brings its own first unread message, 2, which is all the
    // model has to go by when the service does not answer.
    TalkCache::saveHistory(data->store(), QStringLiteral("t1"),
                           {clock.now().addSecs(-60), TalkThread::fromJson(threadJson({{"firstUnreadSeq", 2}, {"unread", 2}})),
                            {message(1), message(2), message(3)}});
    TalkThreadModel model(*data, QStringLiteral("t1"));
    QStringList scrolled;
    QObject::connect(&model, &TalkThreadModel::scrollRequested,
                     [&](const QString& id, TalkThreadModel::Anchor) { scrolled.append(id); });
    runTask(model.load());
    // The clock passes the last attempt of the opening scroll; without that the position would not
    // count as set.
    clock.advance(260ms);
    settle();
    ASSERT_TRUE(model.showingCache());
    EXPECT_TRUE(model.initialPositioned());
    EXPECT_EQ(model.unreadMarker(), 2);
    // The same target three times: the first scroll and its two repeats, as with a conversation
    // that did load.
    EXPECT_EQ(scrolled, QStringList(3, TalkThreadModel::unreadEntry));
}

// The chat AI's state is read with a load only when the last reading is
// more than thirty seconds old; a failed reading leaves no state.
TEST_F(TalkThreadScreen, TheChatAiStateIsReadAtMostEveryThirtySeconds)
{
    answerAiState();
    const QString state = QStringLiteral("GET /api/v1/talk/threads/t1/ai");
    auto model = opened();
    ASSERT_EQ(service.count(state), 1);
    ASSERT_TRUE(model->ai());
    const struct {
        std::chrono::seconds later;
        int reads;
    } loads[] = {{10s, 1}, {20s, 1}, {1s, 2}};
    for (const auto& load : loads) {
        // The steps add up: 10 and 30 seconds after the first reading nothing is read again, and
        // at 31 it is. Exactly thirty seconds is therefore still recent enough.
        clock.advance(load.later);
        runTask(model->load());
        EXPECT_EQ(service.count(state), load.reads) << load.later.count();
    }
    service.answer(state, 500, "{}");
    // Far enough from the second reading to allow a third, which now fails. The state from before
    // is dropped rather than shown as if it were current.
    clock.advance(31s);
    runTask(model->load());
    EXPECT_EQ(service.count(state), 3);
    EXPECT_FALSE(model->ai());
}

}  // namespace talk_thread_test
