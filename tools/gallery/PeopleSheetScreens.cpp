/*
 * Adds pictures of the sheets about people and circles to the gallery. sheets() shows the status
 * sheet, or a person's sheet built from an optional record that the state fills in or leaves
 * empty. circles() cans the list of a circle's persons, then either stores three items and opens a
 * member's tasks, or opens one and the same circle as seen by two different users. A state name
 * that matches no comparison takes the last branch, which is how "newPerson" and "owner" are
 * chosen.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/circles/CircleSheet.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "tools/gallery/GalleryService.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "ZazorKit/figures/Avatar.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QTimer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace people_sheet_screens {

// The user's status sheet, and a person's sheet of a circle: a new person,
// one with an account, a profile without one and a pet being edited.
QWidget* sheets(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.data();
    if (state == QStringLiteral("status"))
        return new StatusSheet(data.client(), Avatar::standard(), data.store().spaces(), {});
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    circle.name = QStringLiteral("Family");
    // Stays empty for "newPerson", which matches none of the comparisons below; the sheet is then
    // given a circle and no person.
    std::optional<Person> person;
    if (state == QStringLiteral("person")) {
        person = Person();
        person->id = QStringLiteral("p1");
        person->circleId = circle.id;
        person->name = QStringLiteral("Aida");
        // The link to a user is what makes this a person with an account. The profile and the pet
        // below leave it unset.
        person->linkedUserId = QStringLiteral("u2");
        person->mood = Mood::tired;
        person->mode = PresenceMode::cooking;
    }
    if (state == QStringLiteral("profile")) {
        person = Person();
        person->id = QStringLiteral("p2");
        person->circleId = circle.id;
        person->name = QStringLiteral("Grandma Saule");
        person->mode = PresenceMode::rest;
    }
    if (state == QStringLiteral("pet")) {
        person = Person();
        person->id = QStringLiteral("p3");
        person->circleId = circle.id;
        person->name = QStringLiteral("Barsik");
        // The kind and the traits are set together; the other states leave both as a new Person
        // has them.
        person->kind = PersonKind::pet;
        person->pet = PetTraits{1, "cat", "fluffy", "#D9774A", "stripes", "collar"};
    }
    // The callback is a coroutine that finishes at once, so nothing is reloaded or closed when the
    // sheet calls it.
    auto* sheet = new PersonSheet(data.client(), circle, person, true, []() -> QCoro::Task<> { co_return; });
    // A profile without an account offers its invitation, as its openers do.
    sheet->setInviteSheet([](const Person&) { return new QWidget(); });
    // The scroll bar's maximum is known only after the form has been laid out, so the jump waits
    // for the event loop. Done right here, it could read a maximum of 0 and stay at the top. With
    // the sheet as context, the timer's call is dropped if the sheet is deleted first.
    if (state == QStringLiteral("profile")) {
        // Its invitation and removal sit at the end of the form.
        QTimer::singleShot(0, sheet, [sheet] {
            if (auto* scroll = sheet->findChild<QScrollArea*>())
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        });
    }
    return sheet;
}

// A circle's sheet for its owner (managing) and for a member (seeing), and
// a member's tasks.
QWidget* circles(GalleryWorkspace& workspace, const QString& state)
{
    // Canned before a sheet exists, so that a request made while one is being built finds its
    // answer. The ids belong to this list alone: "p1" is a pet here and a person with an account
    // in sheets().
    workspace.service().answer(
        QStringLiteral("GET /api/v1/circles/k1/persons"), 200,
        R"({"items":[{"id":"p1","circleId":"k1","kind":"pet","name":"Barsik"},
                     {"id":"p2","circleId":"k1","kind":"child","name":"Alikhan","linkedUserId":"u7"},
                     {"id":"p3","circleId":"k1","kind":"adult","name":"Grandma Saule"}]})");
    AppData& data = workspace.data();
    if (state == QLatin1String("memberTasks")) {
        // Read once, so that the due dates, the creation times and the presence below share one
        // moment.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QStringList titles{QStringLiteral("Pick up the parcel"), QStringLiteral("Call the plumber"),
                                 QStringLiteral("Buy a birthday present for grandma")};
        // Gives three different tasks: the first is due now and the second a day later, both in
        // "s1"; the third has no due date and lies in "s2".
        for (int i = 0; i < titles.size(); ++i) {
            Item item;
            item.id = QStringLiteral("mt%1").arg(i);
            // The last one waits on another island.
            item.spaceId = i + 1 == titles.size() ? QStringLiteral("s2") : QStringLiteral("s1");
            item.title = titles.at(i);
            // The same id as the presence record below, which is what ties these tasks to the
            // person whose sheet opens.
            item.assigneeId = QStringLiteral("u2");
            if (i < 2)
                item.dueAt = now.addDays(i);
            item.createdBy = data.userId();
            item.createdAt = item.updatedAt = now.addDays(-1);
            item.version = 1;
            // The items are in the store before the sheet is made, so it can find them as soon as
            // it looks.
            data.store().upsertItem(item);
        }
        MemberPresence person;
        person.userId = QStringLiteral("u2");
        person.name = QStringLiteral("Aida");
        // Busy: what she is doing heads the sheet, until when below.
        person.mode = PresenceMode::gym;
        // The time is meant on the local clock and kept in UTC: at five hours ahead of UTC, 18:30
        // is stored as 13:30.
        person.until = QDateTime(now.date(), QTime(18, 30), Qt::LocalTime).toUTC();
        return new MemberTasksSheet(data, person, QStringLiteral("s1"), {});
    }
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    circle.name = QStringLiteral("Family");
    // The gallery's own user owns the circle and is also its first member below, so the owner's id
    // and the owner's role agree.
    circle.ownerId = data.userId();
    circle.seatsLimit = 6;
    auto member = [](const QString& id, const QString& name, CircleRole role, const QString& status) {
        FamilyCircleMember made;
        made.userId = id;
        made.name = name;
        made.role = role;
        made.status = status;
        return made;
    };
    // Covers the three roles and both an active and an invited status. Three entries stay below
    // the limit of six seats.
    circle.members = {member(data.userId(), QStringLiteral("Dana"), CircleRole::owner, QStringLiteral("active")),
                      member(QStringLiteral("u2"), QStringLiteral("Aida"), CircleRole::admin, QStringLiteral("active")),
                      member(QStringLiteral("u3"), QStringLiteral("Timur"), CircleRole::member, QStringLiteral("invited"))};
    // The circle is identical in both states; only the viewer's id differs. "member" looks through
    // the eyes of "u3", whose entry above is still an invitation.
    const QString me = state == QLatin1String("member") ? QStringLiteral("u3") : data.userId();
    auto* sheet = new CircleSheet(data.client(), me, circle, {}, {}, {});
    sheet->setAppData(data);
    return sheet;
}

// The names listed here are the strings the builders compare with, so a renamed state has to
// change in both places. Otherwise it quietly falls through to the new person's or the owner's
// sheet.
const bool registered = [] {
    Gallery::add({QStringLiteral("people-sheets"),
                  {QStringLiteral("status"), QStringLiteral("newPerson"), QStringLiteral("person"), QStringLiteral("profile"),
                   QStringLiteral("pet")},
                  QSize(560, 900), sheets});
    Gallery::add({QStringLiteral("circle-sheets"),
                  {QStringLiteral("owner"), QStringLiteral("member"), QStringLiteral("memberTasks")},
                  QSize(560, 820), circles});
    return true;
}();

}  // namespace people_sheet_screens
