/*
 * Shows the editors and sheets that work on lists: time slots, custom repeat, archiving a space
 * and the dailies. The slot and repeat screens need just values built from the state string, while
 * the archive sheet also depends on replies registered with the workspace's service before it is
 * created. Sample dates are fixed around one moment in March 2026, so the content does not drift
 * with the calendar. The action callbacks are empty.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/items/SlotsEditor.h"
#include "DozudOru/sheets/ArchiveContainerSheet.h"
#include "DozudOru/sheets/CustomRepeatSheet.h"
#include "DozudOru/sheets/DailiesBar.h"
#include "DozudOru/sheets/DailiesSheet.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QSettings>
#include <QtCore/QJsonArray>
#include <QtWidgets/QVBoxLayout>

namespace item_lists_screens {

// The reference moment for this file's dates. It stands above the registration constant because
// constants in one file are initialised in order of definition.
const QDateTime galleryNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The minute offset separates creation times, counted from five days before the reference moment:
// a value of 1 gives 5 March, 12:01 UTC. Creation and update times are equal, as for an item not
// yet changed.
Item item(const QString& id, const QString& title, int minute)
{
    Item made;
    made.id = id;
    made.spaceId = QStringLiteral("s1");
    made.title = title;
    made.createdBy = QStringLiteral("gallery");
    made.createdAt = made.updatedAt = galleryNow.addDays(-5).addSecs(minute * 60);
    made.version = 1;
    return made;
}

// The owner is a parameter, so one helper makes both personal spaces ("user") and circle spaces
// ("circle").
Space island(const QString& id, const QString& name, const QString& ownerKind, const QString& ownerId)
{
    Space made;
    made.id = id;
    made.name = name;
    made.owner = {ownerKind, ownerId};
    made.kind = QStringLiteral("home");
    made.encMode = QStringLiteral("shared");
    made.memberScope = QStringLiteral("all");
    return made;
}

QWidget* archiveSheet(GalleryWorkspace& workspace, const QString& state)
{
    // The space to archive is also placed in the spaces reply below, so the sheet's target and the
    // list agree. That reply holds another space of the same circle and one of the user.
    const Space target = island(QStringLiteral("s2"), QStringLiteral("Summer house"), QStringLiteral("circle"), QStringLiteral("c1"));
    // The pixel world's form, headed by the island floating off.
    UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"), state == QStringLiteral("world"));
    // Just the spaces request fails here, and no items reply is registered, so this state is about
    // the first failure.
    if (state == QStringLiteral("error")) {
        workspace.service().answer(QStringLiteral("GET /api/v1/spaces"), 503,
                                   R"({"error":{"code":"unavailable","message":"Down"}})");
    } else {
        workspace.service().answerItems(QStringLiteral("GET /api/v1/spaces"),
                                        {island("s1", "Home", "user", "gallery").toJson(), target.toJson(),
                                         island("s3", "Groceries", "circle", "c1").toJson()});
        // "open" and "world" put one unfinished task in the reply; "none" leaves the array empty,
        // which is a successful answer with nothing in it.
        QJsonArray open;
        if (state == QStringLiteral("open") || state == QStringLiteral("world"))
            open.append(item("i9", "Fix the fence", 1).toJson());
        workspace.service().answerItems(QStringLiteral("GET /api/v1/items"), open);
    }
    return new ArchiveContainerSheet(workspace.data(), target, [] {});
}

Dailies dailies(bool claimed)
{
    Dailies day;
    day.day = QStringLiteral("2026-03-10");
    // The fields are filled by position, so reordering the members of Daily can change what these
    // values mean and still compile. The parameter reaches the second entry alone; the other two
    // look the same in both states.
    day.items = {Daily{"close_three", "personal", 2, 3, 10, false, false, std::nullopt},
                 Daily{"clear_overdue", "personal", 1, 1, 5, true, claimed, std::nullopt},
                 Daily{"no_overdue", "personal", 0, 0, 20, true, false, std::nullopt}};
    return day;
}

QWidget* dailiesScreen(GalleryWorkspace& workspace, const QString& state)
{
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new DailiesBar({}, screen);
    // The bar and the sheet get the same value, so the summary and the list cannot disagree.
    const Dailies shown = dailies(state == QStringLiteral("claimed"));
    bar->setDailies(shown);
    // Left alignment keeps the bar at its own width; without it the layout would stretch the bar
    // across the screen.
    layout->addWidget(bar, 0, Qt::AlignLeft);
    layout->addWidget(new DailiesSheet(workspace.data().client(), shown, {}, {}, screen));
    return screen;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("items-slots"), {QStringLiteral("three"), QStringLiteral("none")}, QSize(360, 220),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // Qt defines slots as a macro unless QT_NO_KEYWORDS is set, so this variable
                      // name relies on that setting.
                      QList<ScheduleSlot> slots;
                      // The three ranges do not touch or overlap, and the middle one is 90 minutes
                      // where the others are 60. In the other state the list stays empty and the
                      // flag passed below is true.
                      if (state == QStringLiteral("three"))
                          slots = {{"09:00", "10:00"}, {"11:00", "12:30"}, {"14:00", "15:00"}};
                      return new SlotsEditor(slots, state == QStringLiteral("none"), {});
                  }});
    Gallery::add({QStringLiteral("sheet-custom-repeat"), {QStringLiteral("new"), QStringLiteral("course")},
                  QSize(480, 760), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // Left empty for "new", so the sheet starts without a rule; "course" gives
                      // it one to edit.
                      std::optional<Recurrence> initial;
                      if (state == QStringLiteral("course")) {
                          // Fills the optional parts of a rule at the same time: weekdays, a count
                          // of 10, a restart period of two weeks, an end and the handling of
                          // missed turns. The end is 60 days after the reference moment, on 9 May
                          // 2026.
                          Recurrence rule;
                          rule.freq = Recurrence::Freq::weekly;
                          rule.byWeekday = QList<qint64>{1, 3, 5};
                          rule.count = 10;
                          rule.restartEvery = Recurrence::Period{Recurrence::Freq::weekly, 2};
                          rule.until = galleryNow.addDays(60);
                          rule.missed = Recurrence::missedSkip;
                          initial = rule;
                      }
                      return new CustomRepeatSheet(initial, {});
                  }});
    // archiveSheet already has the callback's signature, so it is passed directly; changing its
    // parameters breaks this line.
    Gallery::add({QStringLiteral("sheet-archive"), {QStringLiteral("open"), QStringLiteral("none"), QStringLiteral("error"), QStringLiteral("world")},
                  QSize(480, 720), archiveSheet});
    Gallery::add({QStringLiteral("sheet-dailies"), {QStringLiteral("open"), QStringLiteral("claimed")}, QSize(420, 480),
                  dailiesScreen});
    return true;
}();

}  // namespace item_lists_screens
