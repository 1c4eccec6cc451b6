/*
 * Drives queued chat sends against a scripted service and checks what gets posted, which state
 * each draft ends in and which files stay on disk. The fixture answers the upload route with
 * numbered ids and the message route with a fixed reply, and it keeps the last posted body. A
 * typical test makes drafts with file(), wraps them with send(), hands the result to uploads and
 * calls settle() before checking, because the work finishes asynchronously. Tests that must act in
 * the middle of an upload hold the route with a SharedOutcome and resolve it by hand. The rest
 * check failure texts, the pending bubble's ring and the progress arithmetic.
 */
#include "DozudOru/talk/media/TalkPendingBubble.h"
#include "DozudOru/talk/media/TalkUploadRing.h"
#include "DozudOru/talk/media/TalkUploads.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ui/Animations.h"
#include "l10n/engine/SystemNumbers.h"
#include "l10n/generated/Talk.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QVariantAnimation>
#include <QtGui/QAccessible>
#include <QtTest/QTest>

namespace talk_uploads_test {

using namespace app_data_fixture;
using Phase = TalkDraftItem::Phase;

// Both routes name thread t1, the thread that send() uses. The three have to agree, or the
// requests would not reach the handlers set up below.
const QString filesRoute = QStringLiteral("POST /api/v1/talk/threads/t1/files");
const QString postRoute = QStringLiteral("POST /api/v1/talk/threads/t1/messages");

class TalkUploadsTest : public AppDataTest {
protected:
    TalkUploads uploads;
    std::unique_ptr<AppData> data;
    // Counts successful uploads only, so a failed one leaves no gap in the ids: the statuses 200,
    // 500, 200 yield file1, nothing, file2.
    int uploaded = 0;
    // Status of each upload in turn; 200 once the list is used up.
    QList<int> uploadStatuses;
    // Any value but 200 makes the message route answer with that status and the code
    // files_too_big.
    int postStatus = 200;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("acc1"));
        service.routes.insert(filesRoute, [this](const ZazorClient::Request&) {
            // Each request uses up one scripted status, so the list is read in order of arrival
            // across all sends of a test.
            const int status = uploadStatuses.isEmpty() ? 200 : uploadStatuses.takeFirst();
            if (status != 200)
                return ZazorClient::Response{status, R"({"error":{"code":"boom","message":"x"}})"};
            const QString id = QStringLiteral("file%1").arg(++uploaded);
            return ZazorClient::Response{200, QStringLiteral(R"({"id":"%1","name":"a","mime":"text/plain",
                "kind":"file","size":3})").arg(id).toUtf8()};
        });
        service.routes.insert(postRoute, [this](const ZazorClient::Request& request) {
            // The body is recorded before the status is looked at, so a refused post shows up in
            // lastPost as well. A request without a body is recorded as an empty object.
            lastPost = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
            if (postStatus != 200)
                return ZazorClient::Response{postStatus, R"({"error":{"code":"files_too_big","message":"x"}})"};
            return ZazorClient::Response{200, R"({"id":"m1","threadId":"t1","seq":1,"authorId":"acc1",
                "authorName":"Ann","createdAt":"2025-03-01T10:00:00Z"})"};
        });
    }

    // Stays empty until a post arrives, and each later post replaces it.
    QJsonObject lastPost;

    // Writes a real three-byte file, matching the size passed to the draft, so that tests can
    // check when it is deleted. The draft starts out ready and skips preparation.
    std::shared_ptr<TalkDraftItem> file(const QString& name)
    {
        const QString path = folder.filePath(QStringLiteral("drafts/") + name);
        folder.writeFile(QStringLiteral("drafts/") + name, "abc");
        return TalkDraftItem::readyFile(path, name, QStringLiteral("text/plain"), 3);
    }

    // Builds a send without queueing it. The account data goes in as a bare pointer that the
    // fixture still owns. Passing another owner gives a send that does not belong to the signed-in
    // account.
    std::shared_ptr<TalkPendingSend> send(QList<std::shared_ptr<TalkDraftItem>> items,
                                          std::optional<QString> text = std::nullopt,
                                          const QString& owner = QStringLiteral("acc1"))
    {
        return std::make_shared<TalkPendingSend>(QStringLiteral("t1"), owner, text, std::nullopt, 20,
                                                 std::move(items), client(), data.get());
    }

    // Gives an empty array both when the key is missing and when its list is empty. A test that
    // cares about the difference has to look at lastPost itself.
    QJsonArray postedFiles() const { return lastPost.value(QStringLiteral("files")).toArray(); }
};

