/*
 * Checks a thread's media library from its rules up to its screen, with a loopback HTTP server in
 * the place of the real one. The JSON builders make message pages, which a test queues or serves
 * from a handler before anything loads; the list or the view then fetches them, and the test
 * compares rows, entries, gallery, playback and widgets with what was sent. The fixture's context
 * gives each list a client for that server, the in-call flag and one shared playback with a fake
 * player. Answers queued in advance are used in order, so a test must queue them in the order it
 * expects requests. The chip test at the end runs on the app-data fixture and its canned service
 * instead.
 */
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkFileView.h"
#include "design-system/ui/ActionMenu.h"
#include "DozudOru/talk/library/TalkLibraryFiles.h"
#include "DozudOru/talk/library/TalkLibraryFilesView.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkVoiceView.h"
#include "l10n/generated/Talk.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/talk/library/TalkLibraryRules.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/ZazorButtonRole.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtGui/QAccessible>
#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace talk_library_test {

using Components::Schemas::TalkMediaCategory;
using Components::Schemas::TalkMessage;

// The name and MIME type say nothing about the kind: file("a", "image") is called "a.bin" and
// typed as an octet stream. A test that sorts files into categories therefore rests on `kind`
// alone.
QJsonObject file(const QString& id, const QString& kind)
{
    return {{"id", id}, {"name", id + ".bin"}, {"mime", "application/octet-stream"}, {"kind", kind}, {"size", 10}};
}

// A message of `seq` in month `month` of 2025 carrying `files` and, when
// given, a voice payload.
QJsonObject messageJson(qint64 seq, const QJsonArray& files = {}, std::optional<QJsonObject> voice = std::nullopt,
                        int month = 3, int year = 2025)
{
    // The id comes from the sequence number, so seq 42 is "m42", and expected entry ids such as
    // "m1:a" build on that. Noon UTC on the 10th lies in the same month in every time zone, which
    // keeps month headers independent of the machine.
    QJsonObject message{{"id", QStringLiteral("m%1").arg(seq)},
                        {"threadId", "t1"},
                        {"seq", seq},
                        {"authorId", "u2"},
                        {"authorName", "Ann"},
                        {"createdAt", QDateTime(QDate(year, month, 10), QTime(12, 0), QTimeZone::utc()).toString(Qt::ISODate)}};
    // With no files the key is left out instead of being sent as an empty array, so such messages
    // also cover decoding when the field is absent.
    if (!files.isEmpty())
        message.insert("files", files);
    if (voice)
        message.insert("voice", *voice);
    return message;
}

// Decodes through the schema's own fromJson, so the rules tests work on the same kind of object
// that a fetched page yields.
TalkMessage message(const QJsonObject& json)
{
    return TalkMessage::fromJson(json);
}

// Items go out in the order given, which callers keep oldest first. `hasMore` is not derived from
// the items, so a test can claim that more follows an empty page.
QByteArray page(const QList<QJsonObject>& ascending, bool hasMore)
{
    QJsonArray items;
    for (const QJsonObject& item : ascending)
        items.append(item);
    return QJsonDocument(QJsonObject{{"items", items}, {"hasMore", hasMore}}).toJson(QJsonDocument::Compact);
}

// Owns everything a list or view borrows. Tests create lists and views as locals, so these are
// gone before the server, transport and playback they point to.
class TalkLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the interface language, since a test compares accessible names with localized
        // strings.
        L10n::configure(QStringLiteral("en"), {});
        // The factory hands out a fake player for each path, so progress and seeking can be tested
        // without decoding real audio; the bytes the server sends need not be valid sound.
        playback = std::make_unique<TalkVoicePlayback>([](const QString& path) {
            return std::make_unique<FakeMediaPlayer>(path);
        });
        playback->setTemporaryFolder(folder.path());
    }

    // The callbacks capture the fixture and run when called: each client is built with the
    // server's address at that moment, and a test can flip `inCall` after the list exists. The
    // playback is passed as a raw pointer and stays owned by the fixture.
    TalkLibraryFiles::Context context(QString owner = QStringLiteral("acc1"))
    {
        return {[this] {
                    ZazorClient::Config config = app_data_fixture::testConfig();
                    config.baseURL = server.baseUrl();
                    return ZazorClient(config, &manager);
                },
                std::move(owner), [this] { return inCall; }, playback.get()};
    }

    // The page requests so far (thumbnails are fetched beside them).
    QList<LoopbackServer::Request> pageRequests() const
    {
        // Filtering by path keeps the page order while leaving out file requests, so counts and
        // the last page request stay meaningful when a view is shown.
        QList<LoopbackServer::Request> pages;
        for (const LoopbackServer::Request& request : server.requests()) {
            if (request.path().endsWith(QStringLiteral("/messages")))
                pages.append(request);
        }
        return pages;
    }

    // The query of the request `index`.
    QUrlQuery query(int index) const { return QUrlQuery(server.requests().at(index).url()); }

    TempDir folder;
    QtHttpTransport manager;
    LoopbackServer server;
    // Declared after the folder, transport and server, so it is destroyed before them and does not
    // outlive the folder it writes to.
    std::unique_ptr<TalkVoicePlayback> playback;
    bool inCall = false;
};

