/*
 * Runs a conversation view against a loopback HTTP server to check what becomes of a message whose
 * files still have to be uploaded. The composer hands its text and attachments to a queue of
 * pending sends; the queue uploads the files, then posts the message, and an unfinished send shows
 * as an upload row in the message list. The fixture's request handler picks its answers from a few
 * members, so a test sets these before the request they should affect. Uploads and row changes
 * finish in the event loop, which is why the tests wait for a condition before they check the
 * outcome.
 */
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/media/TalkPendingSend.h"
#include "DozudOru/talk/media/TalkUploads.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/talk/TalkCache.h"
#include "store/TalkUnsentFolder.h"
#include "design-system/ZazorButtonRole.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace talk_conversation_uploads_test {

using namespace app_data_fixture;
using Kind = TalkMessageListModel::Kind;

const char* const config = R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,
    "toItem":true,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})";
const char* const thread = R"({"id":"t1","kind":"group","title":"Team","members":[],"lastSeq":1,"readSeq":1,
    "unread":0,"muted":false,"canWrite":true,"canCall":true,"updatedAt":"2025-03-02T09:00:00Z"})";
// One message with seq 1, in step with the thread's lastSeq and readSeq of 1, so the conversation
// opens with nothing unread.
const char* const firstPage = R"({"items":[{"id":"m1","threadId":"t1","seq":1,"authorId":"u2","authorName":"Ann",
    "text":"hello","createdAt":"2025-03-02T09:01:00Z"}],"hasMore":false})";
// The answer to a posted message. Its seq 2 follows the first page, and its author is acc1, the
// account the fixture opens. A last message with the id m2 therefore shows that the list took over
// the delivered message.
const char* const stored = R"({"id":"m2","threadId":"t1","seq":2,"authorId":"acc1","authorName":"Me",
    "text":"tickets","files":[{"id":"file1","name":"tickets.txt","mime":"text/plain","kind":"file","size":5}],
    "createdAt":"2025-03-02T09:02:00Z"})";

// The widget of that name in the row as it stands (a rebuilt row drops its
// old widgets later; they go first).
template <class T> T* shown(const QWidget& in, const QString& name)
{
    // A null receiver flushes the deferred deletions of the whole thread, not just of this row. A
    // pointer got earlier to a replaced widget dangles after this call, so fetch widgets again
    // through here. The result is null when the name is not found; callers assert it before use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return in.findChild<T*>(name);
}