TEST_F(TalkUploadsTest, FailureTexts)
{
    TalkDraftItem item(QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"), TalkDraftItem::Kind::image);
    struct Case {
        std::exception_ptr error;
        bool withItem;
        QString text;
    };
    // The service's message is always "x", and no expected text contains it, so the wording has to
    // come from the status, the code and the item.
    const auto api = [](int status, const char* code) {
        return std::make_exception_ptr(ZazorClient::APIError(status, QString::fromLatin1(code), QStringLiteral("x")));
    };
    const QString tooBig = QStringLiteral("“photo.jpg” is over 20 MB and wasn’t added");
    // A size refusal is recognised by status 413 with any code, or by either of two codes under
    // status 400. It needs an item to name: the same 413 without one reads plainly "Not sent". A
    // TalkDraftError brings its own text, and an unfamiliar exception falls back to "Not sent".
    const Case cases[] = {
        {std::make_exception_ptr(TalkDraftError(QStringLiteral("own reason"))), true, QStringLiteral("own reason")},
        {api(413, "other"), true, tooBig},
        {api(400, "files_too_big"), true, tooBig},
        {api(400, "files_too_large"), true, tooBig},
        {api(413, "other"), false, QStringLiteral("Not sent")},
        {api(429, "talk_rate"), false, QStringLiteral("Too fast — wait a minute")},
        {std::make_exception_ptr(ZazorClient::NetworkError(NetworkFailure::timeout, QStringLiteral("t"))), true,
         QStringLiteral("No connection — not sent")},
        {api(500, "server"), true, QStringLiteral("Not sent")},
        {std::make_exception_ptr(std::runtime_error("odd")), true, QStringLiteral("Not sent")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkUploads::failureText(c.error, c.withItem ? &item : nullptr, 20), c.text) << c.text.toStdString();
}

TEST_F(TalkUploadsTest, DeliversFilesInOrderThenDeletesThem)
{
    const auto a = file(QStringLiteral("a.txt"));
    const auto b = file(QStringLiteral("b.txt"));
    // Copied before queueing, because delivery clears the draft's path and the file could not be
    // looked up afterwards.
    const QString aPath = *a->path();
    // Taken before the send so that the last check can require exactly one step, not merely some
    // change.
    const qint64 revision = data->revision(AppData::Revision::talk);
    uploads.enqueue(send({a, b}, QStringLiteral("hello")));
    settle();

    EXPECT_TRUE(uploads.sends().isEmpty());
    EXPECT_EQ(uploads.deliveredTick(), 1);
    ASSERT_TRUE(uploads.delivered());
    EXPECT_EQ(uploads.delivered()->message.id, QStringLiteral("m1"));
    // Ids are numbered in order of arrival, so this sequence shows that the post lists the files
    // in the order in which they were uploaded.
    EXPECT_EQ(postedFiles(), (QJsonArray{"file1", "file2"}));
    EXPECT_EQ(lastPost.value(QStringLiteral("text")).toString(), QStringLiteral("hello"));
    EXPECT_FALSE(QFile::exists(aPath));
    EXPECT_FALSE(a->path());
    EXPECT_EQ(data->revision(AppData::Revision::talk), revision + 1);
}

TEST_F(TalkUploadsTest, RetryUploadsOnlyWhatIsMissing)
{
    const auto a = file(QStringLiteral("a.txt"));
    const auto b = file(QStringLiteral("b.txt"));
    // The first draft uploads and the second fails. The list is then used up, so the retry gets
    // 200.
    uploadStatuses = {200, 500};
    const auto pending = send({a, b});
    uploads.enqueue(pending);
    settle();
    EXPECT_EQ(pending->failure(), QStringLiteral("Not sent"));
    EXPECT_EQ(a->phase(), Phase::sent());
    EXPECT_EQ(b->phase(), Phase::failed());
    EXPECT_EQ(b->progress(), 0.0);
    // One failed draft holds back the whole message, even though the other file is already
    // uploaded.
    EXPECT_EQ(service.count(postRoute), 0);

    uploads.retry(pending);
    // Checked before settle(): retry() clears the old failure at once, not when the new attempt
    // ends.
    EXPECT_FALSE(pending->failure());
    settle();
    // Two requests in the first attempt and one in the retry. A fourth would mean that the draft
    // already sent was uploaded again.
    EXPECT_EQ(service.count(filesRoute), 3);
    EXPECT_EQ(postedFiles(), (QJsonArray{"file1", "file2"}));
    EXPECT_EQ(uploads.deliveredTick(), 1);
}

TEST_F(TalkUploadsTest, OfflineAndAnotherAccountStopBeforeUploading)
{
    const auto pending = send({file(QStringLiteral("a.txt"))});
    // Reported before queueing, so the attempt meets the lost connection before it makes any
    // request.
    network->report(false);
    uploads.enqueue(pending);
    settle();
    EXPECT_EQ(pending->failure(), QStringLiteral("No connection — not sent"));
    EXPECT_EQ(pending->items().first()->phase(), Phase::failed());
    EXPECT_EQ(service.count(filesRoute), 0);

    network->report(true);
    // The send belongs to acc2 while the account data is that of acc1. It must fail without
    // uploading, or the files would go out under the wrong account.
    const auto foreign = send({file(QStringLiteral("b.txt"))}, std::nullopt, QStringLiteral("acc2"));
    uploads.enqueue(foreign);
    settle();
    EXPECT_EQ(foreign->failure(), QStringLiteral("Not sent"));
    EXPECT_EQ(service.count(filesRoute), 0);
    // Failed sends stay queued, and the lookup by thread and owner keeps the two accounts apart
    // although both sends are for t1.
    EXPECT_EQ(uploads.sends(QStringLiteral("t1"), QStringLiteral("acc1")), QList{pending});
    EXPECT_EQ(uploads.sends(QStringLiteral("t1"), QStringLiteral("acc2")), QList{foreign});
}

TEST_F(TalkUploadsTest, RefusedPostReadsNotSentAndKeepsDraftsSent)
{
    postStatus = 413;
    const auto pending = send({file(QStringLiteral("a.txt"))});
    uploads.enqueue(pending);
    settle();
    // The answer carries a size code, yet the text names no file: the refusal concerns the message
    // as a whole, like the 413 without an item in FailureTexts.
    EXPECT_EQ(pending->failure(), QStringLiteral("Not sent"));
    EXPECT_EQ(pending->items().first()->phase(), Phase::sent());
    // The upload succeeded but the message did not, so the draft keeps its local file; only
    // delivery or removal deletes it.
    EXPECT_TRUE(pending->items().first()->path());
}

TEST_F(TalkUploadsTest, RemovingTheLastDraftPostsTheTextOrDropsTheSend)
{
    // One failure for each of the two sends, which leaves both queued with a draft that can be
    // removed.
    uploadStatuses = {500, 500};
    const auto withText = send({file(QStringLiteral("a.txt"))}, QStringLiteral("just text"));
    const auto bare = send({file(QStringLiteral("b.txt"))});
    uploads.enqueue(withText);
    uploads.enqueue(bare);
    settle();
    ASSERT_TRUE(withText->failure() && bare->failure());

    const QString barePath = *bare->items().first()->path();
    // With neither text nor drafts left there is nothing to post, so the send goes away at once;
    // the checks below run without settle().
    uploads.removeItem(bare->items().first(), bare);
    EXPECT_EQ(uploads.sends(), QList{withText});
    EXPECT_FALSE(QFile::exists(barePath));

    // Here the text remains, so removing the draft starts a new attempt that posts the text alone.
    uploads.removeItem(withText->items().first(), withText);
    settle();
    EXPECT_TRUE(uploads.sends().isEmpty());
    // The key has to be absent, which postedFiles() could not tell from an empty list.
    EXPECT_FALSE(lastPost.contains(QStringLiteral("files")));
    EXPECT_EQ(lastPost.value(QStringLiteral("text")).toString(), QStringLiteral("just text"));
}

// Removing a send ends its upload: the request's cancellation fires, and an
// answer that still arrives marks nothing uploaded, posts nothing and shows
// no failure.
TEST_F(TalkUploadsTest, RemovingASendCancelsItsUpload)
{
    // Keeps the upload unanswered until resolve(), so the send can be removed while its request is
    // running.
    SharedOutcome<bool> answer;
    service.held.insert(filesRoute, answer);
    const auto item = file(QStringLiteral("a.txt"));
    const auto pending = send({item});
    uploads.enqueue(pending);
    ASSERT_TRUE(waitFor([&] { return service.count(filesRoute) == 1; }));
    // Held by shared pointer so that it can still be read after the send has been removed.
    const std::shared_ptr<ZazorClient::Cancellation> cancellation = service.requests.last().cancellation;
    ASSERT_TRUE(cancellation);
    EXPECT_FALSE(cancellation->isCancelled());

    uploads.remove(pending);
    EXPECT_TRUE(cancellation->isCancelled());
    // Plays the late answer: the service replies with success although the request has been
    // cancelled.
    answer.resolve(true);
    settle();
    EXPECT_FALSE(item->uploadedId());
    EXPECT_NE(item->phase(), Phase::sent());
    EXPECT_FALSE(pending->failure());
    EXPECT_EQ(service.count(postRoute), 0);
    EXPECT_EQ(uploads.deliveredTick(), 0);
}

// Removing one draft while another uploads starts a new attempt that uploads
// that draft again; the first upload's answer neither marks it sent nor lends
// it its id, and the message goes with the new upload's file.
TEST_F(TalkUploadsTest, RemovingADraftLeavesTheRunningUploadToTheNewAttempt)
{
    SharedOutcome<bool> first;
    service.held.insert(filesRoute, first);
    const auto a = file(QStringLiteral("a.txt"));
    const auto b = file(QStringLiteral("b.txt"));
    const auto pending = send({a, b});
    uploads.enqueue(pending);
    ASSERT_TRUE(waitFor([&] { return service.count(filesRoute) == 1; }));
    const std::shared_ptr<ZazorClient::Cancellation> firstCancellation = service.requests.last().cancellation;

    SharedOutcome<bool> second;
    // Replaces the held outcome for the next request only after the first has arrived, and before
    // removeItem() starts the second. In any other order both requests could wait on the same
    // outcome.
    service.held.insert(filesRoute, second);
    uploads.removeItem(b, pending);
    ASSERT_TRUE(waitFor([&] { return service.count(filesRoute) == 2; }));
    ASSERT_TRUE(firstCancellation && service.requests.last().cancellation);
    EXPECT_TRUE(firstCancellation->isCancelled());
    EXPECT_FALSE(service.requests.last().cancellation->isCancelled());

    first.resolve(true);
    settle();
    EXPECT_FALSE(a->uploadedId());
    // Only the kind is compared, since the fraction does not matter here. The draft belongs to the
    // second upload, which is still waiting.
    EXPECT_EQ(a->phase().kind, Phase::Kind::uploading);
    EXPECT_FALSE(pending->failure());
    EXPECT_EQ(service.count(postRoute), 0);

    second.resolve(true);
    settle();
    EXPECT_TRUE(uploads.sends().isEmpty());
    // The first answer used up file1 when it was resolved, so file2 proves that the id comes from
    // the second upload.
    EXPECT_EQ(postedFiles(), (QJsonArray{"file2"}));
    EXPECT_EQ(uploads.deliveredTick(), 1);
}

TEST_F(TalkUploadsTest, APhotoOverTheLimitFailsWithItsOwnText)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A limit of 0 MB makes any photo too large, so a tiny image is enough. The loader captures
    // its own copy of the bytes.
    const auto photo = TalkDraftItem::photo(0, [png] { return png; });
    const auto pending = send({photo});
    uploads.enqueue(pending);
    // The photo is converted on a worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->failure().has_value(); }, eventWaitMs));
    EXPECT_EQ(pending->failure(), QStringLiteral("“photo.jpg” is over 0 MB and wasn’t added"));
    // The thumbnail is there even though the photo was refused, so the failed draft can still show
    // a picture.
    EXPECT_FALSE(photo->thumbnail().isNull());

    // The same image under a 1 MB limit goes through: the PNG comes out as a .jpg file of
    // unchanged width, and discard() then clears the path.
    const auto fine = TalkDraftItem::photo(1, [png] { return png; });
    EXPECT_TRUE(runTask(fine->prepared()));
    ASSERT_TRUE(fine->path());
    EXPECT_TRUE(fine->path()->endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QImage(*fine->path()).width() == 64);
    fine->discard();
    EXPECT_FALSE(fine->path());
}

// An attachment's ring is its cancel button: a screen reader hears "Cancel
// sending" with the progress as the button's value, and its press takes
// the attachment out. A progress report keeps the ring, whose arc glides
// linearly to the new fraction, or goes there at once with animations off.
TEST_F(TalkUploadsTest, TheRingIsTheCancelButtonWithTheProgressAsItsValue)
{
    // The switch is global, so the guard puts it back even when an assertion leaves the test
    // early.
    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    for (const bool motion : {false, true}) {
        SCOPED_TRACE(motion);
        Animations::setEnabled(motion);
        const auto item = file(QStringLiteral("a.txt"));
        const auto pending = send({item});
        TalkPendingBubble bubble(pending, uploads);
        bubble.show();
        // The QPointer turns null if the bubble destroys its ring, so the check in the loop
        // notices a rebuilt ring instead of reading a dead object.
        const QPointer<TalkUploadRing> ring = bubble.findChild<TalkUploadRing*>(QStringLiteral("talk.pending.ring"));
        ASSERT_TRUE(ring);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ring);
        ASSERT_TRUE(accessible && accessible->valueInterface() && accessible->actionInterface());
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), L10n::Talk::uploadCancel());
        EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty());
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A ready draft already stands at one half, because preparing fills the first half of the
        // progress and uploading the second.
        EXPECT_EQ(accessible->text(QAccessible::Value), L10n::SystemNumbers().percent(0.5));

        // Each report differs from the value before it (0.5, then 0.75, 0.0 and 0.5), so every one
        // has a distance to glide. Uploading at 0.5 gives 0.5 + 0.5 / 2 = 0.75.
        const QList<std::pair<Phase, double>> reports{
            {Phase::uploading(0.5), 0.75}, {Phase::failed(), 0.0}, {Phase::ready(), 0.5}};
        for (const auto& [phase, progress] : reports) {
            SCOPED_TRACE(progress);
            item->setPhase(phase);
            QCoreApplication::processEvents();
            ASSERT_TRUE(ring && ring->isVisible()) << "a report keeps the ring";
            EXPECT_EQ(accessible->text(QAccessible::Value), L10n::SystemNumbers().percent(progress));
            EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), int(progress * 100));
            auto* glide = ring->findChild<QVariantAnimation*>();
            ASSERT_NE(glide, nullptr);
            EXPECT_EQ(glide->state() == QAbstractAnimation::Running, motion);
            if (motion) {
                EXPECT_EQ(glide->easingCurve().type(), QEasingCurve::Linear);
                // Read right after the report, while the glide is still under way; the accessible
                // value above has already reached the new number.
                EXPECT_NE(ring->shownProgress(), progress) << "no jump";
                ASSERT_TRUE(waitFor([&] { return glide->state() == QAbstractAnimation::Stopped; }));
            }
            EXPECT_DOUBLE_EQ(ring->shownProgress(), progress);
        }

        // The send was never queued in uploads, so the press is judged by the send's own item
        // list.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(pending->items().isEmpty());
    }
}

