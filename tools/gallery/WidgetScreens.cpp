/*
 * Puts one screen in the gallery for each widget description in the bundle, and draws that widget
 * in every size it supports. Registration happens while the program's static objects are set up
 * and only stores a name, the state names, a size and a lambda; the widgets are built later, when
 * the lambda runs. The lambda hands the state name to board, which picks a snapshot: a busy day, a
 * calm one, or none for the signed-out state. All sample records carry the owner id "gallery", the
 * same as the snapshots that hold them.
 */
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/habits/HabitFigures.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "tools/gallery/Gallery.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

namespace widget_screens {

// The overdue flag is taken from the caller and not worked out from the due time, so a task given
// a past date stays unmarked unless true is passed.
WidgetSnapshot::Entry task(const QString& id, const QString& title, const QDateTime& due, bool overdue = false)
{
    WidgetSnapshot::Entry e;
    e.id = id;
    e.title = title;
    e.dueAt = due;
    e.hasClock = true;
    e.overdue = overdue;
    e.version = 1;
    e.ownerId = QStringLiteral("gallery");
    e.canMoveToMorning = true;
    return e;
}

// A day with an overdue bill, three tasks ahead, one done and two habits.
WidgetSnapshot day(const QDateTime& now)
{
    WidgetSnapshot::Entry bill = task(QStringLiteral("bill"), QStringLiteral("Pay the electricity bill"), now.addDays(-1), true);
    bill.place = QStringLiteral("Home");
    WidgetSnapshot::Entry call = task(QStringLiteral("call"), QStringLiteral("Call the dentist"), now.addSecs(1800));
    call.place = QStringLiteral("Clinic on Abay");
    WidgetSnapshot::Entry done = task(QStringLiteral("milk"), QStringLiteral("Buy milk and bread"), now.addSecs(-3600));
    // Due an hour ago and completed ten minutes ago. This task goes only into the snapshot's
    // second list.
    done.done = true;
    done.completedAt = now.addSecs(-600);
    // The bill is in both the first and the third list. Braced lists copy their entries, so place
    // and completion have to be set before this line. The first list runs by due time: a day ago,
    // then 30 minutes, two hours and three hours ahead.
    WidgetSnapshot s(now, L10n::locale(),
                     {bill, call, task(QStringLiteral("gift"), QStringLiteral("Pick up a birthday gift for Dana"), now.addSecs(7200)),
                      task(QStringLiteral("run"), QStringLiteral("Evening run"), now.addSecs(10800))},
                     {done}, {bill});
    s.ownerId = QStringLiteral("gallery");
    s.energy = 24;
    // The number after the text repeats the first figure given to HabitFigures: 5 here, 12 for the
    // habit below. Change them together.
    WidgetSnapshot::Habit water{QStringLiteral("water"), QStringLiteral("Drink water"), QStringLiteral("drop"),
                                QStringLiteral("build"), QStringLiteral("done"), QString(),
                                HabitFigures::text(HabitMath::Kind::build, {5, 9, 5, 7}), 5,
                                QStringLiteral("sprout"), QStringLiteral("gallery")};
    WidgetSnapshot::Habit sugar{QStringLiteral("sugar"), QStringLiteral("No sweets"), QStringLiteral("leaf"),
                                QStringLiteral("quit"), std::nullopt, QString(),
                                HabitFigures::text(HabitMath::Kind::quit, {12, 12, 0, 0}), 12,
                                QStringLiteral("tree"), QStringLiteral("gallery")};
    s.habits = QList<WidgetSnapshot::Habit>{water, sugar};
    return s;
}

WidgetSnapshot calm(const QDateTime& now)
{
    // An existing snapshot with nothing in it, unlike the signed-out state, where there is no
    // snapshot at all.
    WidgetSnapshot s(now, L10n::locale(), {}, {}, {});
    s.ownerId = QStringLiteral("gallery");
    s.habits = QList<WidgetSnapshot::Habit>{};
    return s;
}

// Every size of one widget side by side, as the host shows them, in the
// language the program wrote the snapshot in.
QWidget* board(const WidgetDescription& widget, const QString& state)
{
    // Read once, so the snapshot's relative times and the entry's own time share the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Stays unset for a state other than "filled" and "empty", which is how "signedOut" reaches
    // the view.
    std::optional<WidgetSnapshot> shown;
    if (state == QLatin1String("filled"))
        shown = day(now);
    else if (state == QLatin1String("empty"))
        shown = calm(now);
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    for (WidgetFamily family : widget.families)
        row->addWidget(widget.view(ZazorEntry{now, shown}, family), 0, Qt::AlignTop);
    // Takes up spare width, so the widgets stay at the left when the screen is wider than they
    // need.
    row->addStretch(1);
    return frame;
}

const bool registered = [] {
    for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets()) {
        // Keeps the part of the kind after its last dot: "a.b.today" gives "widget-today". Two
        // kinds with the same last part would get the same name.
        const QString name = QStringLiteral("widget-") + widget.kind.section(QLatin1Char('.'), -1);
        // Starts with the left margin and adds 16 after each size, the last of which is the right
        // margin. Two sizes 100 wide give 16 + 116 + 116 = 248, which is then raised to 400. These
        // 16s match the margins and spacing in board.
        int width = 16;
        for (WidgetFamily family : widget.families)
            width += WidgetFamilies::size(family).width() + 16;
        const int height = widget.families.contains(WidgetFamily::large) ? 414 : 202;
        // The lambda holds a reference to the description, not a copy, so it relies on the
        // bundle's list staying in place after this loop.
        Gallery::add({name, {QStringLiteral("filled"), QStringLiteral("empty"), QStringLiteral("signedOut")},
                      QSize(std::max(width, 400), height),
                      [&widget](GalleryWorkspace&, const QString& state) -> QWidget* { return board(widget, state); }});
    }
    return true;
}();

}  // namespace widget_screens