class TalkConversationUploads : public AppDataTest {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    std::unique_ptr<AppData> loopback;
    TalkUploads uploads;
    // Consulted from the front when an upload arrives. A first entry other than 200 is taken off
    // and answered with status 500, whatever its number; an empty list, or 200 in front, means
    // success. So {500} fails one upload and lets the next one through.
    QList<int> uploadStatuses;
    // Read anew at each upload request, so a test can hold the first upload and release later ones
    // by switching it off in between.
    bool holdUploads = false;
    // The body served when the message list is asked for; a test that needs other messages
    // replaces it before it opens the conversation.
    QByteArray page = firstPage;
    // Counts message posts that reached the server, so 0 proves that nothing was sent and 1 that a
    // retry did not send twice.
    int posts = 0;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The shared test configuration, pointed at the loopback server: requests of this AppData
        // travel over real HTTP through the transport instead of being answered inside the
        // process.
        ZazorClient::Config client = testConfig();
        client.baseURL = server.baseUrl();
        loopback = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(client, &manager), std::nullopt,
                                             environment());
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            const QString path = request.path();
            const bool post = request.method == "POST";
            // This check has to come before the plain upload branch, which matches the same path
            // and would answer at once.
            if (post && path == QLatin1String("/api/v1/talk/threads/t1/files") && holdUploads) {
                // The answer starts and then waits: the upload stays on its way.
                LoopbackServer::Response held;
                held.chunks = {{QByteArray("{"), std::chrono::seconds(30)}};
                return held;
            }
            if (post && path == QLatin1String("/api/v1/talk/threads/t1/files")) {
                if (!uploadStatuses.isEmpty() && uploadStatuses.first() != 200) {
                    uploadStatuses.removeFirst();
                    return LoopbackServer::Response::json(500, R"({"error":{"code":"boom","message":"x"}})");
                }
                return LoopbackServer::Response::json(
                    200, R"({"id":"file1","name":"tickets.txt","mime":"text/plain","kind":"file","size":5})");
            }
            // Posting a message must be matched before the list request below: that check looks at
            // the path alone and would answer a post with the page.
            if (post && path == QLatin1String("/api/v1/talk/threads/t1/messages")) {
                ++posts;
                return LoopbackServer::Response::json(200, stored);
            }
            if (path == QLatin1String("/api/v1/talk/config"))
                return LoopbackServer::Response::json(200, config);
            if (path == QLatin1String("/api/v1/talk/threads/t1"))
                return LoopbackServer::Response::json(200, thread);
            if (path == QLatin1String("/api/v1/talk/threads/t1/messages"))
                return LoopbackServer::Response::json(200, page);
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
        });
    }
    void TearDown() override
    {
        // The AppData goes first, while the transport and the server it was built on still stand
        // and before the base fixture tidies up.
        loopback.reset();
        AppDataTest::TearDown();
    }

    // An opened conversation on the test's own upload queue.
    std::unique_ptr<TalkThreadView> opened()
    {
        // The queue is set before the load so that the load already works with it. On return the
        // first page is in the list and sends kept in the store for t1 have been settled: the
        // tests check uploads right after this call, without waiting.
        auto view = std::make_unique<TalkThreadView>(*loopback, QStringLiteral("t1"));
        view->model().setUploads(uploads);
        runTask(view->model().load());
        view->resize(480, 720);
        view->show();
        return view;
    }
    // Writes a file into the test's folder and returns its path. The default content is five bytes
    // long, the size that the server's answers state.
    QString file(const QString& name, const QByteArray& bytes = "12345")
    {
        folder.writeFile(name, bytes);
        return folder.filePath(name);
    }
    static int uploadRows(const TalkThreadView& view)
    {
        int count = 0;
        for (int row = 0; row < view.list().rows().rowCount(); ++row)
            count += view.list().rows().entry(row).kind == Kind::upload ? 1 : 0;
        return count;
    }
};