TEST_F(TalkLibraryTest, EntriesFollowTheCategory)
{
    // One message carries every kind at once. Images and videos belong to media, plain and audio
    // files to files, and the voice payload's file only to the voice categories, in the message's
    // own order.
    const QJsonObject voice{{"file", file("v", "audio")}, {"seconds", 3}};
    const TalkMessage mixed = message(messageJson(1, {file("a", "image"), file("b", "file"), file("c", "video"),
                                                      file("d", "audio")},
                                                 voice));
    // A message with neither files nor voice must add no entry to any category.
    const TalkMessage bare = message(messageJson(2));
    struct Case {
        TalkMediaCategory category;
        QStringList ids;
    };
    // Voice and circles both expect "m1:v": the rules take the voice payload for either and do not
    // tell the two apart themselves.
    const QList<Case> cases{{TalkMediaCategory::media, {"m1:a", "m1:c"}},
                            {TalkMediaCategory::files, {"m1:b", "m1:d"}},
                            {TalkMediaCategory::voice, {"m1:v"}},
                            {TalkMediaCategory::circles, {"m1:v"}}};
    for (const Case& c : cases) {
        QStringList ids;
        for (const TalkLibraryRules::Entry& entry : TalkLibraryRules::entries({mixed, bare}, c.category))
            ids.append(entry.id());
        EXPECT_EQ(ids, c.ids) << Components::Schemas::toRaw(c.category).toStdString();
    }
}

TEST_F(TalkLibraryTest, SectionsJoinOnlyAdjacentMonths)
{
    // The rows run newest first as March, March, February, March 2025, then March 2024. The first
    // two share a section; the fourth opens a second "March 2025" because February lies between,
    // and the last stays apart by its year. That gives sizes 2, 1, 1, 1.
    const QJsonArray photo{file("p", "image")};
    const QList<TalkMessage> rows{message(messageJson(4, photo, std::nullopt, 3)),
                                  message(messageJson(3, photo, std::nullopt, 3)),
                                  message(messageJson(2, photo, std::nullopt, 2)),
                                  message(messageJson(1, photo, std::nullopt, 3)),
                                  message(messageJson(0, photo, std::nullopt, 3, 2024))};
    // Months and days as the desktop's locale writes them, the month
    // standing alone.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QList<TalkLibraryRules::Entry> entries = TalkLibraryRules::entries(rows, TalkMediaCategory::media);
    QStringList months;
    QList<int> sizes;
    for (const TalkLibraryRules::Section& section : TalkLibraryRules::sections(entries, us)) {
        months.append(section.month);
        sizes.append(int(section.files.size()));
    }
    EXPECT_EQ(months, QStringList({"March 2025", "February 2025", "March 2025", "March 2024"}));
    EXPECT_EQ(sizes, QList<int>({2, 1, 1, 1}));
    // The month standing alone is in the nominative, "март", while the subtitle below uses the
    // abbreviated form that goes with a day. The separator before "г." is a narrow no-break space,
    // so an ordinary space here would fail.
    EXPECT_EQ(TalkLibraryRules::sections(entries, russian).first().month, QStringLiteral(u"март 2025\u202Fг."));
    // Only the beginning is compared; the text after the comma is left unchecked.
    EXPECT_TRUE(TalkLibraryRules::subtitle(rows[0], us).startsWith(QStringLiteral("Ann · Mar 10, ")));
    EXPECT_TRUE(TalkLibraryRules::subtitle(rows[0], russian).startsWith(QStringLiteral("Ann · 10 мар., ")));
}

