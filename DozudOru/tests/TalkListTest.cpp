/*
 * Tests the chat list from its plain sorting and text rules up to the widgets on screen, with a
 * scripted service answering the requests. Small builders make threads, messages and people whose
 * titles and names follow from their ids, and the assertions look rows up by those same texts. The
 * fixture opens an account's data and scripts default answers; a test replaces answers before it
 * triggers a load, then settles events and reads the model, the rows or the recorded requests.
 * Tests that must look at a half-done load hold the answers back, act, and then release them.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/talk/TalkBadge.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/TalkEntryLine.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/talk/TalkListItems.h"
#include "DozudOru/talk/TalkListModel.h"
#include "DozudOru/talk/TalkListRules.h"
#include "DozudOru/talk/TalkListView.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/TalkPersonPicker.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/TalkThreadFace.h"
#include "DozudOru/talk/TalkThreadRowDelegate.h"
#include "l10n/engine/L10n.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "design-system/Theme.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMimeData>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtWidgets/QLineEdit>

#include "design-system/ZazorButton.h"

#include "testing/WaitFor.h"

namespace talk_list_test {

using namespace app_data_fixture;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;

// A thread of the given kind; the rest is filled as the service would.
TalkThread thread(const QString& id, TalkThreadKind kind = TalkThreadKind::group)
{
    TalkThread made;
    made.id = id;
    made.kind = kind;
    // Widget tests find rows by this text, so the prefix and the id must stay in step with the
    // lookups that build the same title.
    made.title = QStringLiteral("Chat ") + id;
    // Threads share one fixed time, so recency does not order them unless a test sets another
    // time. The fixture's clock stands exactly one day later.
    made.updatedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 0), QTimeZone::utc());
    return made;
}

// The pin number gives the place among pinned chats, lowest first. Two chats may carry the same
// number.
TalkThread pinned(const QString& id, qint64 pin, TalkThreadKind kind = TalkThreadKind::group)
{
    TalkThread made = thread(id, kind);
    made.pin = pin;
    return made;
}

// Parses the given content first and then writes the fixed fields over it, so an author or
// creation time named in the JSON is lost. The sequence number is the exception: a given one is
// kept, and 1 fills the gap.
TalkMessage message(const QString& author, const char* json = "{}")
{
    QJsonObject object = JsonReader::parse(json).toObject();
    object.insert("id", "m");
    object.insert("threadId", "t");
    object.insert("seq", object.value("seq").toInteger(1));
    object.insert("authorId", author);
    object.insert("authorName", "Ann");
    object.insert("createdAt", "2025-03-01T10:00:00Z");
    return TalkMessage::fromJson(object);
}

// The name follows from the id, so u2 reads as "Person u2" where a test expects it inside a longer
// text.
TalkPerson person(const QString& id)
{
    TalkPerson made;
    made.id = id;
    made.name = QStringLiteral("Person ") + id;
    return made;
}

// Varies the chats switch alone and leaves the other features on. The placeholder stands outside
// quotes, so the parsed value is a JSON boolean and not a string.
TalkConfig config(bool chats)
{
    return TalkConfig::fromJson(JsonReader::parse(
        QStringLiteral(R"({"chats":%1,"calls":true,"video":true,"direct":true,"files":true,"voice":true,
            "toItem":true,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})")
            .arg(chats ? "true" : "false")
            .toUtf8()));
}

// Keeps the order of the list, so comparing the result checks membership and order at once.
QStringList ids(const QList<TalkThread>& threads)
{
    QStringList out;
    for (const TalkThread& entry : threads)
        out.append(entry.id);
    return out;
}

// Each section as "Title: id id".
QStringList layout(const QList<TalkListSection>& sections)
{
    // A section without threads would still give an entry, a title with nothing after the colon,
    // so an unexpected empty section makes the comparison fail.
    QStringList out;
    for (const TalkListSection& section : sections)
        out.append(section.title + QStringLiteral(": ") + ids(section.threads).join(' '));
    return out;
}

// A person's look draws its figure whatever number its version is: the
// figure is always of version 1, not the standard one for a fraction.
TEST(TalkContactAvatar, ALookOfAnyVersionDrawsItsFigure)
{
    for (const char* version : {"1", "2.5", "0", "-3"}) {
        SCOPED_TRACE(version);
        // The version is spliced in without quotes, so the parser meets a real JSON number, the
        // fraction and the negative one included.
        const QByteArray look = QByteArray(R"({"v":)") + version
                                + R"(,"style":"animal","age":"kid","animal":"fox","accessory":"glasses",)"
                                  R"("skin":"#D9774A","top":"#B04E2A"})";
        Components::Schemas::TalkPerson person;
        person.id = QStringLiteral("u2");
        person.name = QStringLiteral("Dana");
        person.avatar = Components::Schemas::AvatarSpec::fromJson(QJsonDocument::fromJson(look).object());
        const AvatarTraits figure = TalkContactAvatar::figureOf(person);
        EXPECT_EQ(figure.v, 1);
        EXPECT_EQ(figure.style, AvatarStyle::animal);
        EXPECT_EQ(figure.animal, AvatarAnimal::fox);
        EXPECT_EQ(figure.accessory, AvatarAccessory::glasses);
        EXPECT_EQ(figure.skin, QStringLiteral("#D9774A"));
    }
}

// Runs one mixed set of threads through four filters. Pins have a section of their own under "all"
// and "unread", but under "circles" and "direct" they return to the section of their kind: p2
// joins Circles, while p1 and p3 join Groups.
TEST(TalkListRules, SectionsFollowTheFilter)
{
    // The expected section titles are English words, so the language has to be set before the
    // rules run.
    L10n::configure(QStringLiteral("en"), {});
    TalkThread quiet = thread("g2");
    TalkThread talked = thread("g1");
    // This message lifts g1 above g2 although g2 comes first in the input and both have the same
    // time: a chat with a last message sorts ahead of one without.
    talked.lastMessage = message("u2");
    TalkThread meeting = thread("m1");
    meeting.bookingMeeting = true;
    TalkThread oddMeeting = thread("d2", TalkThreadKind::direct);
    // A direct chat marked as a booking meeting appears under none of the four filters; d2 is
    // missing from each expected layout. The group m1 with the same mark gets the Meetings
    // section.
    oddMeeting.bookingMeeting = true;
    TalkThread unreadPin = pinned("p2", 1, TalkThreadKind::circle);
    unreadPin.unread = 3;
    TalkThread unreadDirect = thread("d1", TalkThreadKind::direct);
    unreadDirect.unread = 1;
    const QList<TalkThread> threads{quiet, pinned("p1", 3), talked, meeting, unreadPin, thread("c1", TalkThreadKind::circle),
                                    thread("s1", TalkThreadKind::space), unreadDirect, oddMeeting, pinned("p3", 3)};
    const struct {
        const char* filter;
        QStringList sections;
    } cases[] = {
        {"all",
         {"Pinned: p2 p1 p3", "Circles: c1", "Islands: s1", "Direct: d1", "Groups: g1 g2", "Meetings: m1"}},
        {"unread", {"Pinned: p2", "Direct: d1"}},
        {"circles", {"Circles: p2 c1", "Islands: s1"}},
        {"direct", {"Direct: d1", "Groups: g1 g2 p1 p3", "Meetings: m1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(layout(TalkListRules::sections(threads, c.filter)), c.sections);
    }
    // Pins are collected across kinds, in the order of the Pinned section: p2 has pin 1 and leads,
    // then p1 and p3, which tie on 3 and keep their input order.
    EXPECT_EQ(TalkListRules::pinnedIds(threads), QStringList({"p2", "p1", "p3"}));
}

// Both functions return an optional list. An empty optional means the request was refused or
// changes nothing, so a caller has no new order to save.
TEST(TalkListRules, PinsStopAtTheLimitAndMoveByDrop)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QString::number(i));
    // With ten pins an eleventh is refused, while taking one off a full list still works and
    // leaves nine.
    EXPECT_FALSE(TalkListRules::togglePin(ten, "new"));
    EXPECT_EQ(TalkListRules::togglePin(ten, "3")->size(), 9);
    // A newly pinned chat goes to the end of the order.
    EXPECT_EQ(*TalkListRules::togglePin({"a"}, "b"), QStringList({"a", "b"}));

    const QStringList pins{"a", "b", "c"};
    // The dragged pin takes the index its target had before the move. "a" onto "c" aims at index
    // 2: without "a" the list is b c, and inserting at 2 gives b c a. "c" onto "a" aims at index 0
    // and gives c a b.
    EXPECT_EQ(*TalkListRules::movePin(pins, "a", "c"), QStringList({"b", "c", "a"}));
    EXPECT_EQ(*TalkListRules::movePin(pins, "c", "a"), QStringList({"c", "a", "b"}));
    // Dropping a pin on itself and moving an id that is not pinned both give no list.
    EXPECT_FALSE(TalkListRules::movePin(pins, "b", "b"));
    EXPECT_FALSE(TalkListRules::movePin(pins, "x", "a"));
}

// A contact is left out once a direct chat has that person as its peer. Here u2 is the peer of
// "d", so u3 alone is offered.
TEST(TalkListRules, ContactsWithoutAChatOnlyUnderDirect)
{
    TalkThread withPeer = thread("d", TalkThreadKind::direct);
    withPeer.peer = person("u2");
    const QList<TalkThread> threads{withPeer, thread("g")};
    const QList<TalkPerson> contacts{person("u2"), person("u3")};
    const auto offered = TalkListRules::contactsWithoutChat(threads, contacts, "direct", config(true));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].id, "u3");
    EXPECT_TRUE(TalkListRules::contactsWithoutChat(threads, contacts, "all", config(true)).isEmpty());
    // Contacts need settings that turn chats on. Settings that turn them off and settings not yet
    // known both give an empty list.
    EXPECT_TRUE(TalkListRules::contactsWithoutChat(threads, contacts, "direct", config(false)).isEmpty());
    EXPECT_TRUE(TalkListRules::contactsWithoutChat(threads, contacts, "direct", std::nullopt).isEmpty());
}

TEST(TalkText, SmallRulesInTables)
{
    EXPECT_EQ(talkNameHash(""), 0);
    // Each letter multiplies the hash by 31 and adds its code, modulo 65536: "A" is 65, and "AB"
    // is 65 * 31 + 66 = 2081.
    EXPECT_EQ(talkNameHash("A"), 65);
    EXPECT_EQ(talkNameHash("AB"), 2081);
    // A letter outside the basic plane counts once, with its low 16 bits.
    EXPECT_EQ(talkNameHash(QString::fromUcs4(U"\U0001F600")), 0xF600);
    EXPECT_EQ(talkNameHash("Анна"), talkNameHash("Анна"));
    EXPECT_NE(talkNameHash("Анна"), talkNameHash("Anna"));
    // Builds the same hash step by step for a name long enough to wrap many times; 0x44F is the
    // code of the repeated letter. Reducing at each step keeps the product far below the 32-bit
    // limit.
    quint32 expected = 0;
    const QString longName(1000, QChar(u'я'));
    for (int i = 0; i < 1000; ++i)
        expected = (expected * 31 + 0x44F) % 65536;
    EXPECT_EQ(talkNameHash(longName), expected);

    // 99 is the last count written out and 100 is the first to become "99+". Zero and negative
    // counts give no text, so a row has nothing to draw for them.
    for (const auto& [unread, text] : std::initializer_list<std::pair<qint64, const char*>>{
             {0, ""}, {-1, ""}, {7, "7"}, {99, "99"}, {100, "99+"}, {1000, "99+"}})
        EXPECT_EQ(TalkText::unreadCount(unread), QString::fromLatin1(text)) << unread;

    EXPECT_EQ(TalkBadge::tint(""), TalkBadge::tint("zzzz"));
    // Different ids can share a tint, as these two do, so a tint cannot tell chats apart. An empty
    // id gets a tint as well.
    EXPECT_EQ(TalkBadge::tint("abc0001"), TalkBadge::tint("6"));
    EXPECT_NE(TalkBadge::tint("0001"), TalkBadge::tint("0002"));
    // Leading spaces and tabs are skipped before the first letter is taken and raised to upper
    // case. A title of spaces alone gives no letter.
    EXPECT_EQ(TalkBadge::letter("  \tanna"), "A");
    EXPECT_EQ(TalkBadge::letter("   "), "");
    EXPECT_EQ(TalkEntryLine::title(0), "Chats");
    // The entry line writes the full number, without the "99+" cap of the row counts, and drops
    // the count altogether at zero.
    EXPECT_EQ(TalkEntryLine::title(1500), "Chats · 1500");
}

// Each case is the JSON content of one message and the single line a row shows for it. Line breaks
// become spaces, and a deletion time wins over a text that is still present.
TEST(TalkText, PreviewsOfEachKindOfMessage)
{
    L10n::configure(QStringLiteral("en"), {});
    // The two file cases differ in one key. With an empty "text" present the preview stays empty;
    // with no "text" at all the file's name stands in.
    const struct {
        const char* json;
        const char* preview;
    } cases[] = {
        {R"({"text":"line one\nline two"})", "line one line two"},
        {R"({"text":"","files":[{"id":"f","name":"a.pdf","mime":"x","kind":"file","size":1}]})", ""},
        // An AI answer is read by the chat's own markdown: only bold and the
        // bullet change, single underscores stay.
        {R"({"text":"**Bold** and _it_\n\n- list","ai":{"provider":"p","model":"m"}})", "Bold and _it_ • list"},
        {R"({"files":[{"id":"f","name":"a.pdf","mime":"x","kind":"file","size":1}]})", "📎 a.pdf"},
        {R"({"voice":{"file":{"id":"f","name":"v","mime":"x","kind":"audio","size":1},"seconds":3}})", "🎙 Voice message"},
        {R"({"text":"gone","deletedAt":"2025-03-01T10:00:00Z"})", "Message deleted"},
        {R"({"system":{"type":"call","callId":"c","video":false,"endReason":"missed"}})", "Missed call"},
    };
    // The expected texts hold emoji and a bullet, so they are read as UTF-8; reading them as
    // Latin-1 would split those characters.
    for (const auto& c : cases)
        EXPECT_EQ(TalkText::preview(message("u2", c.json)), QString::fromUtf8(c.preview)) << c.json;
}

// In a group the line starts with the author, and with "You" for one's own message. In a direct
// chat the other person's message has no prefix, because there is just one other person to have
// written it.
TEST(TalkText, RowPrefixesAndCallLine)
{
    L10n::configure(QStringLiteral("en"), {});
    TalkThread group = thread("g");
    group.lastMessage = message("u2", R"({"text":"hi"})");
    EXPECT_EQ(TalkThreadFace::messageLine(group, "me"), "Ann: hi");
    // Deletion replaces the text but not the prefix, so the line still says who wrote the message.
    group.lastMessage = message("me", R"({"text":"hi","deletedAt":"2025-03-01T10:00:00Z"})");
    EXPECT_EQ(TalkThreadFace::messageLine(group, "me"), "You: Message deleted");
    TalkThread direct = thread("d", TalkThreadKind::direct);
    direct.lastMessage = message("u2", R"({"text":"hi"})");
    EXPECT_EQ(TalkThreadFace::messageLine(direct, "me"), "hi");
    // An AI answer carries the user's own author id, yet it must not be credited to "You". The
    // checks ask for some label before the text and leave its wording open.
    direct.lastMessage = message("me", R"({"text":"hi","ai":{"provider":"p","model":"m"}})");
    EXPECT_TRUE(TalkThreadFace::messageLine(direct, "me").endsWith(": hi"));
    EXPECT_FALSE(TalkThreadFace::messageLine(direct, "me").startsWith("You"));

    TalkThread calling = thread("c");
    // The participants below include "gone", who is not among these members. The preview has to
    // take its name from a member it can find, here "Person u2".
    calling.members = {person("me"), person("u2")};
    calling.call = Components::Schemas::TalkCall::fromJson(JsonReader::parse(
        R"({"id":"c","threadId":"c","ring":true,"video":false,"status":"active","createdBy":"u2",
            "participants":["me","u2","gone"],"endsAt":"2025-03-01T11:00:00Z","createdAt":"2025-03-01T10:00:00Z"})"));
    const QLocale english(QLocale::English);
    // The thread's own time is passed as the current time, so the face does not depend on the day
    // the test runs.
    const TalkThreadFace face = TalkThreadFace::of(calling, "me", calling.updatedAt, english);
    EXPECT_TRUE(face.previewIsCall);
    EXPECT_TRUE(face.preview.contains("Person u2"));
    // With the reader as the sole participant there is nobody else to name, and the line falls
    // back to its general wording.
    calling.call->participants = {"me"};
    EXPECT_TRUE(TalkThreadFace::of(calling, "me", calling.updatedAt, english).preview.endsWith(
        L10n::Talk::Call::inThisChat()));
}

// Gives each test a signed-in account, a fixed clock and a service that by default has chats on
// and one thread, t1. The helpers below replace those scripted answers, so call them before the
// load that should see them.
class TalkList : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // One day after the time the threads carry. Cache ages are counted back from this moment,
        // so moving it does not change what "fresh" means in the tests.
        clock.setNow(QDateTime(QDate(2025, 3, 2), QTime(10, 0), QTimeZone::utc()));
        data = account();
        answerConfig(true);
        answerThreads({thread("t1")});
    }
    void TearDown() override
    {
        // Released by hand before the base class tears down. A member would otherwise live until
        // the fixture is destroyed, which GoogleTest does after TearDown.
        data.reset();
        AppDataTest::TearDown();
    }
    void answerConfig(bool chats)
    {
        service.answer("GET /api/v1/talk/config", 200, JsonWriter::serialize(config(chats)));
    }
    // Scripts one page of the list. The contacts travel in the same answer as the threads, so a
    // test that needs both must pass them together.
    void answerThreads(const QList<TalkThread>& threads, std::optional<QString> next = {},
                       const QList<TalkPerson>& contacts = {})
    {
        QJsonObject page{{"items", QJsonValue(JsonWriter::encode(threads))}, {"contacts", JsonWriter::encode(contacts)}};
        // The key is left out when there is no next page, and the model reads its absence as the
        // end of the list.
        if (next)
            page.insert("nextCursor", *next);
        service.answer("GET /api/v1/talk/threads", 200, JsonWriter::serialize(page));
    }
    void cacheList(const QList<TalkThread>& threads, qint64 ageSeconds)
    {
        // Writes through the cache's own save function with a time in the past, so the entry has
        // the form a load reads back.
        TalkCache::saveList(data->store(), {clock.now().addSecs(-ageSeconds), config(true), threads});
    }
};

// A cached list is shown while it is less than 24 hours old: at 86399 seconds it appears, at
// exactly 86400 it does not.
TEST_F(TalkList, TheCachedListShowsWhileFreshAndFirstLoadsOnly)
{
    for (const auto& [age, shown] : std::initializer_list<std::pair<qint64, bool>>{{86399, true}, {86400, false}}) {
        SCOPED_TRACE(age);
        cacheList({thread("cached")}, age);
        // Holds the service's answers back, so the state between reading the cache and hearing
        // from the service can be seen. It must be set before the load starts.
        service.gate = SharedOutcome<bool>();
        TalkListModel model(*data);
        model.reload();
        settle();
        EXPECT_EQ(ids(model.threads()), shown ? QStringList({"cached"}) : QStringList());
        service.gate->resolve(true);
        // Resolving lets the waiting requests go; clearing the gate keeps it from applying to
        // later ones.
        service.gate.reset();
        settle();
        EXPECT_EQ(ids(model.threads()), QStringList({"t1"}));
    }
    // A second load never reads the cache, even when the service fails.
    TalkListModel model(*data);
    runTask(model.load(false));
    // Stored after the first load, because that load saves its own list to the cache. The
    // differing id would show up in the result if the second load read the cache.
    cacheList({thread("cached")}, 0);
    service.answer("GET /api/v1/talk/config", 503, "{}");
    runTask(model.load(false));
    EXPECT_EQ(ids(model.threads()), QStringList({"t1"}));
}

// The list loads each time it comes on screen and follows changes of chats
// only while shown; leaving the screen drops the load that runs.
TEST_F(TalkList, TheListLoadsOnEveryAppearanceAndFollowsChangesOnlyWhileShown)
{
    const QString threads = QStringLiteral("GET /api/v1/talk/threads");
    TalkListView view(*data);
    view.show();
    settle();
    EXPECT_EQ(service.count(threads), 1);
    view.hide();
    // Raised while the list is hidden: it must cause no request now and no additional one later.
    // The next appearance brings the count to 2, not 3.
    data->raise(AppData::Revision::talk);
    settle();
    EXPECT_EQ(service.count(threads), 1) << "nobody sees a hidden list";
    view.show();
    settle();
    EXPECT_EQ(service.count(threads), 2);
    data->raise(AppData::Revision::talk);
    settle();
    EXPECT_EQ(service.count(threads), 3);

    // The gate goes up before the change is raised, so the load it starts is still waiting when
    // the view is hidden. Its answer, "late", then arrives with nobody to take it.
    service.gate = SharedOutcome<bool>();
    answerThreads({thread("late")});
    data->raise(AppData::Revision::talk);
    settle();
    view.hide();
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(ids(view.model().threads()), QStringList({"t1"})) << "the dropped load shows nothing";
}

// Sorts failures into two groups. A 503 or a 402 leaves the cached list in place, while a 401 or
// settings with chats off clear both the shown threads and the cache.
TEST_F(TalkList, RefusalsEmptyTheListAndOtherFailuresKeepIt)
{
    cacheList({thread("cached")}, 0);
    service.answer("GET /api/v1/talk/config", 503, R"({"error":{"code":"down","message":"Down"}})");
    TalkListModel kept(*data);
    runTask(kept.load(false));
    // A failed load still counts as loaded once it has the cached list to show.
    EXPECT_TRUE(kept.loaded());
    EXPECT_EQ(ids(kept.threads()), QStringList({"cached"}));
    EXPECT_TRUE(TalkCache::list(data->store()));

    service.answer("GET /api/v1/talk/config", 402, R"({"error":{"code":"pay","message":"Pay"}})");
    runTask(kept.load(false));
    EXPECT_TRUE(TalkCache::list(data->store()));

    service.answer("GET /api/v1/talk/config", 401, R"({"error":{"code":"auth","message":"No"}})");
    // A new model starts from the cached list, so the empty result shows that the 401 took away
    // what the cache had offered.
    TalkListModel refused(*data);
    runTask(refused.load(false));
    EXPECT_TRUE(refused.threads().isEmpty());
    EXPECT_FALSE(refused.config());
    EXPECT_FALSE(TalkCache::list(data->store()));
    // After a refusal the settings are unknown, so the screen must claim neither that there are no
    // chats nor that chats are switched off.
    EXPECT_FALSE(refused.showsEmptyText());
    EXPECT_FALSE(refused.chatsOff());

    answerConfig(false);
    // The 401 above removed the cached list, so it is stored again; without this the last check of
    // the cache would prove nothing.
    cacheList({thread("cached")}, 0);
    TalkListModel off(*data);
    runTask(off.load(false));
    EXPECT_TRUE(off.threads().isEmpty());
    EXPECT_TRUE(off.chatsOff());
    // Chats being off has its own state and must not show as an empty list.
    EXPECT_FALSE(off.showsEmptyText());
    EXPECT_FALSE(TalkCache::list(data->store()));
}

TEST_F(TalkList, ARefusalThatArrivesAfterTheListClosedChangesNothing)
{
    cacheList({thread("cached")}, 0);
    service.answer("GET /api/v1/talk/config", 401, R"({"error":{"code":"auth","message":"No"}})");
    service.gate = SharedOutcome<bool>();
    auto model = std::make_unique<TalkListModel>(*data);
    model->reload();
    settle();
    // Makes sure the request is already waiting at the gate. If the model were destroyed before
    // asking, no refusal could arrive and the test would pass without testing anything.
    ASSERT_EQ(service.count("GET /api/v1/talk/config"), 1);
    // Destroys the model in the middle of its load. The refusal that follows must not reach the
    // stored list through it.
    model.reset();
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_TRUE(TalkCache::list(data->store())) << "the next load forgets it, not a closed list";
}

// The first page has 60 threads, ten more than the cache keeps, so the model holds 60 and the
// cache 50.
TEST_F(TalkList, PagesAppendAndOnlyTheFirstIsCached)
{
    QList<TalkThread> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(thread(QString::number(i)));
    answerThreads(sixty, QStringLiteral("next1"), {person("u9")});
    TalkListModel model(*data);
    runTask(model.load(false));
    EXPECT_EQ(TalkCache::list(data->store())->threads.size(), 50);
    EXPECT_EQ(model.nextCursor(), QStringLiteral("next1"));

    answerThreads({thread("later")});
    // Asks for the next page: its one thread goes after the 60 already held. The page brings no
    // contacts, and the contact from the first page stays.
    runTask(model.load(true));
    EXPECT_EQ(model.threads().size(), 61);
    EXPECT_EQ(model.threads().last().id, "later");
    EXPECT_EQ(model.contacts().size(), 1);
    EXPECT_FALSE(model.nextCursor());
    // The count is still 50 and the second page has not replaced the first: saving the later page
    // would have left a single thread here.
    EXPECT_EQ(TalkCache::list(data->store())->threads.size(), 50);
    // The list request is the last one a load makes, so the cursor can be read from the end of the
    // record.
    const auto& last = service.requests.last();
    EXPECT_EQ(QUrlQuery(last.url).queryItemValue("cursor"), "next1");
}

// "Earlier" is the list's last row while a next page waits; Space on it,
// as on any focused button, or a click loads that page, after which it goes.
TEST_F(TalkList, EarlierIsTheListsLastRowAndLoadsTheNextPage)
{
    answerThreads({thread("a")}, QStringLiteral("next1"));
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    QListView* list = view.list();
    int last = list->model()->rowCount() - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(list->model()->index(last, 0).data().toString(), L10n::Talk::loadEarlier());
    EXPECT_EQ(view.findChild<QPushButton*>("talk.earlier"), nullptr) << "no button under the list";
    // The next answer is scripted before the key press, because the press itself starts the
    // request.
    answerThreads({thread("b")}, QStringLiteral("next2"));
    list->setFocus();
    // Space acts on the current row, so the row is chosen first; focus alone would not say which
    // one is meant.
    list->setCurrentIndex(list->model()->index(last, 0));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return view.model().threads().size() == 2; }));
    // The model has the new thread before the rows are sure to have caught up, so events are
    // settled before the row count is read again.
    settle();
    last = list->model()->rowCount() - 1;
    ASSERT_EQ(list->model()->index(last, 0).data().toString(), L10n::Talk::loadEarlier());
    // This page has no cursor, so it is the last one and the row must vanish after it loads.
    answerThreads({thread("c")});
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget.
    const QRect earlier = list->visualRect(list->model()->index(last, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, earlier.center());
    ASSERT_TRUE(waitFor([&] { return view.model().threads().size() == 3; }));
    settle();
    for (int row = 0; row < list->model()->rowCount(); ++row)
        EXPECT_NE(list->model()->index(row, 0).data().toString(), L10n::Talk::loadEarlier());
}

// Ten pinned chats fill the limit, so pinning "free" raises the note and sends no request.
// Unpinning is still allowed: it clears the note, saves the remaining order and loads the list
// once more.
TEST_F(TalkList, PinsAreSavedThenReloadedAndTheLimitSendsNothing)
{
    QList<TalkThread> threads;
    for (int i = 0; i < 10; ++i)
        threads.append(pinned(QString::number(i), i));
    threads.append(thread("free"));
    answerThreads(threads);
    service.answer("PUT /api/v1/talk/pins", 200, R"({"threadIds":[]})");
    TalkListModel model(*data);
    runTask(model.load(false));
    model.togglePin(threads.last());
    settle();
    EXPECT_TRUE(model.pinLimitShown());
    EXPECT_EQ(service.count("PUT /api/v1/talk/pins"), 0);

    const int loads = service.count("GET /api/v1/talk/threads");
    model.togglePin(threads.first());
    settle();
    EXPECT_FALSE(model.pinLimitShown());
    ASSERT_EQ(service.count("PUT /api/v1/talk/pins"), 1);
    QStringList sent;
    // Saving is followed by a reload of two requests, settings and threads, so the saved pins are
    // third from the end. A further request in a load would shift this index.
    for (const QJsonValue& id : JsonReader::parse(*service.requests[service.requests.size() - 3].body)["threadIds"].toArray())
        sent.append(id.toString());
    EXPECT_EQ(sent, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(service.count("GET /api/v1/talk/threads"), loads + 1);
}

// A filter with nothing in it while the pin note shows: the empty text comes
// first, then the note.
TEST_F(TalkList, TheEmptyTextStandsBeforeThePinNote)
{
    QList<TalkThread> threads;
    for (int i = 0; i < 10; ++i)
        threads.append(pinned(QString::number(i), i));
    threads.append(thread("free"));
    answerThreads(threads);
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    // The refused pin brings up the note, and no thread here has unread messages, so the unread
    // filter leaves the list empty while the note is showing.
    view.model().togglePin(threads.last());
    view.findChild<QAbstractButton*>("talk.filter.unread")->click();
    settle();
    auto* empty = view.findChild<QLabel*>("talk.empty");
    auto* note = view.findChild<QLabel*>("talk.pinLimit");
    ASSERT_TRUE(empty && note);
    ASSERT_TRUE(empty->isVisible());
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(empty->text(), L10n::Talk::emptyUnread());
    // Both positions are mapped to the view, since positions inside different parent widgets
    // cannot be compared. The bottom of the text must lie above the top of the note.
    EXPECT_LT(empty->mapTo(&view, QPoint(0, empty->height())).y(), note->mapTo(&view, QPoint()).y());
}

// A pinned chat dragged onto another pinned one takes its place: the new
// order goes to the service and the list loads again. A chat dropped on
// itself is taken but sends nothing; a drop without text, or on a chat
// that is not pinned, is refused.
TEST_F(TalkList, DraggingAPinOntoAnotherSavesTheNewOrder)
{
    answerThreads({pinned("a", 1), pinned("b", 2), pinned("c", 3), thread("free")});
    QList<QStringList> saved;
    // A route with a handler is used in place of a fixed answer, so that the order sent can be
    // recorded for each drop.
    service.routes.insert("PUT /api/v1/talk/pins", [&](const ZazorClient::Request& request) {
        QStringList ids;
        for (const QJsonValue& id : JsonReader::parse(*request.body)["threadIds"].toArray())
            ids.append(id.toString());
        saved.append(ids);
        return ZazorClient::Response{200, R"({"threadIds":[]})"};
    });
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    QAbstractItemModel* rows = view.list()->model();
    const auto rowOf = [&](const QString& title) {
        // Looks a row up by its exact title, as section headers shift the row numbers. A title
        // that is not found gives an invalid index.
        return rows->match(rows->index(0, 0), Qt::DisplayRole, QStringLiteral("Chat ") + title, 1, Qt::MatchExactly).value(0);
    };
    const auto drop = [&](const QString& dragged, const QString& target) {
        // A Qt model hands the mime data over to its caller, so the test has to delete it.
        std::unique_ptr<QMimeData> payload(rows->mimeData({rowOf(dragged)}));
        // Row and column -1 with a valid parent is Qt's way of saying "dropped on this item", as
        // opposed to between two items.
        return rows->dropMimeData(payload.get(), Qt::MoveAction, -1, -1, rowOf(target));
    };
    const struct {
        const char* dragged;
        const char* target;
        bool taken;
        QStringList sent;
    } cases[] = {
        {"a", "c", true, {"b", "c", "a"}},
        {"c", "a", true, {"c", "a", "b"}},
        {"b", "b", true, {}},
        {"a", "free", false, {}},
    };
    // The saved order never changes what the service answers for the list, so each case starts
    // again from a b c. That is why "c" onto "a" gives c a b, whatever the case before it sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.target);
        saved.clear();
        const int loads = service.count("GET /api/v1/talk/threads");
        EXPECT_EQ(drop(c.dragged, c.target), c.taken);
        settle();
        EXPECT_EQ(saved, c.sent.isEmpty() ? QList<QStringList>() : QList<QStringList>{c.sent});
        // A saved order causes exactly one reload, and a drop that sends nothing causes none.
        EXPECT_EQ(service.count("GET /api/v1/talk/threads"), loads + (c.sent.isEmpty() ? 0 : 1));
    }
    QMimeData empty;
    EXPECT_FALSE(rows->dropMimeData(&empty, Qt::MoveAction, -1, -1, rowOf("b")));
}

// Without an account the view shows the sign-in part and hides the new-chat button. The button
// only raises a signal, so whoever listens to the model decides what signing in does.
TEST_F(TalkList, TheGuestSeesTheSignInAndNothingIsAsked)
{
    auto guestData = guest();
    TalkListView view(*guestData);
    view.resize(420, 640);
    view.show();
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("talk.signIn")->isVisible());
    EXPECT_FALSE(view.findChild<QToolButton*>("talk.newChat")->isVisible());
    EXPECT_EQ(service.count("GET /api/v1/talk/config"), 0);
    bool asked = false;
    QObject::connect(&view.model(), &TalkListModel::signInRequested, [&asked] { asked = true; });
    view.findChild<QPushButton*>("talk.signIn.button")->click();
    EXPECT_TRUE(asked);
}

// Whether the 44-point picture at the leading edge of `row` shows the pixel
// world's portrait of `figure` (as the sprites draw it, its colours brought
// to their palettes): each of its pixels inside the circle a sharp block of
// the portrait's colour.
bool showsPortrait(QListView* list, int row, const AvatarTraits& figure)
{
    const QImage face =
        PixelCharacter::bundled()->image(Avatar::normalized(figure), PixelAvatarView::stillT, false, true);
    // The grab is indexed with widget coordinates below, which assumes a device pixel ratio of 1.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // The picture is 44 high and centred in the row, so its top is 22 above the row's centre.
    const QPointF origin(rect.left() + int(Theme::Space::l), rect.center().y() - 22);
    // The width on screen of one portrait pixel. A face 22 pixels wide, for example, would give
    // cells of 2.
    const double cell = 44.0 / face.width();
    int matched = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Samples the middle of a cell, as far as possible from the neighbouring colours at
            // its edges.
            const QPointF centre((x + 0.5) * cell, (y + 0.5) * cell);
            // The circle has radius 22; staying within 16 of its centre keeps the samples clear of
            // the smoothed rim. Pixels that are not fully opaque are skipped because the row's
            // background would mix into them.
            if (QLineF(centre, QPointF(22, 22)).length() > 16 || face.pixelColor(x, y).alpha() < 255)
                continue;
            if (shown.pixelColor((origin + centre).toPoint()) != face.pixelColor(x, y))
                return false;
            ++matched;
        }
    }
    // A portrait with no usable pixel would pass the loop without a comparison, so at least one
    // match is required.
    return matched > 0;
}

// A direct chat's peer and a contact are drawn as their pixel portraits,
// whether the pixel world is on or off.
TEST_F(TalkList, PeopleArePixelPortraitsWhateverThePixelWorldSwitch)
{
    // The helper uses this pointer without a check, so its absence has to stop the test here.
    ASSERT_NE(PixelCharacter::bundled(), nullptr);
    const QJsonObject look{{"v", 1},           {"style", "human"},  {"age", "adult"}, {"hair", "curly"},
                           {"accessory", "none"}, {"skin", "#D9774A"}, {"hairColor", "#2B1B12"}, {"top", "#3F7CAC"}};
    TalkPerson peer = person(QStringLiteral("u2"));
    peer.avatar = Components::Schemas::AvatarSpec::fromJson(look);
    TalkThread direct = thread(QStringLiteral("d1"), TalkThreadKind::direct);
    direct.peer = peer;
    TalkPerson contact = person(QStringLiteral("u3"));
    contact.avatar = peer.avatar;
    answerThreads({direct}, {}, {contact});
    PixelWorldSetting::setEnabled(true);
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    // Contacts without a chat are offered under this filter and not under the starting one.
    view.findChild<QAbstractButton*>("talk.filter.direct")->click();
    settle();
    QListView* list = view.list();
    QList<int> people;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString text = list->model()->index(row, 0).data().toString();
        // A direct chat may be titled by its peer or by its own title; either is accepted, since
        // the picture is what matters here.
        if (text == peer.name || text == direct.title || text == contact.name)
            people.append(row);
    }
    ASSERT_EQ(people.size(), 2) << "the direct chat and the contact";
    // The contact was given the peer's look, so one figure serves for both rows.
    const AvatarTraits figure = TalkContactAvatar::figureOf(peer);
    for (int row : people)
        EXPECT_TRUE(showsPortrait(list, row, figure)) << row;
    // The switch changes while the view is open, and the same rows are grabbed again without a
    // reload.
    PixelWorldSetting::setEnabled(false);
    for (int row : people)
        EXPECT_TRUE(showsPortrait(list, row, figure)) << row;
}

// Follows one view through its rows, a row's menu, the filters and opening a chat. With one pinned
// and one plain group the rows are: header, p1, header, g1.
TEST_F(TalkList, TheScreenListsSectionsAndItsMenusAct)
{
    TalkThread muted = thread("g1");
    muted.muted = true;
    muted.unread = 4;
    answerThreads({pinned("p1", 1), muted});
    service.answer("PUT /api/v1/talk/threads/g1/mute", 200, R"({"muted":false})");
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    QListView* list = view.list();
    ASSERT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Pinned");
    EXPECT_EQ(list->model()->index(3, 0).data().toString(), "Chat g1");
    // Pinned rows alone can be dragged, since dragging sets the order of pins.
    EXPECT_TRUE(list->model()->index(1, 0).flags() & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(list->model()->index(3, 0).flags() & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(view.findChild<QToolButton*>("talk.newChat")->isVisible());
    // A screen reader hears every text of a row, and "Pinned" for the pin.
    const auto spoken = [list](int row) { return list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(); };
    // The expected time text is counted from the machine's current time and not from the fixture's
    // clock.
    const QString time = TalkThreadFace::timeText(muted.updatedAt, QDateTime::currentDateTime(), QLocale(L10n::locale()));
    EXPECT_EQ(spoken(1), "Chat p1, Pinned, " + time);
    // The unread count comes last. The mute is not spoken, and this row has no "Pinned" because it
    // is not.
    EXPECT_EQ(spoken(3), "Chat g1, " + time + ", 4");

    // The menu belongs to the current row, so the row is chosen before an action is looked up. The
    // label reads "Unmute" because g1 starts muted.
    list->setCurrentIndex(list->model()->index(3, 0));
    ASSERT_TRUE(ActionMenu::find(list, "talk.mute"));
    EXPECT_EQ(ActionMenu::find(list, "talk.mute")->text(), "Unmute");
    EXPECT_TRUE(ActionMenu::trigger(list, "talk.mute"));
    settle();
    EXPECT_EQ(service.count("PUT /api/v1/talk/threads/g1/mute"), 1);

    // The filters are island chips in a sideways strip without bars; the
    // chosen one is picked.
    auto* unread = view.findChild<IslandChip*>("talk.filter.unread");
    ASSERT_TRUE(unread);
    EXPECT_TRUE(view.findChild<HorizontalStrip*>("talk.filters")->isAncestorOf(unread));
    EXPECT_FALSE(unread->isPicked());
    unread->click();
    EXPECT_EQ(view.model().filter(), "unread");
    EXPECT_TRUE(unread->isPicked());
    EXPECT_FALSE(view.findChild<IslandChip*>("talk.filter.all")->isPicked());
    // The header and g1. Muting does not take a chat out of the unread filter, while p1 has
    // nothing unread and goes.
    ASSERT_EQ(list->model()->rowCount(), 2);
    view.findChild<QAbstractButton*>("talk.filter.circles")->click();
    EXPECT_TRUE(view.findChild<QLabel*>("talk.empty")->isVisible());
    EXPECT_EQ(view.findChild<QLabel*>("talk.empty")->text(), "No circle or island chats yet");
    auto* empty = view.findChild<QLabel*>("talk.empty");
    // Compares the bottom of the text with the top of the list, both in the view's coordinates.
    EXPECT_LE(empty->mapTo(&view, QPoint(0, empty->height())).y(), list->mapTo(&view, QPoint()).y())
        << "said at the top, under the filters";
    EXPECT_EQ(view.findChild<QPushButton*>("talk.empty.newChat"), nullptr) << "the text alone";

    view.model().open("g1");
    const QList<Route> path = data->router().currentPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.last(), Route::talkThread("g1"));
}

// The ink of the unread capsule in `row`: the pixel that differs most from
// the capsule's fill.
QColor countInk(QListView* list, int row)
{
    const QImage shown = list->viewport()->grab().toImage();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // The capsule ends a small gap to the left of the row's menu button, so its place is worked
    // out from that button's rectangle.
    const int right = TalkThreadRowDelegate::moreRect(rect).left() - int(Theme::Space::xs);
    const QRect capsule(right - 20, rect.center().y() - 10, 20, 20);
    // Two pixels below the top edge, at the middle, the fill is plain: the digits do not reach
    // that high.
    const QColor fill = shown.pixelColor(capsule.center().x(), capsule.top() + 2);
    QColor ink = fill;
    int best = 0;
    // Leaves out four pixels on each side, so the smoothed edge and the row behind it are not
    // taken for ink. A 12 by 12 square remains.
    for (int y = capsule.top() + 4; y <= capsule.bottom() - 4; ++y) {
        for (int x = capsule.left() + 4; x <= capsule.right() - 4; ++x) {
            const QColor c = shown.pixelColor(x, y);
            const int distance = std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                                 std::abs(c.blue() - fill.blue());
            // If no pixel differs from the fill, the fill itself is returned, and a missing digit
            // then shows up as a wrong colour in the caller.
            if (distance > best) {
                best = distance;
                ink = c;
            }
        }
    }
    return ink;
}

// An unread count is white on the accent, and muted text on the second
// surface when the chat is muted.
TEST_F(TalkList, TheUnreadCountIsWhiteUnlessTheChatIsMuted)
{
    TalkThread quiet = thread("g1");
    quiet.muted = true;
    quiet.unread = 4;
    TalkThread loud = thread("g2");
    loud.unread = 5;
    answerThreads({quiet, loud});
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    QListView* list = view.list();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString title = list->model()->index(row, 0).data().toString();
        // Section headers have no capsule to measure, and the shared title prefix tells them from
        // chats.
        if (!title.startsWith("Chat "))
            continue;
        SCOPED_TRACE(title.toStdString());
        const bool muted = title == "Chat g1";
        const QColor expected = muted ? Theme::textMuted().current() : QColor(Qt::white);
        const QColor ink = countInk(list, row);
        // Thin strokes are smoothed and may not reach the full colour, so the lightness may be off
        // by less than 30 on its scale of 255.
        EXPECT_LT(std::abs(ink.lightness() - expected.lightness()), 30) << ink.name().toStdString();
    }
}

// What the user left playing stays in reach on the chat list: its bar shows
// the user's own item and stops it.
TEST_F(TalkList, ThePlaybackBarControlsWhatTheUserLeftPlaying)
{
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    auto* bar = view.findChild<QWidget*>(QStringLiteral("talk.playbackBar"));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    // The player is shared by the whole process. Closing the bar at the end also stops the item,
    // so it does not play on into other tests.
    TalkVoicePlayback& playback = TalkVoicePlayback::shared();
    playback.toggle(QStringLiteral("m1"), data->userId(), QStringLiteral("Ann"), false, QStringLiteral("m4a"),
                    [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("note"); }, nullptr);
    // Checked without settling first: the bar has to appear as part of the call that starts the
    // item.
    EXPECT_TRUE(bar->isVisible());
    QTest::mouseClick(view.findChild<QToolButton*>(QStringLiteral("talk.playbackBar.close")), Qt::LeftButton);
    EXPECT_FALSE(playback.id());
    EXPECT_FALSE(bar->isVisible());
}

// The saved chat has no info action, while a plain group does. The sheet is opened twice because a
// flag left set after closing would spoil the second round.
TEST_F(TalkList, TheInfoSheetOpensFromARowMenuAndClosingItClearsTheFlag)
{
    TalkThread saved = thread("s1");
    saved.saved = true;
    answerThreads({thread("g1"), saved});
    TalkListView view(*data);
    view.resize(420, 640);
    view.show();
    settle();
    QListView* list = view.list();
    const auto rowOf = [list](const QString& text) {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toString() == text)
                return row;
        }
        // With no match the result is -1, which makes an invalid index and so leaves no current
        // row.
        return -1;
    };
    list->setCurrentIndex(list->model()->index(rowOf("Chat s1"), 0));
    EXPECT_FALSE(ActionMenu::find(list, "talk.info"));

    list->setCurrentIndex(list->model()->index(rowOf("Chat g1"), 0));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ActionMenu::trigger(list, "talk.info"));
        EXPECT_EQ(view.infoThread(), QStringLiteral("g1"));
        TalkInfoSheet* sheet = nullptr;
        // Searched from the window, because the sheet is not looked for under the list view
        // itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = view.window()->findChild<TalkInfoSheet*>()) != nullptr; }, eventWaitMs));
        SheetHost::dismissSheet(sheet);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.infoThread(); }, eventWaitMs)) << round;
        // Lets posted events run, deferred deletions included, so that the next round does not
        // find the sheet just closed.
        QTest::qWait(0);
    }
}

// Adds up unread messages of chats that are not muted: 2 from "a", none from "c", and the 5 of "b"
// left out. Counting chats instead would give 1.
TEST_F(TalkList, TheEntryLineCountsUnmutedUnreadChats)
{
    TalkThread a = thread("a");
    a.unread = 2;
    TalkThread b = thread("b");
    b.unread = 5;
    b.muted = true;
    answerThreads({a, thread("c"), b});
    TalkEntryLine line(*data);
    line.show();
    settle();
    EXPECT_TRUE(line.chatsOn());
    EXPECT_EQ(line.unread(), 2);
    answerConfig(false);
    data->raise(AppData::Revision::talk);
    settle();
    EXPECT_FALSE(line.chatsOn());
    // Switching chats off hides the line but does not reset its number; the last known count
    // stays.
    EXPECT_EQ(line.unread(), 2);
}

// Covers the line first on the Today screen of an account, where its button switches to the chat
// tab, and then for a guest, where no chat request may be sent.
TEST_F(TalkList, TheEntryLineSitsOnTodayAndAsksNothingForAGuest)
{
    answerThreads({thread("a")});
    {
        // On Today's board (the pixel world on, one island), beside who is free.
        useTodaysBoard(*data);
        TodayModel model(*data, Calendar::utc());
        TodayView today(model);
        today.show();
        settle();
        auto* line = today.findChild<TalkEntryLine*>();
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->chatsOn());
        auto* button = line->findChild<QToolButton*>(QStringLiteral("today.talk"));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        button->click();
        EXPECT_EQ(data->router().tab(), AppTab::talk);
    }
    // The account's screen was closed with its block, so the requests checked from this index on
    // belong to the guest part.
    const qsizetype asked = service.requests.size();
    const std::unique_ptr<AppData> local = guest();
    TalkEntryLine line(*local);
    line.show();
    settle();
    EXPECT_FALSE(line.chatsOn());
    // The guest may cause other requests; what is checked is that none of their keys contains the
    // chat path.
    for (qsizetype i = asked; i < service.requests.size(); ++i)
        EXPECT_FALSE(ScriptedService::key(service.requests[i]).contains(QLatin1String("/talk/")))
            << ScriptedService::key(service.requests[i]).toStdString();
    TodayModel model(*local, Calendar::utc());
    TodayView today(model);
    EXPECT_FALSE(today.findChild<TalkEntryLine*>()) << "the guest workspace has no chats";
}

// Merges the members of several circles into one list, leaving out the user and members who are
// not active. The name is preferred, then the alias, then an empty text.
TEST(TalkPersonPicker, PeopleOfTheCirclesOnceEachAndTitlesCut)
{
    const auto member = [](const char* id, const char* status, std::optional<QString> name,
                           std::optional<QString> alias = {}) {
        FamilyCircleMember made;
        made.userId = id;
        made.status = status;
        made.name = name;
        made.alias = alias;
        return made;
    };
    FamilyCircle first;
    first.members = {member("me", "active", "Me"), member("u1", "active", "Ann"), member("u2", "left", "Bob"),
                     member("u3", "active", std::nullopt, "Auntie")};
    FamilyCircle second;
    second.members = {member("u1", "active", "Anna"), member("u4", "active", std::nullopt)};
    // u1 is in both circles and keeps the name from the first, "Ann" and not "Anna". u2 has left,
    // and u4 has neither name nor alias.
    const QList<TalkPersonPicker::Person> expected{{"u1", "Ann"}, {"u3", "Auntie"}, {"u4", ""}};
    EXPECT_EQ(TalkPersonPicker::people({first, second}, QStringLiteral("me")), expected);
    // With no user id to leave out, "me" counts too: me, u1 and u3.
    EXPECT_EQ(TalkPersonPicker::people({first}, std::nullopt).size(), 3);
    EXPECT_EQ(TalkPersonPicker::groupTitle(QString(100, QChar('x'))).size(), 80);
    // Surrounding spaces are kept; this step cuts the length and does not trim.
    EXPECT_EQ(TalkPersonPicker::groupTitle("  Trip  "), "  Trip  ");
    // Characters as the user sees them: an emoji at the cut stays whole.
    const QString x79(79, QChar('x'));
    // The thumb with its skin tone is two code points and four UTF-16 units but one visible
    // character, so it is the 80th and fits whole. The "z" would be the 81st and is cut.
    EXPECT_EQ(TalkPersonPicker::groupTitle(x79 + QStringLiteral("👍🏽z")), x79 + QStringLiteral("👍🏽"));
}

// One click on a person writes to them (Return does not): the direct chat
// is asked for, the sheet goes and the chat opens; a group that cannot be made says so and
// can be tried again.
TEST_F(TalkList, APersonOpensWithOneClickAndAFailedGroupCanBeRetried)
{
    service.answer("GET /api/v1/circles", 200,
                   R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
        "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Me"},
        {"userId":"u2","role":"member","status":"active","name":"Ann"}]}]})");
    QList<QJsonObject> bodies;
    // The handler reads this through a reference, so changing it later turns the same route from
    // refusing groups to making them. Direct chats succeed throughout.
    bool refuse = true;
    service.routes.insert("POST /api/v1/talk/threads", [&](const ZazorClient::Request& request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
        bodies.append(body);
        if (body.value("kind") == "group" && refuse)
            return ZazorClient::Response{500, "{}"};
        return ZazorClient::Response{200, JsonWriter::serialize(thread(body.value("kind") == "group" ? "g1" : "d1"))};
    });
    QList<QString> opened;
    TalkPersonPicker picker(data->client(), QStringLiteral("acc1"),
                            [&](const TalkThread& chat) { opened.append(chat.id); });
    picker.show();
    // The circle has two members, and the user is left out of the list, so one person remains.
    ASSERT_TRUE(waitFor([&] { return picker.shownPeople().size() == 1; }));
    auto* ann = picker.findChild<QAbstractButton*>(QStringLiteral("talk.picker.person.u2"));
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->accessibleName(), QStringLiteral("Ann"));
    // A person is a button: Return, which presses no focused button, opens
    // nothing; Space, a click or a screen reader's press writes to them.
    ann->setFocus();
    QTest::keyClick(ann, Qt::Key_Return);
    QTest::keyClick(ann, Qt::Key_Enter);
    // Nothing can be waited for when no request is expected, so a short pause gives a wrong one
    // time to arrive.
    QTest::qWait(100);
    EXPECT_TRUE(bodies.isEmpty());
    QTest::keyClick(ann, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    QTest::mouseClick(ann, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    // Each press asks the service again, and the chat it returns is handed over both times.
    EXPECT_EQ(opened, (QList<QString>{"d1", "d1"}));
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0], (QJsonObject{{"kind", "direct"}, {"userId", "u2"}}));
    // Brings both records back to one entry, so the counts below start from a single opened chat.
    opened = {"d1"};
    bodies.removeLast();

    auto* title = picker.findChild<QLineEdit*>();
    auto* create = picker.findChild<ZazorButton*>();
    ASSERT_TRUE(title && create);
    title->setText(QStringLiteral("Trip"));
    create->click();
    // The handler records the body before it refuses, so the count alone could come too early; the
    // enabled button shows that the failure was taken in.
    ASSERT_TRUE(waitFor([&] { return bodies.size() == 2 && create->isEnabled(); }));
    EXPECT_EQ(opened.size(), 1);
    // The typed name survives the failure, which is what lets the second click send it again.
    EXPECT_EQ(title->text(), QStringLiteral("Trip"));
    EXPECT_TRUE(picker.findChild<QLabel*>(QStringLiteral("talk.picker.failed"))->isVisible());
    refuse = false;
    create->click();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.last(), QStringLiteral("g1"));
}

// While the circles are still asked for, the list has nobody in it and
// says so; it names no loading of its own.
TEST_F(TalkList, ThePickerSaysThereIsNobodyWhileTheCirclesLoad)
{
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    SharedOutcome<bool> slow;
    // Holds this one request back and leaves others free, unlike the gate, which applies to the
    // service as a whole. The test and the service share the same outcome, so resolving it here
    // releases the request.
    service.held.insert(QStringLiteral("GET /api/v1/circles"), slow);
    TalkPersonPicker picker(data->client(), QStringLiteral("acc1"), [](const TalkThread&) {});
    picker.show();
    auto* empty = picker.findChild<QLabel*>(QStringLiteral("talk.picker.empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(waitFor([&] { return empty->isVisible() && empty->text() == L10n::Talk::noPeople(); }));
    // Waits past the delay after which a loading text could appear, so the check shows that none
    // does.
    QTest::qWait(ListEmptyState::loadingDelayMs + 100);
    EXPECT_EQ(empty->text(), L10n::Talk::noPeople());
    slow.resolve(true);
    ASSERT_TRUE(waitFor([&] { return service.count(QStringLiteral("GET /api/v1/circles")) == 1; }));
    EXPECT_EQ(empty->text(), L10n::Talk::noPeople());
}

// Return in the name field of the sheet makes no group: only the button
// writes one to the service.
TEST_F(TalkList, ReturnInTheGroupNameMakesNoGroup)
{
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    service.answer("POST /api/v1/talk/threads", 200, JsonWriter::serialize(thread("g1")));
    QList<QString> opened;
    // The picker sits in a real dialog because QDialog answers Return by pressing a default
    // button, and that is the path by which a group could be made unasked.
    QDialog sheet;
    auto* layout = new QVBoxLayout(&sheet);
    auto* picker = new TalkPersonPicker(data->client(), QStringLiteral("acc1"),
                                        [&](const TalkThread& chat) { opened.append(chat.id); });
    // The layout gives the picker to the dialog, which deletes it. The list of opened chats is
    // declared earlier and so outlives the callback that refers to it.
    layout->addWidget(picker);
    sheet.show();
    auto* title = picker->findChild<QLineEdit*>(QStringLiteral("talk.picker.title"));
    auto* create = picker->findChild<ZazorButton*>(QStringLiteral("talk.picker.create"));
    ASSERT_TRUE(title && create);
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Trip"));
    // The button has to be usable before Return is tried; otherwise the missing request could be
    // due to a disabled button.
    ASSERT_TRUE(create->isEnabled());
    QTest::keyClick(title, Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/talk/threads")), 0);
    // Return must not close the dialog either.
    EXPECT_TRUE(sheet.isVisible());
    create->click();
    EXPECT_TRUE(waitFor([&] { return opened == QList<QString>{"g1"}; }));
}

// The chat asked for still opens when the picker is closed before the
// service answers.
TEST_F(TalkList, APickerClosedWhileTheChatOpensStillHandsItOver)
{
    service.answer("GET /api/v1/circles", 200,
                   R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
        "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Me"},
        {"userId":"u2","role":"member","status":"active","name":"Ann"}]}]})");
    service.answer("POST /api/v1/talk/threads", 200, JsonWriter::serialize(thread("d1")));
    SharedOutcome<bool> slow;
    service.held.insert(QStringLiteral("POST /api/v1/talk/threads"), slow);
    QList<QString> opened;
    auto picker = std::make_unique<TalkPersonPicker>(data->client(), QStringLiteral("acc1"),
                                                     [&](const TalkThread& chat) { opened.append(chat.id); });
    picker->show();
    ASSERT_TRUE(waitFor([&] { return picker->shownPeople().size() == 1; }));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("talk.picker.person.u2")), Qt::LeftButton);
    // The request has to be on its way before the picker is destroyed, or there would be no answer
    // left to hand over.
    ASSERT_TRUE(waitFor([&] { return service.count(QStringLiteral("POST /api/v1/talk/threads")) == 1; }));
    // From here on the callback runs without its picker, so it may use only what outlives the
    // widget, here the list of opened ids.
    picker.reset();
    slow.resolve(true);
    EXPECT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened, QList<QString>{"d1"});
}

}  // namespace talk_list_test