TEST_F(TalkConversationUploads, AFailedUploadKeepsItsRowUntilItsRetryDelivers)
{
    // The order under test: the upload fails, the row offers Retry and Remove, and the retry
    // uploads again, posts once and clears the row.
    auto view = opened();
    TalkComposerModel& composer = view->composer().model();
    composer.intake().importFile(file(QStringLiteral("tickets.txt")));
    composer.setText(QStringLiteral("tickets"));
    // One failure only: the first upload uses up the entry, and the retry finds the list empty and
    // succeeds.
    uploadStatuses = {500};
    // The task ends when the message has been handed to the queue, not when it is delivered. The
    // composer is already empty here, while the failure is still waited for below.
    runTask(composer.send());
    EXPECT_TRUE(composer.attachments().isEmpty());
    EXPECT_TRUE(composer.text().isEmpty());

    ASSERT_EQ(uploads.sends().size(), 1);
    const std::shared_ptr<TalkPendingSend> send = uploads.sends().first();
    EXPECT_EQ(send->text(), QStringLiteral("tickets"));
    EXPECT_EQ(send->owner(), QStringLiteral("acc1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return send->failure().has_value(); }, eventWaitMs));
    // The message is posted after its files are up, so a failed upload must leave the count at 0.
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(uploadRows(*view), 1);
    // Nothing is lost: the draft keeps its file for the retry.
    ASSERT_TRUE(send->items().first()->path());
    EXPECT_TRUE(QFile::exists(*send->items().first()->path()));
    const auto* failure = shown<QLabel>(*view, QStringLiteral("talk.pending.failure"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), QStringLiteral("Not sent"));
    const auto* remove = shown<QPushButton>(*view, QStringLiteral("talk.pending.remove"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(ZazorButtonRoles::of(remove), ZazorButtonRole::destructive);

    auto* retry = shown<QPushButton>(*view, QStringLiteral("talk.pending.retry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads.sends().isEmpty(); }, eventWaitMs));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(uploadRows(*view), 0);
    EXPECT_EQ(view->model().messages().last().id, QStringLiteral("m2"));
}

TEST_F(TalkConversationUploads, AMessageWithAttachmentsOnItsWaySurvivesARestart)
{
    // The folder where the files of acc1's unsent messages lie. It is watched from outside the
    // queue: one file while the send is open, none once it is delivered.
    const QString kept = TalkUnsentFolder::path(QStringLiteral("acc1"));
    holdUploads = true;
    {
        // The restart is played with two queues on the same store: this one lives in the inner
        // block, and the fixture's own queue takes over afterwards. It is declared before the view
        // so that the view, which uses it, is destroyed first.
        TalkUploads before;
        TalkThreadView view(*loopback, QStringLiteral("t1"));
        view.model().setUploads(before);
        runTask(view.model().load());
        TalkComposerModel& composer = view.composer().model();
        composer.intake().importFile(file(QStringLiteral("tickets.txt")));
        composer.setText(QStringLiteral("tickets"));
        runTask(composer.send());
        ASSERT_EQ(before.sends().size(), 1);
        // Leaving the block before the request reached the server would test a send that had not
        // started. The wait makes sure the queue is destroyed in the middle of an upload.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<LoopbackServer::Request> requests = server.requests();
            return std::any_of(requests.cbegin(), requests.cend(), [](const LoopbackServer::Request& request) {
                return request.path() == QLatin1String("/api/v1/talk/threads/t1/files");
            });
        }, eventWaitMs)) << "the upload is on its way";
        EXPECT_FALSE(before.sends().first()->failure());
    }
    // The program ended with the upload on its way; its file stayed.
    EXPECT_EQ(QDir(kept).entryList(QDir::Files).size(), 1);
    // Has to be off before Retry is clicked, or the new upload would be held like the first.
    holdUploads = false;

    auto view = opened();
    // This queue has not seen the message before; the text and the file name checked next can come
    // only from what was kept on disk.
    ASSERT_EQ(uploads.sends().size(), 1);
    const std::shared_ptr<TalkPendingSend> send = uploads.sends().first();
    EXPECT_EQ(send->text(), QStringLiteral("tickets"));
    ASSERT_EQ(send->items().size(), 1);
    EXPECT_EQ(send->items().first()->name(), QStringLiteral("tickets.txt"));
    EXPECT_EQ(uploadRows(*view), 1);
    auto* retry = shown<QPushButton>(*view, QStringLiteral("talk.pending.retry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads.sends().isEmpty(); }, eventWaitMs));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(view->model().messages().last().id, QStringLiteral("m2"));
    // Delivery clears both halves of what was kept, the copied file and the stored record. Either
    // one left behind would outlive its message.
    EXPECT_TRUE(QDir(kept).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(TalkCache::unsent(loopback->store(), TalkCache::Unsent::sends, QStringLiteral("t1")).isEmpty());
}

// The conversation closes while a message's file is on its way; removing the
// send then ends the upload on the network: nothing waits for its answer any
// more, and nothing is posted.
TEST_F(TalkConversationUploads, RemovingASendAfterItsScreenClosedEndsItsUpload)
{
    holdUploads = true;
    // A weak pointer, so that the test does not itself keep the send alive. Its expiry shows that
    // the queue, the closed screen and the running upload have all let go.
    std::weak_ptr<TalkPendingSend> weak;
    {
        auto view = opened();
        TalkComposerModel& composer = view->composer().model();
        composer.intake().importFile(file(QStringLiteral("tickets.txt")));
        composer.setText(QStringLiteral("tickets"));
        runTask(composer.send());
        ASSERT_EQ(uploads.sends().size(), 1);
        weak = uploads.sends().first();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<LoopbackServer::Request> requests = server.requests();
            return std::any_of(requests.cbegin(), requests.cend(), [](const LoopbackServer::Request& request) {
                return request.path() == QLatin1String("/api/v1/talk/threads/t1/files");
            });
        }, eventWaitMs)) << "the upload is on its way";
    }
    // Widgets of the closed view may still wait for their deletion. They go now, so that the next
    // check finds the send alive because of the queue or its upload, not because of a leftover
    // row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(weak.expired());
    // The shared pointer from lock() is a temporary that ends with this statement, so it does not
    // delay the expiry awaited below.
    uploads.remove(weak.lock());
    EXPECT_TRUE(uploads.sends().isEmpty());
    // The attempt holds its send until its upload ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return weak.expired(); }, eventWaitMs));
    EXPECT_EQ(posts, 0);
}

TEST_F(TalkConversationUploads, AKeptMessageTheServiceStoredLeavesTheQueue)
{
    // A record written straight into the store, as an earlier run would leave it. It has no items,
    // so no file is needed.
    TalkCache::saveUnsent(loopback->store(), TalkCache::Unsent::sends, QStringLiteral("t1"),
                          QJsonObject{{"id", "client-7"}, {"text", "tickets"}, {"items", QJsonArray()}});
    // The message carries clientId client-7, the id of the kept record. That match tells that the
    // service already has the message, so opening the conversation drops the record instead of
    // offering it again.
    page = R"({"items":[{"id":"m2","threadId":"t1","seq":2,"authorId":"acc1","authorName":"Me","clientId":"client-7",
        "text":"tickets","createdAt":"2025-03-02T09:02:00Z"}],"hasMore":false})";
    auto view = opened();
    EXPECT_TRUE(uploads.sends().isEmpty());
    EXPECT_TRUE(TalkCache::unsent(loopback->store(), TalkCache::Unsent::sends, QStringLiteral("t1")).isEmpty());
}