// Each step answers one page; the table checks what was asked and what
// the list holds afterwards.
TEST_F(TalkLibraryTest, PagesBackwardsAndStops)
{
    // `before` is the cursor the request must carry, with nullopt meaning that the parameter is
    // absent. `rows` counts all messages held, `entries` only those files that fit the media
    // category.
    struct Step {
        const char* name;
        LoopbackServer::Response answer;
        std::optional<QString> before;
        int rows;
        int entries;
        bool more;
        bool failed;
    };
    const QJsonArray photo{file("p", "image")};
    const QJsonArray document{file("d", "file")};
    // The cursor is the oldest seq held. Page one brings 40 to 42, giving three rows but two
    // entries since 41 is a document, and the next request asks before 40. The failure leaves the
    // cursor at 30, so the retry repeats it. The last page has no items, so the cursor could not
    // move on; `more` must turn false despite the server's true, or the same page would be asked
    // for again and again.
    const QList<Step> steps{
        {"first page, oldest first on the wire",
         LoopbackServer::Response::json(200, page({messageJson(40, photo), messageJson(41, document), messageJson(42, photo)}, true)),
         std::nullopt, 3, 2, true, false},
        {"documents only: rows but no entries",
         LoopbackServer::Response::json(200, page({messageJson(30, document)}, true)), QStringLiteral("40"), 4, 2, true,
         false},
        {"a failure keeps the rows", LoopbackServer::Response::json(500, R"({"error":{"code":"x","message":"down"}})"),
         QStringLiteral("30"), 4, 2, true, true},
        {"the retry asks for the same page",
         LoopbackServer::Response::json(200, page({messageJson(20, photo)}, true)), QStringLiteral("30"), 5, 3, true,
         false},
        {"more without items ends the paging", LoopbackServer::Response::json(200, page({}, true)), QStringLiteral("20"), 5,
         3, false, false},
    };
    TalkLibraryFiles list(context(), QStringLiteral("t1"), TalkMediaCategory::media);
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        SCOPED_TRACE(step.name);
        // One answer and one load per step. No view is shown here to fetch thumbnails, so the
        // request's index equals the step's index, which the query lookup below relies on.
        server.enqueue(step.answer);
        runTask(list.load());
        const QUrlQuery asked = query(int(index));
        EXPECT_EQ(server.requests().at(index).path(), QStringLiteral("/api/v1/talk/threads/t1/messages"));
        EXPECT_EQ(asked.queryItemValue("limit"), QStringLiteral("30"));
        EXPECT_EQ(asked.queryItemValue("media"), QStringLiteral("media"));
        EXPECT_FALSE(asked.hasQueryItem("after"));
        // A missing parameter and an empty one are kept apart, because the first page must carry
        // no cursor at all.
        EXPECT_EQ(asked.hasQueryItem("before") ? std::optional(asked.queryItemValue("before")) : std::nullopt, step.before);
        EXPECT_EQ(list.rows().size(), step.rows);
        EXPECT_EQ(list.entries().size(), step.entries);
        EXPECT_EQ(list.more(), step.more);
        EXPECT_EQ(list.failed(), step.failed);
        EXPECT_FALSE(list.busy());
    }
    // Newest first across pages.
    EXPECT_EQ(list.rows().first().seq, 42);
    // The wire order is oldest first, so each page has to be reversed and put after the rows
    // already held: 42, 41, 40, 30, 20.
    EXPECT_EQ(list.rows().last().seq, 20);
    EXPECT_TRUE(list.showsEmpty() == false);
}

