/*
 * Drives an ItemCardModel, at times through AssigneesSheet or ItemDetailView, against scripted
 * service answers, a movable clock and a local store. A typical test stores an item, opens a card
 * over it, edits it and compares what the card shows, what the store holds and what waits in the
 * outbox. Plain edits change the store and queue a patch, while marks, restores and uploads go to
 * the service first and store the item it returns. Reading a patch assumes a single queued one, so
 * tests empty the outbox between steps. Observation, presence and sheet clicks take effect through
 * the event loop, so settle comes before their results are read.
 */
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/tests/ItemCardFixture.h"

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "api/client/NetworkError.h"
#include "l10n/generated/Item.h"
#include "api/records/ItemDraft.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace item_card_model_test {

using namespace app_data_fixture;
using item_card_fixture::ItemCardTest;
using namespace std::chrono_literals;

// Anything that is not an array goes through toObject, so a scalar or null comes out as "{}".
// QJsonObject keeps its keys sorted, which is why the expected strings in the tests list keys
// alphabetically, whatever order the code under test inserted them in.
QByteArray compact(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// An argument of {} gives an empty array and so {"items":[]}, which is how tests script a
// successful but empty answer, as opposed to a failure.
QByteArray page(const QJsonArray& items)
{
    return compact(QJsonObject{{QStringLiteral("items"), items}});
}

// Alias and name are separate so that tests can tell which one is displayed: with alias "Mum" and
// name "Ana" the card shows "Mum". A status other than "active", such as "left", must keep the
// member out of the card's list.
FamilyCircleMember member(const QString& userId, std::optional<QString> alias, const QString& name,
                          const QString& status)
{
    FamilyCircleMember made;
    made.userId = userId;
    made.alias = std::move(alias);
    made.name = name;
    made.status = status;
    return made;
}

class ItemCardModelTest : public ItemCardTest {
protected:
    // Holds one card at a time. Opening another destroys it, so a reference returned by an earlier
    // open must not be used after the next one.
    std::unique_ptr<ItemCardModel> model;

    // Only this class knows the card, so the base fixture has to drop it through this override.
    void closeCard() override { model.reset(); }

    // The card starts from the item passed in, not from a lookup in the store, so callers normally
    // pass the result of stored() to keep both equal. The new card is constructed before the
    // assignment destroys the old one, so the two exist together for a moment.
    ItemCardModel& open(const Item& item)
    {
        model = std::make_unique<ItemCardModel>(item, *data, data->client());
        return *model;
    }

    // The fields of the single queued patch; empty when nothing is queued.
    QJsonObject queuedFields()
    {
        const QList<QJsonObject> queued = outbox(*data);
        if (queued.isEmpty())
            return {};
        // This check is not fatal: with two patches waiting the test fails, yet the fields of the
        // last one are still returned, so the comparison that follows shows what was queued last.
        // Call clearOutbox after each checked edit to keep the count at one.
        EXPECT_EQ(queued.size(), 1);
        return queued.last().value("fields").toObject();
    }
    // Empties the queue without undoing the edits: after it the store still holds the changed
    // item, which the rotation check relies on when it finds both assignees there. It takes at
    // most 1000 mutations.
    void clearOutbox()
    {
        for (const LocalStore::QueuedMutation& mutation : data->store().pending(1000))
            data->store().resolve(mutation.mutationId, std::nullopt, false, false);
    }

    // Builds a moment in January 2026 in the current calendar, so that local(20, 12, 0) equals
    // what typing "12:00" on that day gives, whatever the machine's time zone. The result is
    // dereferenced directly, so the day and time must exist in that calendar.
    static QDateTime local(int day, int hour, int minute)
    {
        return *Calendar::current().instant(QDate(2026, 1, day), hour, minute);
    }
};

// ---- Following the item ----

TEST_F(ItemCardModelTest, FollowsTheStoredItemAndStaysGoneOnceDeleted)
{
    const Item item = stored();
    ItemCardModel& card = open(item);
    card.startObservation();
    // Starting twice must be harmless: the card goes on following the item as if started once.
    card.startObservation();
    settle();

    Item renamed = item;
    renamed.title = QStringLiteral("Feed the cat");
    renamed.version = 8;
    data->store().upsertItem(renamed);
    settle();
    EXPECT_EQ(card.item().title, QStringLiteral("Feed the cat"));

    // Deletion sets isGone but does not blank the card, which keeps the last item it saw, here the
    // one titled "Feed the cat".
    data->store().deleteItem(item.id);
    settle();
    EXPECT_TRUE(card.isGone());
    EXPECT_EQ(card.item().title, QStringLiteral("Feed the cat"));

    // Storing the same id again separates two rules: the content is followed again, but isGone
    // never returns to false for this card.
    renamed.title = QStringLiteral("Back again");
    renamed.version = 9;
    data->store().upsertItem(renamed);
    settle();
    EXPECT_EQ(card.item().title, QStringLiteral("Back again"));
    EXPECT_TRUE(card.isGone());
}

// ---- Presence ----

TEST_F(ItemCardModelTest, PresenceCallsAtOnceThenEveryTenSecondsWithTheFieldOfTheMoment)
{
    // The list of editors arrives in the answer to the card's own POST, with no separate request.
    // Ana is in "notes", so the filter by field must find her there and nobody under "title".
    const QByteArray editors = R"({"editors":[{"userId":"u2","name":"Ana","field":"notes","since":"2026-01-15T09:00:00Z"}]})";
    service.answer("POST /api/v1/items/it1/editing", 200, editors);
    service.answer("DELETE /api/v1/items/it1/editing", 200, R"({"editors":[]})");
    ItemCardModel& card = open(stored());
    // The expected tally is 1 on start, 2 on entering the title, 3 after ten seconds and 4 on
    // leaving the field. Each repeated call below must add nothing to it.
    const auto posts = [&] { return service.count("POST /api/v1/items/it1/editing"); };

    card.startPresence();
    // A second start must not begin a second beat; if it did, the count would be 2 here.
    card.startPresence();
    settle();
    EXPECT_EQ(posts(), 1);
    ASSERT_EQ(card.editors().size(), 1);
    EXPECT_EQ(card.editors(EditingField::notes).size(), 1);
    EXPECT_TRUE(card.editors(EditingField::title).isEmpty());

    card.setEditingField(EditingField::title);
    // Setting the same field again is no change, so the two calls cost one request.
    card.setEditingField(EditingField::title);
    settle();
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(compact(QJsonDocument::fromJson(*service.requests.last().body).object()), R"({"field":"title"})");

    // The timed beat repeats the field set last, not the one in force when presence started.
    clock.advance(10s);
    settle();
    EXPECT_EQ(posts(), 3);
    EXPECT_EQ(compact(QJsonDocument::fromJson(*service.requests.last().body).object()), R"({"field":"title"})");

    // Leaving a field is told at once, without waiting for the next beat, and the body drops the
    // key instead of sending a null.
    card.setEditingField(std::nullopt);
    settle();
    EXPECT_EQ(compact(QJsonDocument::fromJson(*service.requests.last().body).object()), "{}");

    card.stopPresence();
    settle();
    EXPECT_EQ(service.count("DELETE /api/v1/items/it1/editing"), 1);
    // Thirty seconds would hold three beats, so a count still at 4 shows that stopping ended the
    // timer.
    clock.advance(30s);
    settle();
    EXPECT_EQ(posts(), 4);
    EXPECT_EQ(card.editors().size(), 1) << "the last answer stays";

    // Leaving is told even without a running loop.
    card.stopPresence();
    settle();
    EXPECT_EQ(service.count("DELETE /api/v1/items/it1/editing"), 2);
}

// ---- Spaces and people ----

// The assignees sheet lists the circle's active members ("Me", an alias,
// a name or "No name") and its persons but no pet; a row adds or removes
// its party; "Nobody" clears the list; handing the item to someone else
// shows the delegation's note and its two switches.
TEST_F(ItemCardModelTest, TheAssigneesSheetOffersTheCirclesPeople)
{
    Space circleSpace;
    circleSpace.id = QStringLiteral("s1");
    circleSpace.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    circleSpace.name = QStringLiteral("Home");
    service.answer("GET /api/v1/spaces", 200, page({circleSpace.toJson()}));
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    // With neither alias nor name this member has nothing to show, which is what brings up "No
    // name".
    FamilyCircleMember unnamed;
    unnamed.userId = QStringLiteral("u4");
    unnamed.status = QStringLiteral("active");
    circle.members = {member("acc1", std::nullopt, "Ann", "active"), member("u2", "Mum", "Ana", "active"),
                      member("u3", std::nullopt, "Bo", "left"), unnamed};
    service.answer("GET /api/v1/circles", 200, page({circle.toJson()}));
    Person grandma;
    grandma.id = QStringLiteral("p1");
    grandma.circleId = QStringLiteral("c1");
    grandma.name = QStringLiteral("Grandma");
    // Copied from grandma so that it belongs to the same circle: being a pet is then what keeps it
    // off the sheet.
    Person pet = grandma;
    pet.id = QStringLiteral("p2");
    pet.kind = PersonKind::pet;
    pet.name = QStringLiteral("Rex");
    service.answer("GET /api/v1/circles/c1/persons", 200, page({grandma.toJson(), pet.toJson()}));
    ItemCardModel& card = open(stored());
    card.startObservation();
    // Spaces come first because the circle is found through the owner of the item's space: s1
    // belongs to c1, and c1 selects both the members and the persons to read.
    runTask(card.loadSpaces());
    runTask(card.loadPeople());

    AssigneesSheet sheet(card, QStringLiteral("acc1"));
    // The rows are filtered by isVisible, which is false for every child of a widget that has not
    // been shown.
    sheet.show();
    QStringList names;
    for (QPushButton* row : sheet.findChildren<QPushButton*>()) {
        // The final dot in the prefix matters: it keeps "item.assignees.nobody" out of the list of
        // people.
        if (row->objectName().startsWith(QLatin1String("item.assignee.")) && row->isVisible())
            names.append(row->accessibleName());
    }
    EXPECT_EQ(names, (QStringList{"Me", "Mum", "No name", "Grandma"}));
    auto* delegation = sheet.findChild<QCheckBox*>(QStringLiteral("item.delegation.remind"));
    ASSERT_NE(delegation, nullptr);
    EXPECT_TRUE(delegation->property("zazorSwitch").toBool()) << "drawn as a switch";
    // isVisibleTo asks whether the switch is hidden within the sheet itself, apart from the state
    // of the windows around it.
    EXPECT_FALSE(delegation->isVisibleTo(&sheet)) << "nobody else does it yet";

    sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.u2"))->click();
    settle();
    EXPECT_EQ(card.item().allAssignees(), (QList<Assignee>{{Assignee::Kind::user, "u2"}}));
    EXPECT_TRUE(delegation->isVisibleTo(&sheet));
    sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.p1"))->click();
    settle();
    EXPECT_EQ(card.item().allAssignees().size(), 2);
    sheet.findChild<QPushButton*>(QStringLiteral("item.assignees.nobody"))->click();
    settle();
    EXPECT_TRUE(card.item().allAssignees().isEmpty());
}

// A full list of ten takes nobody more, yet each chosen row can still be
// removed; the delegation says who handed the item over; the note is saved
// once when the sheet goes, and not at all when only spaces were added.
TEST_F(ItemCardModelTest, TheAssigneesSheetKeepsToTenAndSavesItsNoteOnce)
{
    Space circleSpace;
    circleSpace.id = QStringLiteral("s1");
    circleSpace.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    circleSpace.name = QStringLiteral("Home");
    service.answer("GET /api/v1/spaces", 200, page({circleSpace.toJson()}));
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    QList<Assignee> ten;
    // Makes eleven active members, u0 to u10, and assigns the first ten. That leaves u10 as the
    // one row that could still be added, and it must be disabled while the list is full.
    for (int i = 0; i < 11; ++i) {
        const QString id = QStringLiteral("u%1").arg(i);
        circle.members.append(member(id, std::nullopt, QStringLiteral("N%1").arg(i), "active"));
        if (i < 10)
            ten.append({Assignee::Kind::user, id});
    }
    service.answer("GET /api/v1/circles", 200, page({circle.toJson()}));
    service.answer("GET /api/v1/circles/c1/persons", 200, page({}));
    ItemCardModel& card = open(stored([&](Item& item) {
        item.assignees = ten;
        item.delegation = ItemDelegation{QStringLiteral("u3"), QStringLiteral("at the gate"), true, false};
    }));
    card.startObservation();
    runTask(card.loadSpaces());
    runTask(card.loadPeople());

    {
        // The block is part of the test: the note is saved when the sheet is destroyed at the
        // closing brace, so the outbox can be judged only after that and a settle.
        AssigneesSheet sheet(card, QStringLiteral("acc1"));
        sheet.show();
        EXPECT_FALSE(sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.u10"))->isEnabled());
        EXPECT_TRUE(sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.u0"))->isEnabled());
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("item.delegation.from"))->text(), QStringLiteral("Assigned by N3"));
        EXPECT_EQ(sheet.findChild<QLineEdit*>(QStringLiteral("item.delegation.note"))->text(), QStringLiteral("at the gate"));
        // Trimmed, this equals the note already stored, so it must not count as an edit.
        sheet.setNote(QStringLiteral("  at the gate \n"));
    }
    settle();
    EXPECT_TRUE(outbox(*data).isEmpty()) << "only spaces were added";

    {
        AssigneesSheet sheet(card, QStringLiteral("acc1"));
        sheet.show();
        sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.u0"))->click();
        settle();
        EXPECT_EQ(card.item().allAssignees().size(), 9);
        // With u0 removed nine remain, and the open sheet has to enable the row of u10 again
        // without being rebuilt by the test.
        EXPECT_TRUE(sheet.findChild<QPushButton*>(QStringLiteral("item.assignee.u10"))->isEnabled());
        // Drops the patch made by removing u0, so that the count of 1 below belongs to the note
        // alone.
        clearOutbox();
        sheet.setNote(QStringLiteral("second entrance"));
    }
    settle();
    EXPECT_EQ(outbox(*data).size(), 1);
    ASSERT_TRUE(card.item().delegation);
    EXPECT_EQ(card.item().delegation->note, std::optional<QString>("second entrance"));
    // The delegation came from u3; after these edits it is by acc1, and so the next sheet says
    // "You assigned it" instead of naming N3.
    EXPECT_EQ(card.item().delegation->by, QStringLiteral("acc1"));
    EXPECT_TRUE(card.item().delegation->remind) << "the switches keep their values";

    AssigneesSheet mine(card, QStringLiteral("acc1"));
    mine.show();
    EXPECT_EQ(mine.findChild<QLabel*>(QStringLiteral("item.delegation.from"))->text(), QStringLiteral("You assigned it"));
}

// Moved to an island of another circle, the card offers that circle's
// people, not the old one's.
TEST_F(ItemCardModelTest, AnItemMovedToAnotherCirclesIslandOffersItsPeople)
{
    Space first;
    first.id = QStringLiteral("s1");
    first.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    first.name = QStringLiteral("Home");
    Space second = first;
    second.id = QStringLiteral("s2");
    second.owner = {QStringLiteral("circle"), QStringLiteral("c2")};
    service.answer("GET /api/v1/spaces", 200, page({first.toJson(), second.toJson()}));
    FamilyCircle home;
    home.id = QStringLiteral("c1");
    home.members = {member("u2", std::nullopt, "Ana", "active")};
    FamilyCircle work;
    work.id = QStringLiteral("c2");
    work.members = {member("u7", std::nullopt, "Zed", "active")};
    service.answer("GET /api/v1/circles", 200, page({home.toJson(), work.toJson()}));
    service.answer("GET /api/v1/circles/c1/persons", 200, page({}));
    service.answer("GET /api/v1/circles/c2/persons", 200, page({}));
    // This local pointer hides the fixture's member of the same name, so open and closeCard have
    // no part in this test.
    auto* model = new ItemCardModel(stored(), *data, data->client());
    ItemDetailView view(model, nullptr);
    view.onClose = [] {};
    // The test never calls loadSpaces or loadPeople: the view has to start both itself, and settle
    // lets the answers arrive.
    view.show();
    settle();
    ASSERT_EQ(model->members().size(), 1);
    EXPECT_EQ(model->members().first().userId, QStringLiteral("u2"));
    // Only the space changes. The view must notice that s2 belongs to c2 and reload, or u2 would
    // still be offered in place of u7.
    model->setItem(model->item().modified([](ItemDraft& draft) { draft.spaceId = QStringLiteral("s2"); }));
    settle();
    ASSERT_EQ(model->members().size(), 1);
    EXPECT_EQ(model->members().first().userId, QStringLiteral("u7"));
}

// Follows the lookup from the item's space to its owner, then to the circle's members and persons,
// and through the cases where a link is absent: spaces not loaded, a circle not in the answer, a
// space owned by a user and a failing service.
TEST_F(ItemCardModelTest, PeopleComeFromTheCircleOwningTheSpace)
{
    Space circleSpace;
    circleSpace.id = QStringLiteral("s1");
    circleSpace.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    circleSpace.name = QStringLiteral("Home");
    circleSpace.encMode = QStringLiteral("private");
    // Differs from the circle's space only in id and owner, so a change of behaviour after moving
    // to s2 comes from the owner being a user.
    Space own = circleSpace;
    own.id = QStringLiteral("s2");
    own.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    service.answer("GET /api/v1/spaces", 200, page({circleSpace.toJson(), own.toJson()}));

    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    circle.members = {member("u2", "Mum", "Ana", "active"), member("u3", std::nullopt, "Bo", "left"),
                      member("u4", std::nullopt, "Cy", "active")};
    service.answer("GET /api/v1/circles", 200, page({circle.toJson()}));
    Person pet;
    pet.id = QStringLiteral("p1");
    pet.circleId = QStringLiteral("c1");
    pet.kind = PersonKind::pet;
    pet.name = QStringLiteral("Rex");
    service.answer("GET /api/v1/circles/c1/persons", 200, page({pet.toJson()}));

    const Item item = stored([](Item& item) {
        // Traced in order: u3 has left and gives no name, p1 gives "Rex", acc1 "Me", u2 its alias
        // "Mum", while p9 and u5 match nobody and are skipped. The names keep the item's order,
        // and a pet is named here although the sheet does not offer it.
        item.assignees = QList<Assignee>{{Assignee::Kind::user, "u3"}, {Assignee::Kind::person, "p1"},
                                         {Assignee::Kind::user, "acc1"}, {Assignee::Kind::user, "u2"},
                                         {Assignee::Kind::person, "p9"}, {Assignee::Kind::user, "u5"}};
    });
    ItemCardModel& card = open(item);
    EXPECT_FALSE(card.isPrivateSpace()) << "spaces not loaded yet";
    runTask(card.loadSpaces());
    runTask(card.loadPeople());
    EXPECT_TRUE(card.isPrivateSpace());
    ASSERT_TRUE(card.circle().has_value());
    EXPECT_EQ(card.members().size(), 2);
    EXPECT_EQ(card.assigneeNames(std::nullopt), (QStringList{"Rex", "Me", "Mum"}));
    // The id passed in is also shown as "Me", next to the account's own: u5, unknown a line
    // earlier, now adds a second "Me" at the end.
    EXPECT_EQ(card.assigneeNames(QStringLiteral("u5")), (QStringList{"Rex", "Me", "Mum", "Me"}));
    EXPECT_EQ(card.memberName(QStringLiteral("u4")), QStringLiteral("Cy"));
    EXPECT_EQ(card.memberName(QStringLiteral("u3")), std::nullopt);
    EXPECT_EQ(card.memberName(std::nullopt), std::nullopt);

    // A circle the answer lacks: no circle, no members, persons still read.
    service.answer("GET /api/v1/circles", 200, page({}));
    runTask(card.loadPeople());
    EXPECT_FALSE(card.circle().has_value());
    EXPECT_TRUE(card.members().isEmpty());
    // Persons are requested by the circle id, which the space's owner already supplies, so they do
    // not depend on the circle being in the answer.
    EXPECT_EQ(card.persons().size(), 1);

    // A space of the user's own: nothing is asked and the circle stays.
    card.setItem(card.item().modified([](ItemDraft& draft) { draft.spaceId = "s2"; }));
    service.answer("GET /api/v1/circles", 200, page({circle.toJson()}));
    // The circles answer is in place again, so an unwanted request would succeed and raise this
    // count. The old persons must still go, since they belonged to the other space.
    const int before = service.requests.size();
    runTask(card.loadPeople());
    EXPECT_EQ(service.requests.size(), before);
    EXPECT_TRUE(card.persons().isEmpty());

    // The service down: the stored spaces.
    data->store().saveSpaces({own});
    service.answer("GET /api/v1/spaces", 500, "{}");
    runTask(card.loadSpaces());
    ASSERT_EQ(card.spaces().size(), 1);
    EXPECT_EQ(card.spaces().first().id, QStringLiteral("s2"));
}

// ---- Edits through the outbox ----

TEST_F(ItemCardModelTest, TextAndPeopleEditsQueueOnlyRealChanges)
{
    ItemCardModel& card = open(stored([](Item& item) { item.assigneeId = QStringLiteral("u2"); }));

    // Three edits that must queue nothing: a blank title is refused, the second equals the current
    // title once trimmed, and empty notes on an item without notes change nothing.
    card.saveTitle(QStringLiteral("  \n "));
    card.saveTitle(QStringLiteral("  Water the plants  "));
    card.saveNotes(QString());
    EXPECT_TRUE(outbox(*data).isEmpty());

    card.saveTitle(QStringLiteral(" Feed the cat\n"));
    // The patch carries the trimmed text, and the store already has it although nothing has been
    // sent.
    EXPECT_EQ(compact(queuedFields()), R"({"title":"Feed the cat"})");
    EXPECT_EQ(storedItem().title, QStringLiteral("Feed the cat"));
    clearOutbox();

    // An item with only assigneeId counts as that one user.
    card.toggleAssignee({Assignee::Kind::person, QStringLiteral("p1")});
    // The patch replaces the whole list and does not describe a difference, so the party already
    // there has to be in it.
    EXPECT_EQ(compact(queuedFields()),
              R"({"assignees":[{"id":"u2","kind":"user"},{"id":"p1","kind":"person"}]})");
    clearOutbox();

    // This test never starts observation, so the card is handed the stored item explicitly before
    // the next edit builds on it.
    card.setItem(storedItem());
    // Turning rotation on moves both parties into its order with index 0, and the item keeps only
    // the one whose turn it is: u2, in assignees and assigneeId alike.
    card.setRotation(true);
    const QJsonObject rotation = queuedFields().value("rotation").toObject();
    EXPECT_EQ(rotation.value("index").toInt(), 0);
    EXPECT_EQ(rotation.value("order").toArray().size(), 2);
    EXPECT_EQ(storedItem().assignees, (QList<Assignee>{{Assignee::Kind::user, "u2"}}));
    EXPECT_EQ(storedItem().assigneeId, QStringLiteral("u2"));
    clearOutbox();

    card.setAssignees({{Assignee::Kind::person, QStringLiteral("p1")}});
    // assigneeId stands for a single user, so a list holding only a person has to clear it, or it
    // would still point to u2.
    EXPECT_FALSE(storedItem().assigneeId.has_value());
    clearOutbox();

    // A blank note is left out of the patch. Who delegates is not sent either, yet the local copy
    // records acc1 so that the card can show it at once.
    card.setDelegation(QStringLiteral("   "), true, false, std::nullopt);
    EXPECT_EQ(compact(queuedFields()), R"({"delegation":{"remind":true,"tellMe":false}})");
    ASSERT_TRUE(storedItem().delegation.has_value());
    EXPECT_EQ(storedItem().delegation->by, QStringLiteral("acc1"));
}

// The sheet disables the row of an eleventh person, but the model can be called without it: the
// toggle then still queues a patch, with the list held at ten.
TEST_F(ItemCardModelTest, AFullAssigneeListIsStillSent)
{
    QList<Assignee> ten;
    for (int i = 0; i < 10; ++i)
        ten.append({Assignee::Kind::user, QStringLiteral("u%1").arg(i)});
    ItemCardModel& card = open(stored([&](Item& item) { item.assignees = ten; }));
    card.toggleAssignee({Assignee::Kind::user, QStringLiteral("u99")});
    EXPECT_EQ(queuedFields().value("assignees").toArray().size(), 10);
}

// Blank text means removal, and the patch must say so with an explicit null, because a key left
// out would read as no change.
TEST_F(ItemCardModelTest, NotesAreClearedByBlankText)
{
    ItemCardModel& card = open(stored([](Item& item) { item.notes = QStringLiteral("milk"); }));
    card.saveNotes(QStringLiteral(" \n"));
    EXPECT_EQ(compact(queuedFields()), R"({"notes":null})");
    EXPECT_FALSE(storedItem().notes.has_value());
}

TEST_F(ItemCardModelTest, StepMovesSendOnlyRealSingleMoves)
{
    const auto step = [](const char* id) { return ItemStep{id, id, false, std::nullopt, std::nullopt}; };
    ItemCardModel& card = open(stored([&](Item& item) { item.steps = QList<ItemStep>{step("a"), step("b"), step("c")}; }));
    // None of these is a real single move: two rows at once, row 3 when the rows are 0 to 2, and
    // row 1 to target 1 or 2. The target is a gap counted before the row is taken out, so both of
    // those leave b where it is.
    card.moveSteps({0, 1}, 3);
    card.moveSteps({3}, 0);
    card.moveSteps({1}, 1);
    card.moveSteps({1}, 2);
    EXPECT_TRUE(outbox(*data).isEmpty());

    // Target 3 is the gap after the last row, so a goes to the end: a, b, c becomes b, c, a.
    card.moveSteps({0}, 3);
    QList<QJsonObject> queued = outbox(*data);
    ASSERT_EQ(queued.size(), 1);
    const auto order = [&] {
        QStringList ids;
        for (const ItemStep& each : card.item().allSteps())
            ids.append(each.id);
        return ids;
    };
    EXPECT_EQ(order(), (QStringList{"b", "c", "a"}));
    // A count of 1 also shows that the refused moves above reported nothing.
    EXPECT_EQ(eventOutcomes("item:reorder").size(), 1);
    EXPECT_EQ(events.last().second.value("surface").toString(), QStringLiteral("steps"));
}

TEST_F(ItemCardModelTest, PlaceImportanceAndSpace)
{
    ItemCardModel& card = open(stored());
    // The item is already in "house" and in s1, so neither call queues anything; moveToSpace still
    // returns true, as false would suggest a failure.
    card.setPlace(QStringLiteral("house"));
    EXPECT_TRUE(card.moveToSpace(QStringLiteral("s1")));
    EXPECT_TRUE(outbox(*data).isEmpty());

    card.setPlace(QStringLiteral("left"));
    EXPECT_EQ(card.item().place->area, QStringLiteral("left"));
    clearOutbox();
    card.setPlace(QStringLiteral("left"));
    EXPECT_TRUE(outbox(*data).isEmpty());
    // "house" is the same as having no place, so going back to it sends null instead of an area
    // name.
    card.setPlace(QStringLiteral("house"));
    EXPECT_EQ(compact(queuedFields()), R"({"place":null})");
    clearOutbox();

    card.toggleImportant();
    EXPECT_EQ(compact(queuedFields()), R"({"important":true})");
    clearOutbox();

    EXPECT_TRUE(card.moveToSpace(QStringLiteral("s2")));
    EXPECT_EQ(card.item().spaceId, QStringLiteral("s2"));
    EXPECT_EQ(compact(queuedFields()), R"({"spaceId":"s2"})");
}

// ---- Time and repeat ----

TEST_F(ItemCardModelTest, ClockEditsKeepTheLengthThenMoveTheAutoFilledEndAlone)
{
    // The item lasts 90 minutes. Moving the start from 10:00 to 12:00 carries the end from 11:30
    // to 13:30 and marks the end as filled in automatically. Editing that end to 15:00 then leaves
    // the start alone and clears the mark.
    ItemCardModel& card = open(stored([](Item& item) {
        item.startAt = local(20, 10, 0);
        item.dueAt = local(20, 11, 30);
    }));
    card.startObservation();
    settle();

    EXPECT_TRUE(card.setClock(ItemTime::Field::from, QStringLiteral("12:00")));
    settle();
    EXPECT_EQ(card.item().startAt, local(20, 12, 0));
    EXPECT_EQ(card.item().dueAt, local(20, 13, 30));
    ASSERT_TRUE(card.autoTime().has_value());
    EXPECT_EQ(card.autoTime()->field, ItemTime::Field::to);

    EXPECT_TRUE(card.setClock(ItemTime::Field::to, QStringLiteral("15:00")));
    settle();
    EXPECT_EQ(card.item().startAt, local(20, 12, 0));
    EXPECT_EQ(card.item().dueAt, local(20, 15, 0));
    EXPECT_FALSE(card.autoTime().has_value());

    // Undated: nothing to do, and accepted.
    ItemCardModel undated(Item{.id = "x"}, *data, data->client());
    EXPECT_TRUE(undated.setClock(ItemTime::Field::from, QStringLiteral("08:00")));
}

TEST_F(ItemCardModelTest, RemovingTheDueTakesEveryTimeFieldItHas)
{
    {
        // The inner block ends this reference before the next open destroys the card behind it.
        // With only a due set, the patch names only that field and adds no nulls for fields the
        // item lacks.
        ItemCardModel& card = open(stored([](Item& item) { item.dueAt = local(20, 18, 0); }));
        card.setDue(std::nullopt);
        EXPECT_EQ(compact(queuedFields()), R"({"dueAt":null})");
        clearOutbox();
    }
    ItemCardModel& card = open(stored([](Item& item) {
        item.startAt = local(20, 10, 0);
        item.dueAt = local(20, 11, 0);
        item.recurrence = Recurrence{.freq = Recurrence::Freq::daily, .interval = 1};
        item.schedule = Schedule{.slots = {{"09:00", "10:00"}}, .timeZone = "UTC"};
        item.remindAt = local(20, 9, 0);
    }));
    card.setDue(std::nullopt);
    const QJsonObject fields = queuedFields();
    // Start, repeat rule and schedule make no sense without a due and go with it in one patch,
    // while the reminder stays, as it is a time of its own.
    EXPECT_EQ(fields.keys(), (QStringList{"dueAt", "recurrence", "schedule", "startAt"}));
    EXPECT_TRUE(storedItem().remindAt.has_value());
}

TEST_F(ItemCardModelTest, SchedulesStartFromTheDueAndRefuseBadSlots)
{
    ItemCardModel& card = open(stored([](Item& item) { item.dueAt = local(20, 18, 0); }));
    card.startSchedule();
    ASSERT_TRUE(storedItem().schedule.has_value());
    // The due gives the first slot, 18:00 to 19:00, and the second follows after an hour's gap,
    // 20:00 to 21:00.
    EXPECT_EQ(storedItem().schedule->slots,
              (QList<ScheduleSlot>{{"18:00", "19:00"}, {"20:00", "21:00"}}));
    clearOutbox();

    // Half-hour slots from 01:00 to 07:30 that neither overlap nor run backwards, so their number
    // is the sole reason for refusing them.
    QList<ScheduleSlot> seven;
    for (int hour = 1; hour <= 7; ++hour)
        seven.append({QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1:30").arg(hour, 2, 10, QLatin1Char('0'))});
    // The other two break one rule each: a slot of no length, and two slots that share 11:00 to
    // 12:00. A refusal returns false and queues nothing.
    for (const QList<ScheduleSlot>& slots : {seven, QList<ScheduleSlot>{{"10:00", "10:00"}},
                                             QList<ScheduleSlot>{{"10:00", "12:00"}, {"11:00", "13:00"}}})
        EXPECT_FALSE(card.setSchedule(Schedule{.slots = slots, .timeZone = "UTC"}));
    EXPECT_TRUE(outbox(*data).isEmpty());

    // Days before today are dropped (the clock reads 15 January).
    Schedule dated{.slots = {{"09:00", "10:00"}}, .timeZone = "UTC"};
    dated.dates = QMap<QString, QList<ScheduleSlot>>{{"2026-01-10", {{"08:00", "09:00"}}},
                                                     {"2026-01-16", {{"08:00", "09:00"}}}};
    EXPECT_TRUE(card.setSchedule(dated));
    EXPECT_EQ(storedItem().schedule->dates->keys(), QStringList{"2026-01-16"});
}

TEST_F(ItemCardModelTest, RepeatPresetsKeepTheRuleExtrasAndDateUndatedItems)
{
    ItemCardModel& card = open(stored());
    // A repeat needs a date to count from, so an undated item is given the end of today, taken
    // from the test's clock.
    card.applyRepeat(RepeatPreset::weekdays);
    Item after = storedItem();
    ASSERT_TRUE(after.recurrence.has_value());
    EXPECT_EQ(after.recurrence->freq, Recurrence::Freq::weekly);
    EXPECT_EQ(after.dueAt, ItemSchedule::endOfToday(clock.now(), Calendar::current()));
    clearOutbox();

    Recurrence daily{.freq = Recurrence::Freq::daily, .interval = 1};
    daily.count = 10;
    daily.missed = Recurrence::missedSkip;
    daily.tz = QStringLiteral("Asia/Almaty");
    card.setItem(storedItem().modified([&](ItemDraft& draft) { draft.recurrence = daily; }));
    // The preset replaces the frequency alone; the limit of 10, the handling of misses and the
    // time zone must survive, or choosing a preset would silently drop them.
    card.applyRepeat(RepeatPreset::weekly);
    after = storedItem();
    EXPECT_EQ(after.recurrence->freq, Recurrence::Freq::weekly);
    EXPECT_EQ(after.recurrence->count, 10);
    EXPECT_EQ(after.recurrence->missed, Recurrence::missedSkip);
    EXPECT_EQ(after.recurrence->tz, QStringLiteral("Asia/Almaty"));
    clearOutbox();

    // The rule already skips missed turns, so the first call queues nothing. The second changes
    // that setting and must leave the time zone in place.
    card.setForgivesMiss(true);
    EXPECT_TRUE(outbox(*data).isEmpty());
    card.setForgivesMiss(false);
    EXPECT_EQ(storedItem().recurrence->missed, Recurrence::missedOverdue);
    EXPECT_EQ(storedItem().recurrence->tz, QStringLiteral("Asia/Almaty"));
    clearOutbox();

    // This replaces the fixture's card, so the reference named card above must not be used from
    // here on.
    ItemCardModel& plain = open(stored());
    // The fresh item has no rule, yet choosing "never" still queues a null: unlike a title, it is
    // not compared with the present value first.
    plain.applyRepeat(RepeatPreset::never);
    EXPECT_EQ(compact(queuedFields()), R"({"recurrence":null})");
    clearOutbox();
    plain.setRemind(std::nullopt);
    EXPECT_EQ(compact(queuedFields()), R"({"remindAt":null})");
}

// ---- Service-first operations ----

TEST_F(ItemCardModelTest, MarksHistoryAndRestoreRefuseWhileTheItemWaitsInTheOutbox)
{
    ItemCardModel& card = open(stored());
    card.saveTitle(QStringLiteral("Offline edit"));
    // Each operation first tries to send the waiting edit, and this scripted outcome makes that
    // attempt fail. A mark stores the item the service returns, which could not contain a title
    // still waiting here.
    engine->outcomes.push_back(ScriptedSyncEngine::offline());
    // The refusals differ in form: a mark returns false, while history and restore throw
    // PendingChanges, so callers have to handle both.
    EXPECT_FALSE(runTask(card.setMark(local(15, 9, 0), ItemMarkOutcome::done)));
    engine->outcomes.push_back(ScriptedSyncEngine::offline());
    EXPECT_THROW(runTask(card.loadHistory()), ItemCardModel::PendingChanges);
    EXPECT_THROW(runTask(card.restore(ItemRevision{.version = 3})), ItemCardModel::PendingChanges);
    // The refusal must come before any request: neither marks nor history may have been called.
    for (const ZazorClient::Request& request : service.requests) {
        EXPECT_FALSE(request.url.path().contains(QStringLiteral("/marks")));
        EXPECT_FALSE(request.url.path().contains(QStringLiteral("/history")));
    }
}

// The version in a body is the one the card holds at that moment: the mark sends 7 and gets back
// 9, and the restore then sends 9. Had the mark's answer not replaced the card's item, the restore
// would go out with the old 7.
TEST_F(ItemCardModelTest, AMarkStoresAndShowsTheServiceItemAndRestoreSendsBothVersions)
{
    ItemCardModel& card = open(stored());
    Item marked = card.item();
    marked.completedCount = 4;
    marked.version = 9;
    service.answer("PUT /api/v1/items/it1/marks", 200, compact(marked.toJson()));
    EXPECT_TRUE(runTask(card.setMark(local(15, 9, 0), std::nullopt)));
    EXPECT_EQ(card.item().completedCount, 4);
    EXPECT_EQ(storedItem().version, 9);
    EXPECT_EQ(QJsonDocument::fromJson(*service.requests.last().body).object().value("version").toInt(), 7);

    Item restored = marked;
    restored.title = QStringLiteral("Old title");
    restored.version = 10;
    // The path carries the revision to bring back, 3, and the body the current version, 9. The
    // restored item comes back as a new version, 10.
    service.answer("POST /api/v1/items/it1/history/3/restore", 200, compact(restored.toJson()));
    runTask(card.restore(ItemRevision{.version = 3}));
    EXPECT_EQ(compact(QJsonDocument::fromJson(*service.requests.last().body).object()), R"({"version":9})");
    EXPECT_EQ(storedItem().title, QStringLiteral("Old title"));
}

TEST_F(ItemCardModelTest, FileRefusalsBecomeTheirTexts)
{
    ItemCardModel& card = open(stored([](Item& item) {
        const QDateTime added(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        // Three files, so that the number in the "too many" text can be traced to the item while
        // no limit has been loaded.
        item.attachments = QList<Attachment>{{.id = "a1", .addedAt = added}, {.id = "a2", .addedAt = added}, {.id = "a3", .addedAt = added}};
    }));
    const auto refused = [](const char* code) { return ZazorClient::APIError(409, code, "no"); };
    struct Case {
        const char* code;
        QString text;
    };
    // Without a loaded configuration the count falls back to the item's own 3 files and the size
    // limit to 0. A code with no text of its own, such as "files_other", ends in the general
    // failure text.
    const QList<Case> unloaded{
        {"files_too_many", L10n::Item::Files::tooMany(3)},
        {"files_item_too_big", L10n::Item::Files::itemTooBig(0)},
        {"files_user_too_big", L10n::Item::Files::userTooBig()},
        {"files_circle_too_big", L10n::Item::Files::circleTooBig()},
        {"files_private_space", L10n::Item::Files::privateSpace()},
        {"files_disabled", L10n::Item::Files::disabled()},
        {"files_other", L10n::Item::Files::failed()},
    };
    for (const Case& each : unloaded)
        EXPECT_EQ(card.fileErrorText(refused(each.code)), each.text) << each.code;
    // A network failure carries no service code, so it gets the general text too.
    EXPECT_EQ(card.fileErrorText(ZazorClient::NetworkError(NetworkFailure::timeout, "slow")),
              L10n::Item::Files::failed());

    service.answer("GET /api/v1/files/config", 200, R"({"attachmentsEnabled":true,"maxPerItem":10,"maxItemMb":25})");
    runTask(card.loadFilesConfig());
    ASSERT_TRUE(card.filesConfig().has_value());
    // Once loaded, the service's limits of 10 files and 25 MB take the place of the 3 and 0 above.
    EXPECT_EQ(card.fileErrorText(refused("files_too_many")), L10n::Item::Files::tooMany(10));
    EXPECT_EQ(card.fileErrorText(refused("files_item_too_big")), L10n::Item::Files::itemTooBig(25));

    service.answer("POST /api/v1/items/it1/attachments", 409,
                   R"({"error":{"code":"files_too_many","message":"Too many"}})");
    // A refused upload does not throw: it returns the text to show, and the uploading state must
    // be over even though it failed.
    EXPECT_EQ(runTask(card.upload("a.txt", "text/plain", "hello")), L10n::Item::Files::tooMany(10));
    EXPECT_FALSE(card.isUploading());

    // A failed reload discards the limits already held; there is no stored copy to fall back on,
    // as there is for spaces.
    service.answer("GET /api/v1/files/config", 500, "{}");
    runTask(card.loadFilesConfig());
    EXPECT_FALSE(card.filesConfig().has_value());
}

TEST_F(ItemCardModelTest, AnUploadStoresTheServiceItem)
{
    ItemCardModel& card = open(stored());
    // The service answers an upload with the whole item, file included, and that is what gets
    // stored. An empty result from upload means there is no error text to show.
    Item withFile = card.item();
    withFile.attachments = QList<Attachment>{{.id = "a1", .name = "a.txt", .mime = "text/plain", .kind = "file",
                                              .size = 5, .addedBy = "acc1", .addedAt = clock.now()}};
    withFile.version = 8;
    service.answer("POST /api/v1/items/it1/attachments", 200, compact(withFile.toJson()));
    EXPECT_EQ(runTask(card.upload("a.txt", "text/plain", "hello")), std::nullopt);
    EXPECT_EQ(storedItem().allAttachments().size(), 1);
    // This test scripts no answer for the download, so no data comes back; what counts is that
    // asking for the original puts original=1 in the query.
    EXPECT_EQ(runTask(card.fileData(withFile.allAttachments().first(), true)), std::nullopt);
    EXPECT_TRUE(service.requests.last().url.query().contains(QStringLiteral("original=1")));
}

}  // namespace item_card_model_test