TEST_F(TalkConversationUploads, SeveralFilesDroppedOnTheConversationJoinTheAttachments)
{
    auto view = opened();
    QMimeData mime;
    // The web address between the files is no local file and must be passed over without spoiling
    // the rest of the drop: four addresses give three attachments, in their order.
    mime.setUrls({QUrl::fromLocalFile(file(QStringLiteral("a.txt"))), QUrl(QStringLiteral("https://example.org/")),
                  QUrl::fromLocalFile(file(QStringLiteral("b.pdf"))), QUrl::fromLocalFile(file(QStringLiteral("c.png")))});
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    // The events are sent to the view directly, in the order a real drag has: first the enter,
    // which must be accepted, then the drop.
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    QStringList names;
    for (const auto& item : view->composer().model().attachments())
        names << item->name();
    EXPECT_EQ(names, (QStringList{"a.txt", "b.pdf", "c.png"}));
    view->composer().model().discardAttachments();
}

// Nine attachments leave the attachment menu open; the tenth closes it, and
// taking one away opens it again.
TEST_F(TalkConversationUploads, TheAttachmentMenuClosesAtTenAttachments)
{
    auto view = opened();
    TalkComposerModel& composer = view->composer().model();
    auto* attach = view->findChild<QToolButton*>(QStringLiteral("talk.attach"));
    ASSERT_TRUE(attach);
    // With the limit at ten, n = 9 still leaves the button enabled (9 < 10) and n = 10 disables
    // it. The size is asserted first, since a refused import would make the button check
    // meaningless.
    for (int n = 1; n <= TalkComposerModel::attachmentLimit; ++n) {
        composer.intake().importFile(file(QStringLiteral("f%1.txt").arg(n)));
        ASSERT_EQ(composer.attachments().size(), n);
        EXPECT_EQ(attach->isEnabled(), n < TalkComposerModel::attachmentLimit) << n;
    }
    // Nine are left after this, back under the limit.
    composer.removeAttachment(composer.attachments().first()->id());
    EXPECT_TRUE(attach->isEnabled());
    composer.discardAttachments();
}

}  // namespace talk_conversation_uploads_test