TEST_F(TalkLibraryTest, EmptyStateAndTheLoadMoreIndicator)
{
    struct Case {
        const char* name;
        QList<QByteArray> pages;
        bool empty;
    };
    const QList<Case> cases{
        {"nothing at all", {page({}, false)}, true},
        // The indicator is in view below the empty text, so it asks for the
        // next page by itself.
        {"documents only while more may come", {page({messageJson(5, {file("d", "file")})}, true), page({}, false)},
         true},
        {"one photo, last page", {page({messageJson(5, {file("p", "image")})}, false)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's log grows over all cases, so each case counts from where the previous one
        // ended.
        const qsizetype before = pageRequests().size();
        // All pages are queued up front because the view asks for the second one without any
        // action by the test.
        for (const QByteArray& body : c.pages)
            server.enqueue(LoopbackServer::Response::json(200, body));
        TalkLibraryFilesView view(context(), QStringLiteral("t1"), TalkMediaCategory::media);
        view.resize(400, 300);
        view.show();
        // The request count alone is not enough: a request is logged before its answer has been
        // applied. Waiting for idle and for no further pages makes sure the widgets show the final
        // state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageRequests().size() == before + c.pages.size() && !view.model().busy() && !view.model().more(); }, eventWaitMs));
        // Leaves time for a surplus page request to arrive, so that the count checked next would
        // reveal it.
        QTest::qWait(50);
        EXPECT_EQ(pageRequests().size(), before + c.pages.size());
        // The document with seq 5 yields no media entry but still moves the cursor, so the
        // follow-up asks before 5.
        if (c.pages.size() > 1) {
            EXPECT_EQ(QUrlQuery(pageRequests().last().url()).queryItemValue("before"), QStringLiteral("5"));
        }
        EXPECT_EQ(view.findChild<QWidget*>("talk.library.empty")->isVisible(), c.empty);
        EXPECT_FALSE(view.findChild<QWidget*>("talk.library.more")->isVisible());
    }
}

// "Nothing here yet" waits until no older page may come: a first page of
// documents only, in the photos' category, is not an empty library.
TEST_F(TalkLibraryTest, NothingHereYetWaitsForTheLastPage)
{
    // Uses the bare list, not the view: with no load-more indicator to fetch the second page by
    // itself, the state between the two pages can be examined.
    TalkLibraryFiles list(context(), QStringLiteral("t1"), TalkMediaCategory::media);
    server.enqueue(LoopbackServer::Response::json(200, page({messageJson(5, {file("d", "file")})}, true)));
    runTask(list.load());
    ASSERT_TRUE(list.entries().isEmpty());
    EXPECT_FALSE(list.showsEmpty());
    server.enqueue(LoopbackServer::Response::json(200, page({}, false)));
    runTask(list.load());
    EXPECT_TRUE(list.showsEmpty());
}

TEST_F(TalkLibraryTest, FilesAreFileViewsWhosePicturesOpenTheGalleryAndDocumentsSaveACopy)
{
    int fileFetches = 0;
    // Answers by path instead of by queue, since a shown view requests thumbnails beside its pages
    // and the order of these is not fixed. The `media` query value tells the two views' page
    // requests apart.
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        const QString path = request.path();
        if (path.endsWith(QStringLiteral("/messages"))) {
            const bool files = QUrlQuery(request.url()).queryItemValue(QStringLiteral("media")) == QStringLiteral("files");
            return LoopbackServer::Response::json(
                200, page({files ? messageJson(6, {file("d", "file")}) : messageJson(5, {file("p", "image")})}, false));
        }
        if (path.endsWith(QStringLiteral("/files/d"))) {
            // Counts downloads of the document itself, so the test can show that listing it
            // fetches nothing.
            ++fileFetches;
            return LoopbackServer::Response::text(200, "document bytes", "application/octet-stream");
        }
        return LoopbackServer::Response::text(404, "");
    });
    TalkLibraryFilesView media(context(), QStringLiteral("t1"), TalkMediaCategory::media);
    media.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media.model().busy() && media.model().rows().size() == 1; }, eventWaitMs));
    auto* tile = media.findChild<TalkFileView*>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->file().id, QStringLiteral("p"));
    // Clicking a picture only sets the model's gallery; its start index must lead back to the
    // clicked file.
    tile->click();
    ASSERT_TRUE(media.model().gallery());
    EXPECT_EQ(media.model().gallery()->items.value(media.model().gallery()->start).file.id, QStringLiteral("p"));

    TalkLibraryFilesView files(context(), QStringLiteral("t1"), TalkMediaCategory::files);
    files.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.model().busy() && files.model().rows().size() == 1; }, eventWaitMs));
    auto* document = files.findChild<TalkFileView*>(QStringLiteral("talk.library.file"));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isRow());
    // Its copy is saved from the preview its click opens, not from a menu.
    EXPECT_FALSE(ActionMenu::trigger(document, QStringLiteral("talk.file.save")));
    EXPECT_EQ(fileFetches, 0);
}