TEST(TalkPendingBubbleTest, DurationBadgeAndProgress)
{
    // Seconds are rounded before they are split: 65.4 becomes 65 and reads 1:05, while 59.6
    // becomes 60 and carries over to 1:00. Minutes do not roll over into hours, so 3600 reads
    // 60:00.
    EXPECT_EQ(TalkPendingBubble::durationText(65.4), QStringLiteral("1:05"));
    EXPECT_EQ(TalkPendingBubble::durationText(3600), QStringLiteral("60:00"));
    EXPECT_EQ(TalkPendingBubble::durationText(59.6), QStringLiteral("1:00"));
    EXPECT_EQ(TalkPendingBubble::durationText(0.4), QStringLiteral("0:00"));

    TalkDraftItem item(QStringLiteral("a"), QStringLiteral("text/plain"), TalkDraftItem::Kind::file);
    EXPECT_DOUBLE_EQ(item.progress(), 0.0);
    // Preparation counts for half of the whole, so 0.5 of it shows as 0.25.
    item.setPreparingProgress(0.5);
    EXPECT_DOUBLE_EQ(item.progress(), 0.25);
    item.setPhase(Phase::ready());
    item.setPreparingProgress(0.9);  // late report after the draft became ready
    EXPECT_EQ(item.phase(), Phase::ready());
    EXPECT_DOUBLE_EQ(item.progress(), 0.5);
    item.setPhase(Phase::uploading(0.5));
    EXPECT_DOUBLE_EQ(item.progress(), 0.75);
}

}  // namespace talk_uploads_test
