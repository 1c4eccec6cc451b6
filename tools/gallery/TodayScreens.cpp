/*
 * Fills the gallery with pictures of the Today screen and its parts, registered as a side effect
 * of initialising a constant at the end. Parts such as the timeline are built straight from inputs
 * placed around a fixed noon. Whole screens instead go through a workspace: settings are switched,
 * canned answers are given to its service, items are put in its store, and then a TodayView is
 * made over the same data. The records refer to each other by plain ids such as "s1" and "u2", so
 * an id changed in one helper has to change in the others too. The pixel world switch is shared
 * between pictures, so builders that depend on it set it themselves.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/today/NotSavedAlert.h"
#include "DozudOru/today/NotSavedAlertView.h"
#include "DozudOru/today/ReentryCard.h"
#include "DozudOru/today/TodayActivitySection.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayPeopleSection.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayTimelineSection.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/voice/VoiceInboxEntry.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"
#include "api/records/ActivityEntry.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/Space.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace today_screens {

// The pictures are taken at a fixed noon, so that their times never move.
const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

// Gives a time as minutes from the fixed noon, negative for earlier: at(-90) is 10:30 and at(150)
// is 14:30.
QDateTime at(int minutes)
{
    // Widened before the multiplication, so that the seconds are not computed in int.
    return noon.addSecs(qint64(minutes) * 60);
}

// The key serves as the item id too, so a row that stands for no item has to have its itemId reset
// by the caller. A due time is required here, while a start is set only when one is given.
TodayTimeline::Entry entry(const QString& key, const QString& title, int dueMinutes, std::optional<int> startMinutes,
                           std::optional<QString> spaceId = std::nullopt)
{
    TodayTimeline::Entry row;
    row.key = key;
    row.itemId = key;
    row.title = title;
    row.dueAt = at(dueMinutes);
    if (startMinutes)
        row.startAt = at(*startMinutes);
    row.spaceId = std::move(spaceId);
    return row;
}

// The one space that the sample records point to by "s1". It has no owner yet: storeDay and the
// board picture fill that in before they save it.
QList<Space> spaces()
{
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.kind = QStringLiteral("home");
    return {home};
}

// Returns a page without a parent, which owns the content. The stretch under the content takes the
// height left over, so a short section stays at the top of the picture instead of being spread
// over it.
QWidget* padded(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    layout->addStretch(1);
    content->setParent(page);
    return page;
}

// Hands the section lists that are already sorted into now, next and past, so the offsets must
// agree with the list a row is put in. "a" runs from 11:45 to 12:30 and so is under way at noon;
// "c" is due at 13:15 and "b" starts at 13:30; "d" was due at 10:30 and "e" ended at 08:00.
QWidget* timeline(const QString& state)
{
    TodayTimelineSection::Inputs in;
    in.now = noon;
    in.spaces = spaces();
    in.line.now = {entry("a", "Call with the plumber", 30, -15, QStringLiteral("s1"))};
    TodayTimeline::Entry outside = entry("b", "Team planning", 150, 90);
    // An event from an outside calendar: the item id that entry() copied from the key is taken
    // away, and a calendar name and a hue come in place of a space.
    outside.itemId.reset();
    outside.calendarName = QStringLiteral("Work");
    outside.hue = 40;
    in.line.next = {entry("c", "Pick up the parcel", 75, std::nullopt, QStringLiteral("s1")), outside};
    TodayTimeline::Entry done = entry("d", "Water the plants", -90, std::nullopt, QStringLiteral("s1"));
    done.done = true;
    in.line.past = {done, entry("e", "Morning run", -240, -300)};
    // The "folded" state has no test of its own: whatever is not "past-unfolded" leaves the past
    // folded.
    in.showsPast = state == QStringLiteral("past-unfolded");
    // The callbacks do nothing, so pressing a row or the fold in the picture changes nothing.
    return padded(new TodayTimelineSection(in, {[](const Route&) {}, [] {}, [](bool) {}}));
}

// Stacks the people section over the activity section. The state acts in three places: "pixel"
// turns the pixel world on, "quiet" drops the run of seven completions, and "all" unfolds the
// list. "folded" is what remains when none of these apply.
QWidget* people(const QString& state)
{
    // The figures are the pixel world's sprites while it is on.
    PixelWorldSetting::setEnabled(state == QStringLiteral("pixel"));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // No margins here, since padded() puts them around the whole column.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    MemberPresence anna;
    anna.userId = QStringLiteral("u2");
    anna.name = QStringLiteral("Anna");
    anna.mode = PresenceMode::work;
    anna.mood = Mood::good;
    // Someone with neither a name nor a mode set, next to a person who has both.
    MemberPresence unnamed;
    unnamed.userId = QStringLiteral("u3");
    unnamed.mood = Mood::tired;
    // Has to come before the list below is made, as the list holds copies of the two records.
    anna.avatar = Avatar::standard();
    layout->addWidget(new TodayPeopleSection({anna, unnamed}, [](const MemberPresence&) {}));
    TodayActivitySection::Inputs in;
    in.me = QStringLiteral("gallery");
    in.spaces = spaces();
    // Activity entries carry just a user id in "by". This circle is the input that pairs "u2" with
    // a name.
    FamilyCircle family;
    FamilyCircleMember member;
    member.userId = QStringLiteral("u2");
    member.name = QStringLiteral("Anna");
    family.members.append(member);
    in.circles = {family};
    // With no groups, the quiet state still has the single entry "x" added after the loop.
    const int groups = state == QStringLiteral("quiet") ? 0 : 7;
    for (int i = 0; i < groups; ++i) {
        // Pairs of neighbouring completions of one task by one person fold.
        const bool repeat = i == 1;
        // Entries run from newest to oldest, 20 minutes apart. For i = 0 and i = 1 the item is
        // "a0", the title and the person are the same, and the times are 11:40 and 11:20, so they
        // make the pair that folds. From i = 2 on, each has its own item and title and is done by
        // "u2", the last one at 09:40.
        in.activity.append(ActivityEntry{.key = QString::number(i), .kind = QStringLiteral("done"),
                                         .itemId = QStringLiteral("a%1").arg(repeat ? 0 : i),
                                         .title = repeat || i == 0 ? QStringLiteral("Walk the dog") : QStringLiteral("Task %1").arg(i),
                                         .spaceId = QStringLiteral("s1"),
                                         .by = repeat || i == 0 ? QStringLiteral("gallery") : QStringLiteral("u2"),
                                         .at = at(-20 * (i + 1))});
    }
    // Neither reference leads anywhere: no space in the inputs has the id "gone", and "u9" is in
    // no circle. At 400 minutes before noon, 05:20, it is also the oldest entry, which keeps the
    // order.
    in.activity.append(ActivityEntry{.key = QStringLiteral("x"), .kind = QStringLiteral("done"), .itemId = QStringLiteral("x"),
                                     .title = QStringLiteral("Fix the shelf"), .spaceId = QStringLiteral("gone"),
                                     .by = QStringLiteral("u9"), .at = at(-400)});
    in.showsAll = state == QStringLiteral("all");
    layout->addWidget(new TodayActivitySection(in, [](const Route&) {}, [](bool) {}));
    return padded(column);
}

// The whole screen runs on the wall clock: its items are placed around the
// moment the picture is taken.
QDateTime fromNow(int minutes)
{
    // The clock is read anew on each call, so two times made by separate calls are also apart by
    // the moment between the calls.
    return QDateTime::currentDateTimeUtc().addSecs(qint64(minutes) * 60);
}

// An open task in "s1", made and last changed at the same moment. Callers add a start or a
// finished state to the returned copy before storing it. A due time of nullopt makes a task
// without a date.
Item task(const QString& id, const QString& title, std::optional<QDateTime> due, int createdDaysAgo = 3)
{
    Item item{.id = id, .spaceId = QStringLiteral("s1"), .title = title, .dueAt = due};
    item.createdBy = QStringLiteral("gallery");
    item.createdAt = QDateTime::currentDateTimeUtc().addDays(-createdDaysAgo);
    item.updatedAt = item.createdAt;
    return item;
}

// Stores one day with a task for each case: one starting in 20 minutes and due in 45, one overdue,
// one done, two without a date, one due in three days and one in twenty.
void storeDay(AppData& data)
{
    Space home = spaces().first();
    // The owner has the same id that task() writes as the creator, so space and tasks belong to
    // one user.
    home.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    data.store().saveSpaces({home});
    Item meeting = task(QStringLiteral("i1"), QStringLiteral("Call with the plumber"), fromNow(45));
    meeting.startAt = fromNow(20);
    // The same task is told about in answerDay: the activity entry there names "i3" with this
    // title and also puts the completion 80 minutes ago. Change the two together.
    Item done = task(QStringLiteral("i3"), QStringLiteral("Water the plants"), fromNow(-90));
    done.status = ItemStatus::done;
    done.completedAt = fromNow(-80);
    // The bill is 26 hours overdue rather than a few, so its due time falls on an earlier date at
    // whatever hour the picture is taken.
    const QList<Item> items{meeting, task(QStringLiteral("i2"), QStringLiteral("Pay the electricity bill"), fromNow(-26 * 60)), done,
                            task(QStringLiteral("i4"), QStringLiteral("Book the dentist"), std::nullopt, 1),
                            task(QStringLiteral("i5"), QStringLiteral("Sort the winter clothes"), std::nullopt, 2),
                            task(QStringLiteral("i6"), QStringLiteral("Read the lease"), fromNow(3 * 24 * 60)),
                            task(QStringLiteral("i7"), QStringLiteral("Renew the passport"), fromNow(20 * 24 * 60))};
    for (const Item& item : items)
        data.store().upsertItem(item);
}

// A day far behind: more overdue tasks than a page of the list.
void storeLongDay(AppData& data)
{
    storeDay(data);
    // The number follows the page size, so the list stays twelve rows over a page when TodayRules
    // changes, besides the overdue bill from storeDay. The first errand is two days late and each
    // next one a day more.
    for (int i = 0; i < TodayRules::dueRowsPage + 12; ++i)
        data.store().upsertItem(task(QStringLiteral("late-%1").arg(i), QStringLiteral("Overdue errand %1").arg(i + 1),
                                     fromNow(-(i + 2) * 24 * 60)));
}

// A due list handed over in part, in the Today list's scroll area: its
// first rows, and the next ones handed over as the area reaches them.
QWidget* pagedSection()
{
    // The full list is made once and then copied into the lambda below, so every handover cuts
    // from the same sixty tasks with the same ids and due times.
    QList<Item> run;
    for (int i = 0; i < 60; ++i)
        run.append(task(QStringLiteral("p%1").arg(i), QStringLiteral("Overdue errand %1").arg(i + 1),
                        fromNow(-(i + 2) * 24 * 60)));
    // Gives the first rows and counts the others as hidden: handed(3) has 3 items and 57 hidden.
    // Asking for more than there are is fine, since mid() stops at the end: handed(80) gives all
    // 60 and hides none.
    const auto handed = [run](qsizetype rows) {
        TodayItemsSection::Inputs in;
        in.items = run.mid(0, rows);
        in.hidden = run.size() - in.items.size();
        in.now = QDateTime::currentDateTimeUtc();
        return in;
    };
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("today.list"));
    // The page follows the width of the area and grows in height with its layout, so rows handed
    // over later lengthen what can be scrolled.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The section is handed the rows it asks for on the next turn, as the
    // model hands them over after a read.
    const auto self = std::make_shared<QPointer<TodayItemsSection>>();
    // The section takes this callback in its constructor, before a pointer to it exists. The
    // shared pointer bridges that: it is copied in here empty and filled in once the section has
    // been made.
    const auto reveal = [self, handed](qsizetype rows) {
        // The section is also the timer's context, so Qt drops the call if the section is
        // destroyed before the next turn, and the pointer is not followed when it has become null.
        QTimer::singleShot(0, *self, [self, handed, rows] { (*self)->setInputs(handed(rows)); });
    };
    // Made in its place, so that it finds the area it is shown in.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    area->setWidget(page);
    // Begins with three rows, so that most of the run is still hidden and there is something left
    // to ask for.
    auto* section = new TodayItemsSection(QStringLiteral("today.due.overdue"), handed(3), [](const Item&) {},
                                          [](const Item&) {}, page, reveal);
    *self = section;
    layout->addWidget(section);
    layout->addStretch(1);
    return area;
}

// Answers the requests of the Today screen. When not busy, the answers are still successful ones
// that hold no people and no activity, so the empty screen comes from an empty day and not from a
// failed request. Callers run this before they make the view.
void answerDay(GalleryService& service, bool busy)
{
    MemberPresence anna;
    anna.userId = QStringLiteral("u2");
    anna.name = QStringLiteral("Anna");
    anna.mode = PresenceMode::work;
    anna.mood = Mood::good;
    // The person is written out by the record's own toJson(), so the answer keeps to the form the
    // record defines.
    service.answer(QStringLiteral("GET /api/v1/me/presence/around"), 200,
                   QJsonDocument(QJsonObject{{QStringLiteral("people"), busy ? QJsonArray{anna.toJson()} : QJsonArray{}}}).toJson());
    QJsonArray activity;
    if (busy) {
        activity.append(ActivityEntry{.key = QStringLiteral("k1"), .kind = QStringLiteral("done"), .itemId = QStringLiteral("i3"),
                                      .title = QStringLiteral("Water the plants"), .spaceId = QStringLiteral("s1"),
                                      .by = QStringLiteral("gallery"), .at = fromNow(-80)}
                            .toJson());
    }
    // The "day-done" board answers this route once more with its own entry, and answerCircle does
    // so for the circles; both do it after this function has run.
    service.answerItems(QStringLiteral("GET /api/v1/me/activity"), activity);
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {});
    service.answer(QStringLiteral("GET /api/v1/calendar"), 200, R"({"entries":[],"external":[]})");
    service.answerItems(QStringLiteral("GET /api/v1/me/calendars"), {});
}

// A circle of five, four of them free now and one busy for two hours: a
// line longer than the board, cut at its end.
void answerCircle(GalleryService& service)
{
    // The position in this list makes the user id, "m0" to "m4", and the same id joins a member to
    // the busy times below.
    const QStringList names{QStringLiteral("Aida Bekova"), QStringLiteral("Dana Serikova"), QStringLiteral("Timur Akhmetov"),
                            QStringLiteral("Madina Omarova"), QStringLiteral("Yerlan Nurlanov")};
    QJsonArray members;
    QJsonArray people;
    // The index hides the function at() inside the loop; times here come from fromNow().
    for (qsizetype at = 0; at < names.size(); ++at) {
        const QString id = QStringLiteral("m%1").arg(at);
        members.append(QJsonObject{{QStringLiteral("userId"), id}, {QStringLiteral("role"), QStringLiteral("member")},
                                   {QStringLiteral("status"), QStringLiteral("active")}, {QStringLiteral("name"), names.at(at)}});
        // An empty list of spans means free for the whole window. The one busy person, "m2", has a
        // span from 30 minutes ago to two hours ahead, which covers the answered window of the
        // next hour from end to end.
        QJsonArray spans;
        if (at == 2)
            spans.append(QJsonObject{{QStringLiteral("start"), fromNow(-30).toString(Qt::ISODate)},
                                     {QStringLiteral("end"), fromNow(120).toString(Qt::ISODate)}});
        people.append(QJsonObject{{QStringLiteral("userId"), id}, {QStringLiteral("spans"), spans}});
    }
    // The id "c1" is also part of the path of the busy answer below, and the owner "m0" is the
    // first of the members.
    const QJsonObject circle{{QStringLiteral("id"), QStringLiteral("c1")},        {QStringLiteral("kind"), QStringLiteral("family")},
                             {QStringLiteral("name"), QStringLiteral("Family")},  {QStringLiteral("ownerId"), QStringLiteral("m0")},
                             {QStringLiteral("fundBalance"), 0},                  {QStringLiteral("seatsLimit"), 6},
                             {QStringLiteral("members"), members}};
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {circle});
    const QString now = fromNow(0).toString(Qt::ISODate);
    service.answer(QStringLiteral("GET /api/v1/circles/c1/busy"), 200,
                   QJsonDocument(QJsonObject{{QStringLiteral("from"), now},
                                             {QStringLiteral("to"), fromNow(60).toString(Qt::ISODate)},
                                             {QStringLiteral("people"), people},
                                             {QStringLiteral("mine"), QJsonArray{}},
                                             {QStringLiteral("sharing"), true}})
                       .toJson());
}

// Two spoken captures wait in the voice inbox: one ready for review, one
// whose parse failed.
void waitForReview(AppData& data)
{
    // The states are set before the entries go into the list, because the list takes copies of
    // them.
    VoiceInboxEntry ready(QStringLiteral("Buy bread and call the plumber"), QStringLiteral("s1"), std::nullopt, false,
                          fromNow(-5));
    ready.setState(VoiceInboxEntry::State::ready);
    VoiceInboxEntry failed(QStringLiteral("Plan the weekend"), QStringLiteral("s1"), std::nullopt, false, fromNow(-2));
    failed.setState(VoiceInboxEntry::State::failed);
    data.setVoiceInbox({ready, failed});
}

// The strip measures a balance of 25 against a shop with the bunting owned.
void followEnergy(GalleryWorkspace& workspace, TodayView& view)
{
    // Both answers have to be in place before refresh() asks for them.
    workspace.service().answer(QStringLiteral("GET /api/v1/world"), 200,
                               R"({"pixel":true,"catalog":[],"disabled":[],"owned":[{"kind":"decor","id":"flags"}]})");
    workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":25})");
    // The view is handed a reference to the model, so the model is made its child and lives as
    // long as it does.
    auto* energy = new EnergyModel(&view);
    energy->refresh(workspace.data().client(), workspace.data().userId());
    view.setEnergy(*energy);
}

// The behaviour switch "worldOnToday" turned off in preferences of the
// workspace's own.
AppPreferences* keepWorldOffToday(GalleryWorkspace& workspace)
{
    // Read before the preferences are made, since making them changes the language; afterwards it
    // would be too late to know what to put back.
    const QString language = L10n::locale();
    auto* preferences = new AppPreferences(UserDefaults::standard(), workspace.data().clock());
    // Preferences set the interface language when made; the picture keeps the gallery's.
    L10n::configure(language, {});
    // Switched off before the caller makes the TodayView, so the view is built with the world
    // already kept away.
    preferences->setBehavior(QStringLiteral("worldOnToday"), false, std::nullopt);
    workspace.data().setPreferences(preferences);
    return preferences;
}

// The preferences go with the screen, and so does the stored switch: later
// pictures find it as it was.
void holdPreferences(AppPreferences* preferences, QWidget* view)
{
    // The preferences had to exist before the view, so they are made without a parent and get one
    // only here.
    preferences->setParent(view);
    QObject::connect(view, &QObject::destroyed, [] { UserDefaults::standard().remove(QStringLiteral("prefs.behavior")); });
}

// The lambda runs while the program's globals are initialised, and the value true is there just to
// give the constant something to hold. C++ leaves the order between source files open, so nothing
// here may count on another file having registered first. A new state needs its name in a list
// and, unless the default picture will do, a test in the builder.
const bool registered = [] {
    Gallery::add({QStringLiteral("today"),
                  {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("next-unlock"),
                   QStringLiteral("voice-inbox"), QStringLiteral("ai-lost"), QStringLiteral("long-day"),
                   QStringLiteral("world"), QStringLiteral("world-off"), QStringLiteral("free-now")},
                  QSize(460, 900),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The world card shows with the pixel world on; with
                      // the world kept off Today the header row tops the board.
                      const bool worldOff = state == QStringLiteral("world-off");
                      // The unlock strip, the voice line and the AI card stand on the board alone.
                      const bool boardCard = state == QStringLiteral("next-unlock") || state == QStringLiteral("voice-inbox")
                                             || state == QStringLiteral("ai-lost") || state == QStringLiteral("free-now");
                      // Set in every state, off as well as on, so that "loaded" after "world" does
                      // not inherit the world. In "world-off" the pixel world is on and the
                      // behaviour switch alone keeps it from Today.
                      PixelWorldSetting::setEnabled(state == QStringLiteral("world") || worldOff || boardCard);
                      // Stays null in the other states, which is also how the end of the builder
                      // knows whether there is anything to hand to the view.
                      AppPreferences* preferences = worldOff ? keepWorldOffToday(workspace) : nullptr;
                      const bool loaded = state != QStringLiteral("empty");
                      answerDay(workspace.service(), loaded);
                      if (state == QStringLiteral("free-now"))
                          answerCircle(workspace.service());
                      // storeLongDay stores the ordinary day as well, so just one of the two is
                      // called. In "empty" neither is, and the store gets no space and no items.
                      if (state == QStringLiteral("long-day"))
                          storeLongDay(workspace.data());
                      else if (loaded)
                          storeDay(workspace.data());
                      auto* view = new TodayView(workspace.data());
                      // Waits until here because the energy model needs the view as its parent.
                      if (state == QStringLiteral("next-unlock"))
                          followEnergy(workspace, *view);
                      if (state == QStringLiteral("voice-inbox"))
                          waitForReview(workspace.data());
                      if (state == QStringLiteral("ai-lost"))
                          workspace.service().answer(QStringLiteral("GET /api/v1/me/ai/cloud"), 200,
                                                     R"({"state":"lost","pack":{"size":50,"price":60}})");
                      if (preferences)
                          holdPreferences(preferences, view);
                      return view;
                  }});
    // The board under the world card, for every island or narrowed to one;
    // an island with nothing due shows its empty or its finished day.
    Gallery::add({QStringLiteral("today-board"),
                  {QStringLiteral("everywhere"), QStringLiteral("island"), QStringLiteral("day-empty"),
                   QStringLiteral("day-done")},
                  QSize(460, 1500), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      PixelWorldSetting::setEnabled(true);
                      // The items are stored in every state, "day-empty" too. They all belong to
                      // "s1", so it is the filter on "s2" that leaves the board with nothing due.
                      answerDay(workspace.service(), state != QStringLiteral("day-empty"));
                      storeDay(workspace.data());
                      Space quiet;
                      quiet.id = QStringLiteral("s2");
                      quiet.name = QStringLiteral("Cottage");
                      quiet.kind = QStringLiteral("home");
                      quiet.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
                      // Saved again with an owner and with the second island. The order matters:
                      // the world index 1 used below is the place of the Cottage in this list.
                      Space home = spaces().first();
                      home.owner = quiet.owner;
                      workspace.data().store().saveSpaces({home, quiet});
                      if (state == QStringLiteral("day-done")) {
                          // The completion is on the Cottage, and its item "c1" is not among the
                          // stored ones, so the finished day rests on the activity answer alone.
                          QJsonArray done{ActivityEntry{.key = QStringLiteral("k2"), .kind = QStringLiteral("done"),
                                                        .itemId = QStringLiteral("c1"), .title = QStringLiteral("Close the shutters"),
                                                        .spaceId = QStringLiteral("s2"), .by = QStringLiteral("gallery"),
                                                        .at = fromNow(-30)}
                                               .toJson()};
                          workspace.service().answerItems(QStringLiteral("GET /api/v1/me/activity"), done);
                      }
                      auto* view = new TodayView(workspace.data());
                      // "everywhere" sets no filter, and "island" narrows the board to the home
                      // with its tasks. The two day states share the last branch and differ by the
                      // activity answered above.
                      if (state == QStringLiteral("island"))
                          view->model().setIslandFilter(QStringLiteral("s1"));
                      else if (state != QStringLiteral("everywhere")) {
                          // As the Cottage chip does: the world card moves there too.
                          view->model().setWorldIndex(1);
                          view->model().setIslandFilter(QStringLiteral("s2"));
                      }
                      return view;
                  }});
    // From 980 points wide the world card stands beside the day; with the
    // world kept off Today, the header row and the board stand in one
    // column at most 840 wide, in the middle.
    Gallery::add({QStringLiteral("today-world-wide"), {QStringLiteral("loaded"), QStringLiteral("world-off")},
                  QSize(1300, 760), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // On in both states: what differs is the behaviour switch, which the
                      // preferences turn off for "world-off".
                      PixelWorldSetting::setEnabled(true);
                      AppPreferences* preferences
                          = state == QStringLiteral("world-off") ? keepWorldOffToday(workspace) : nullptr;
                      answerDay(workspace.service(), true);
                      storeDay(workspace.data());
                      auto* view = new TodayView(workspace.data());
                      if (preferences)
                          holdPreferences(preferences, view);
                      return view;
                  }});
    Gallery::add({QStringLiteral("today-timeline"), {QStringLiteral("folded"), QStringLiteral("past-unfolded")},
                  QSize(460, 460), [](GalleryWorkspace&, const QString& state) { return timeline(state); }});
    Gallery::add({QStringLiteral("today-people"),
                  {QStringLiteral("folded"), QStringLiteral("all"), QStringLiteral("quiet"), QStringLiteral("pixel")},
                  QSize(460, 720),
                  [](GalleryWorkspace&, const QString& state) { return people(state); }});
    // With a single state there is nothing to tell apart, so the builder ignores its name.
    Gallery::add({QStringLiteral("today-due"), {QStringLiteral("paged")}, QSize(460, 260),
                  [](GalleryWorkspace&, const QString&) { return pagedSection(); }});
    Gallery::add({QStringLiteral("today-reentry"), {QStringLiteral("two-steps")}, QSize(460, 200),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      AppData& data = workspace.data();
                      // Set before the card is made, so that it finds two steps when it is built.
                      data.setReentrySteps({QStringLiteral("avatar"), QStringLiteral("circle")});
                      return padded(new ReentryCard(data));
                  }});
    Gallery::add({QStringLiteral("today-not-saved"), {QStringLiteral("with-text"), QStringLiteral("notice-only")},
                  QSize(420, 220), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* alert = new NotSavedAlert(workspace.data());
                      // The refused text is optional: "with-text" passes it along, and
                      // "notice-only" has the message and nothing else.
                      alert->take(QStringLiteral("The change to “Buy milk” was refused by the service."),
                                  state == QStringLiteral("with-text") ? std::optional<QString>(QStringLiteral("Buy milk"))
                                                                       : std::nullopt);
                      auto* view = new NotSavedAlertView(*alert);
                      // The view refers to the alert, which therefore has to come first; as the
                      // view's child it is then deleted with the view.
                      alert->setParent(view);
                      return view;
                  }});
    return true;
}();

}  // namespace today_screens