// An audio file among the files plays in its own row through the library's
// player, as the same item the chat plays, and never opens a preview.
TEST_F(TalkLibraryTest, AnAudioFilePlaysInItsRowAsInTheChat)
{
    // The file's kind is audio, which the rules place under files, so it is looked for in that
    // category and not under voice.
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path().endsWith(QStringLiteral("/messages")))
            return LoopbackServer::Response::json(200, page({messageJson(6, {file("s", "audio")})}, false));
        if (request.path().endsWith(QStringLiteral("/files/s")))
            return LoopbackServer::Response::text(200, "song bytes", "audio/mp4");
        return LoopbackServer::Response::text(404, "");
    });
    TalkLibraryFilesView files(context(), QStringLiteral("t1"), TalkMediaCategory::files);
    files.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.model().busy() && files.model().rows().size() == 1; }, eventWaitMs));
    auto* row = files.findChild<TalkAudioRow*>();
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("talk.audioRow.play")), Qt::LeftButton);
    // The playback id is built from the file's id, giving "file-s", whereas a voice message is
    // known by its message id, such as "m9". Id and owner are set as soon as the click returns.
    EXPECT_EQ(playback->id(), QStringLiteral("file-s"));
    EXPECT_EQ(playback->owner(), QStringLiteral("acc1"));
    // The player appears later than the id, once the bytes have been fetched, so it has to be
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback->player(); }, eventWaitMs));
    EXPECT_TRUE(server.requests().last().path().endsWith(QStringLiteral("/files/s")));
    playback->stop();
}

// While the first page comes the list shows a spinner and no empty text;
// an empty chat then shows the tray with "Nothing here yet".
TEST_F(TalkLibraryTest, TheFirstPageSpinsThenAnEmptyChatShowsTheTray)
{
    LoopbackServer::Response slow = LoopbackServer::Response::json(200, page({}, false));
    // Delaying the body by 300 ms holds the list in its busy state long enough for the spinner to
    // be checked; an immediate answer could finish before the first check.
    slow.chunks = {{slow.body, std::chrono::milliseconds(300)}};
    server.enqueue(slow);
    TalkLibraryFilesView view(context(), QStringLiteral("t1"), TalkMediaCategory::voice);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.model().busy(); }, eventWaitMs));
    auto* loading = view.findChild<QWidget*>("talk.library.loading");
    auto* empty = view.findChild<QWidget*>("talk.library.empty");
    ASSERT_TRUE(loading && empty);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(empty->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.model().busy(); }, eventWaitMs));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(empty->isVisible());
}

// The header of the month under the top edge stays pinned there on the
// background at 94 %, and the next month's header pushes it up as it comes.
TEST_F(TalkLibraryTest, TheMonthUnderTheTopEdgeStaysPinned)
{
    // Seq 1 to 8 fall in February and 9 to 16 in March. As the list shows the newest first, March
    // is the upper section. Sixteen rows overflow the 300-pixel view, so there is something to
    // scroll.
    QList<QJsonObject> messages;
    for (int seq = 1; seq <= 16; ++seq)
        messages.append(messageJson(seq, {file(QStringLiteral("d%1").arg(seq), "file")}, std::nullopt, seq <= 8 ? 2 : 3));
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path().endsWith(QStringLiteral("/messages")))
            return LoopbackServer::Response::json(200, page(messages, false));
        return LoopbackServer::Response::text(404, "");
    });
    TalkLibraryFilesView view(context(), QStringLiteral("t1"), TalkMediaCategory::files);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.model().busy() && view.model().rows().size() == 16; }, eventWaitMs));
    // Gives the layout a moment to settle after the rows arrive, as the positions read below
    // depend on it.
    QTest::qWait(20);
    auto* scroll = view.findChild<QScrollArea*>();
    auto* pinned = view.findChild<QWidget*>(QStringLiteral("talk.library.pinned"));
    auto* pinnedText = view.findChild<QLabel*>(QStringLiteral("talk.library.pinnedMonth"));
    ASSERT_TRUE(scroll && pinned && pinnedText);
    ASSERT_EQ(pinned->parentWidget(), scroll->viewport()) << "over the list, not in it";
    ASSERT_TRUE(PaintedFill::of(pinned));
    EXPECT_EQ(PaintedFill::of(pinned)->current(), Theme::background().withOpacity(0.94).current());
    QList<QWidget*> headers;
    for (QLabel* month : view.findChildren<QLabel*>(QStringLiteral("talk.library.month")))
        headers.append(month->parentWidget());
    ASSERT_EQ(headers.size(), 2);
    // findChildren follows the object tree, not the screen, so the headers are put in order by
    // their vertical position.
    std::sort(headers.begin(), headers.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    const QString firstMonth = headers[0]->findChild<QLabel*>()->text();
    const QString secondMonth = headers[1]->findChild<QLabel*>()->text();
    QScrollBar* bar = scroll->verticalScrollBar();
    // A scroll bar clamps its value to the maximum. If the range ended above the second header,
    // the later positions would not be reached and the checks would measure the wrong place.
    ASSERT_GT(bar->maximum(), headers[1]->y());

    EXPECT_FALSE(pinned->isVisible()) << "at the top the section's own header stands there";
    bar->setValue(headers[0]->y() + 40);
    EXPECT_TRUE(pinned->isVisible());
    EXPECT_EQ(pinnedText->text(), firstMonth);
    EXPECT_EQ(pinned->y(), 0);
    EXPECT_EQ(pinned->width(), scroll->viewport()->width());
    // The next header has come up to 5 points under the pinned one's bottom edge.
    bar->setValue(headers[1]->y() - pinned->height() + 5);
    // Scrolling to the second header's y minus the pinned height plus 5 puts that header 5 pixels
    // inside the pinned one. With a height of 30 it would stand at 25, so the pinned header must
    // move to -5 and keep the first month's text.
    EXPECT_EQ(pinnedText->text(), firstMonth);
    EXPECT_EQ(pinned->y(), -5);
    // Now the second header's top is 10 pixels above the edge, so it takes over the pinned place
    // and the offset returns to 0.
    bar->setValue(headers[1]->y() + 10);
    EXPECT_EQ(pinnedText->text(), secondMonth);
    EXPECT_EQ(pinned->y(), 0);
}

TEST_F(TalkLibraryTest, FailedFirstPageShowsOnlyRetry)
{
    TalkLibraryFilesView view(context(), QStringLiteral("t1"), TalkMediaCategory::files);
    // The failure is queued before the view is shown, so the first load meets it.
    server.enqueue(LoopbackServer::Response::json(503, R"({"error":{"code":"x","message":"down"}})"));
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.model().failed(); }, eventWaitMs));
    auto* retry = view.findChild<QPushButton*>("talk.library.retry");
    EXPECT_TRUE(retry->isVisible());
    // A failed first page also leaves the list without entries, yet it must not be presented as an
    // empty library.
    EXPECT_FALSE(view.findChild<QWidget*>("talk.library.empty")->isVisible());
    // The good answer has to be in the queue before the click, because the click starts the new
    // request.
    server.enqueue(LoopbackServer::Response::json(200, page({messageJson(7, {file("d", "file")})}, false)));
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.model().busy() && view.model().rows().size() == 1; }, eventWaitMs));
    EXPECT_FALSE(retry->isVisible());
    EXPECT_FALSE(view.model().failed());
}

TEST_F(TalkLibraryTest, GalleryStartsAtTheClickedFile)
{
    TalkLibraryFiles list(context(), QStringLiteral("t1"), TalkMediaCategory::media);
    server.enqueue(LoopbackServer::Response::json(
        200, page({messageJson(1, {file("a", "image")}),
                   messageJson(2, {file("b", "image"), file("c", "video"), file("x", "file"), file("d", "image")})},
                  false)));
    runTask(list.load());
    const TalkMessage second = list.rows().first();
    // The newest message comes first and non-media files drop out, so the gallery holds m2:b,
    // m2:c, m2:d and m1:a. File "d" has index 3 in its message but index 2 here, since "x" is
    // skipped.
    list.openGallery(second.id, second.files->at(3));
    ASSERT_TRUE(list.gallery());
    EXPECT_EQ(list.gallery()->items.size(), 4);
    EXPECT_EQ(list.gallery()->start, 2);
    EXPECT_EQ(list.gallery()->items.at(2).id(), QStringLiteral("m2:d"));
    // An id that matches no entry falls back to the first item; the gallery still opens.
    list.openGallery(QStringLiteral("gone"), second.files->at(0));
    EXPECT_EQ(list.gallery()->start, 0);
    list.closeGallery();
    EXPECT_FALSE(list.gallery());
}

TEST_F(TalkLibraryTest, VoicePlaysThroughTheSharedPlayerUnlessInACall)
{
    const QJsonObject voice{{"file", file("v", "audio")}, {"seconds", 3}};
    // The owner must reach the playback unchanged, also when it is empty.
    for (const QString& owner : {QStringLiteral("acc1"), QString()}) {
        TalkLibraryFiles list(context(owner), QStringLiteral("t1"), TalkMediaCategory::voice);
        server.enqueue(LoopbackServer::Response::json(200, page({messageJson(9, {}, voice)}, false)));
        runTask(list.load());
        const TalkLibraryRules::Entry entry = list.entries().first();

        // The flag is read at the time of the call, so the same list first refuses and then plays.
        // While in a call, play() must leave the playback without an id.
        inCall = true;
        list.play(entry);
        EXPECT_FALSE(playback->id());

        inCall = false;
        server.enqueue(LoopbackServer::Response::text(200, "voice-bytes", "audio/mp4"));
        list.play(entry);
        // Checked without waiting: id, owner and author are set when play() returns, while the
        // player and its file come only after the download.
        EXPECT_EQ(playback->id(), QStringLiteral("m9"));
        EXPECT_EQ(playback->owner(), owner);
        EXPECT_EQ(playback->author(), QStringLiteral("Ann"));
        EXPECT_FALSE(playback->video());
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback->player(); }, eventWaitMs));
        // The stored file ends in .m4a although the message calls it "v.bin".
        EXPECT_TRUE(playback->file()->endsWith(QStringLiteral(".m4a")));
        EXPECT_TRUE(server.requests().last().path().endsWith(QStringLiteral("/files/v")));
        // Clears the playback for the next round, whose in-call check expects no id.
        playback->stop();
    }
}

// A voice message in the library is drawn as in the chat: its play button
// plays it through the shared player, its waveform seeks while it is
// dragged, and "To text" folds the transcript away and shows it again.
TEST_F(TalkLibraryTest, VoiceMessagesPlaySeekAndFoldTheirTranscript)
{
    QJsonArray wave;
    for (int i = 0; i < 20; ++i)
        wave.append(50);
    const QJsonObject voice{
        {"file", file("v", "audio")}, {"seconds", 3}, {"waveform", wave}, {"transcript", "Buy bread on the way home"}};
    server.enqueue(LoopbackServer::Response::json(200, page({messageJson(9, {}, voice)}, false)));
    TalkLibraryFilesView view(context(), QStringLiteral("t1"), TalkMediaCategory::voice);
    view.resize(420, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<TalkVoiceView*>(); }, eventWaitMs));
    // The object name ends in the entry id, the message id and the file id joined by a colon.
    auto* row = view.findChild<TalkVoiceView*>(QStringLiteral("talk.library.voice.m9:v"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(view.findChild<TalkAudioRow*>());
    // Asking for the layout at the row's own width gives the rectangles the mouse events below aim
    // at, so the test needs no fixed coordinates except the wave's size.
    const TalkBubbleLayout shown = row->layout(row->width());
    EXPECT_FALSE(shown.rectOf(TalkBubbleLayout::Kind::transcript).isNull());
    const QRect waveform = shown.rectOf(TalkBubbleLayout::Kind::voiceWave);
    EXPECT_EQ(waveform.size(), QSize(100, 26));

    server.enqueue(LoopbackServer::Response::text(200, "voice-bytes", "audio/mp4"));
    QTest::mouseClick(row, Qt::LeftButton, {}, shown.rectOf(TalkBubbleLayout::Kind::voicePlay).center());
    EXPECT_EQ(playback->id(), QStringLiteral("m9"));
    // Seeking is tested only once the player exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback->player(); }, eventWaitMs));
    const int y = waveform.center().y();
    // On a wave 100 pixels wide a quarter lies 25 pixels in, so progress is about 0.25. The
    // tolerance of 0.02 allows for 2 pixels of rounding.
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(waveform.left() + waveform.width() / 4, y));
    EXPECT_NEAR(playback->progress(), 0.25, 0.02);
    // The button is still held, so progress must follow the drag to 0.75 before the release.
    QTest::mouseMove(row, QPoint(waveform.left() + waveform.width() * 3 / 4, y));
    EXPECT_NEAR(playback->progress(), 0.75, 0.02);
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(waveform.left() + waveform.width() * 3 / 4, y));

    const int unfolded = row->heightForWidth(row->width());
    // Taken from the layout before folding and used for both clicks, so the button must still be
    // under this point once the transcript is hidden.
    const QPoint toText = shown.rectOf(TalkBubbleLayout::Kind::transcriptButton).center();
    QTest::mouseClick(row, Qt::LeftButton, {}, toText);
    EXPECT_TRUE(row->transcriptHidden());
    EXPECT_LT(row->heightForWidth(row->width()), unfolded);
    EXPECT_TRUE(row->layout(row->width()).rectOf(TalkBubbleLayout::Kind::transcript).isNull());
    QTest::mouseClick(row, Qt::LeftButton, {}, toText);
    EXPECT_FALSE(row->transcriptHidden());
    // Unfolding must bring back exactly the former height, or the list would shift with each
    // toggle.
    EXPECT_EQ(row->heightForWidth(row->width()), unfolded);

    // A screen reader reaches the same three controls, and pressing "To
    // text" folds the transcript as a click does.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(accessible);
    // The order is play, seek, transcribe. The play control is named by the length, so 3 seconds
    // reads "0:03".
    ASSERT_EQ(accessible->childCount(), 3);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), QStringLiteral("0:03"));
    EXPECT_EQ(accessible->child(1)->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->child(1)->text(QAccessible::Name), L10n::Talk::voiceSeek());
    EXPECT_EQ(accessible->child(2)->text(QAccessible::Name), L10n::Talk::Ai::transcribe());
    accessible->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(row->transcriptHidden());
    // The slider's value is a fraction of the whole, like progress(), so 0.5 seeks to the middle.
    accessible->child(1)->valueInterface()->setCurrentValue(0.5);
    EXPECT_NEAR(playback->progress(), 0.5, 0.02);
    playback->stop();
}

// Takes its service, account and settle() from the app-data fixture, since the whole screen needs
// account data and not just a list context.
class TalkLibraryScreenTest : public app_data_fixture::AppDataTest {};

// The chips are one row that scrolls sideways; the chosen one is filled in
// the accent colour and comes to the middle of the row.
TEST_F(TalkLibraryScreenTest, TheChipsScrollSidewaysToTheChosenOne)
{
    // Messages and recordings both come back empty, so any chip can be chosen without content
    // playing a part.
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, R"({"items":[],"hasMore":false})");
    service.answer("GET /api/v1/talk/threads/t1/recordings", 200, R"({"transcribe":false,"items":[]})");
    const auto data = account();
    TalkLibraryScreen screen(*data, QStringLiteral("t1"));
    // The width of 320 is narrow enough for the chips to overflow, which the check on the scroll
    // range confirms.
    screen.resize(320, 500);
    screen.show();
    settle();
    auto* strip = screen.findChild<HorizontalStrip*>(QStringLiteral("talk.library.chips"));
    auto* media = screen.findChild<QPushButton*>(QStringLiteral("talk.library.chip.media"));
    auto* files = screen.findChild<QPushButton*>(QStringLiteral("talk.library.chip.files"));
    auto* calls = screen.findChild<QPushButton*>(QStringLiteral("talk.library.chip.calls"));
    ASSERT_TRUE(strip && media && files && calls);
    EXPECT_EQ(calls->y(), media->y()) << "one row, no wrapping";
    EXPECT_EQ(ZazorButtonRoles::of(media), ZazorButtonRole::chip);
    QScrollBar* bar = strip->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the row is wider than the screen";
    EXPECT_EQ(bar->value(), 0);

    for (QPushButton* chosen : {files, calls}) {
        SCOPED_TRACE(chosen->objectName().toStdString());
        chosen->click();
        settle();
        EXPECT_TRUE(chosen->isChecked());
        // Centring puts the chip's middle at half the viewport's width, limited to what the bar
        // can reach. A chip centred at x 400 in a 320-pixel viewport asks for 240; with a maximum
        // of 200 the bar stops at 200.
        const int centred = chosen->geometry().center().x() - strip->viewport()->width() / 2;
        EXPECT_EQ(bar->value(), std::clamp(centred, 0, bar->maximum()));
        // The clamp alone would also accept 0, so this makes sure the row really moved.
        EXPECT_GT(bar->value(), 0);
    }
}

}  // namespace talk_library_test
