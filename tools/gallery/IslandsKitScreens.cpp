/*
 * Builds sample screens of the island widgets from fixed texts and invented islands and tasks, and
 * offers them to the gallery by name, state list and size. Registration happens as a side effect
 * of initialising a namespace-scope constant, and the builders are handed over as callbacks that
 * receive a workspace and a state string. A builder returns one root widget that owns what was
 * laid out inside it. The callbacks given to the widgets are empty, so the screens show appearance
 * and carry no behaviour of the app.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/AgingBanner.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/islands/BoatTripSheet.h"
#include "DozudOru/islands/IconField.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/NotificationPermissionSheet.h"
#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/islands/PullSheet.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/islands/VovuvadoEmpty.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Spaces.h"
#include "platform/clock/SystemClock.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace islands_kit_screens {

// A page in the background colour holding widgets one under another.
QWidget* page(const QList<QWidget*>& widgets)
{
    // The widgets come in without a parent; adding them to this layout reparents them to the page,
    // so deleting the page deletes them too. A widget must therefore not be passed to two pages.
    auto* page = new QWidget;
    // A plain child QWidget does not paint its palette's window colour unless this flag is set, so
    // without it the page could show whatever lies behind it.
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::l));
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch takes the spare height, which keeps the widgets together at the top instead of
    // spreading them over the page.
    layout->addStretch(1);
    return page;
}

// Makes a space owned by the gallery's own user. Leaving out the theme is a case of its own: the
// optional look stays unset, which differs from a look with an empty theme.
Space island(const QString& id, const QString& name, const QString& kind, const QString& theme = {})
{
    Space made;
    made.id = id;
    made.name = name;
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.kind = kind;
    made.encMode = QStringLiteral("shared");
    made.memberScope = QStringLiteral("all");
    // Emplacing an empty look first is required, because the theme is written through the optional
    // and that needs a value inside. Of the sample islands, "s1" skips this branch and "s2" gets
    // "birch".
    if (!theme.isEmpty()) {
        made.island = IslandLook{};
        made.island->theme = theme;
    }
    return made;
}

// The ids are what the sample tasks point at through their spaceId, so renaming one here means
// renaming it in the task rows as well. The list is built afresh on each call.
QList<Space> islands()
{
    return {island("s1", "Home", "home"), island("s2", "Summer house", "dacha", "birch"),
            island("s3", "Trip to the mountains", "trip", "sea"), island("s4", "Work", "project", "city")};
}

// Sets just the id, title and space; due date and status keep the defaults of Item until the
// caller changes them.
Item task(const QString& id, const QString& title, const QString& spaceId)
{
    Item made;
    made.id = id;
    made.title = title;
    made.spaceId = spaceId;
    return made;
}

// Shows three rows in one card: a task past its due time, one due later and one completed. Each
// row's place text is worked out from the item and the sample islands.
QWidget* taskRows(GalleryWorkspace& workspace)
{
    AppData& data = workspace.data();
    // Due times are counted from the workspace's clock, not from a written date, so the first task
    // stays overdue and the second stays ahead whatever that clock says.
    const QDateTime now = data.clock().now();
    // This title is far too long for one line at the registered width of 420, so the row has to
    // show how it handles overflow.
    Item late = task("t1", "Pay the electricity bill before the office closes for the holidays and the late fee applies",
                     "s1");
    // One hour before now; the task is also not marked done.
    late.dueAt = now.addSecs(-3600);
    Item later = task("t2", "Water the tomatoes", "s2");
    later.dueAt = now.addSecs(5 * 3600);
    // This one has no due date at all, so the row is also seen without a time.
    Item done = task("t3", "Book the train tickets", "s3");
    done.status = ItemStatus::done;
    auto* card = new IslandCard;
    const QList<Item> items{late, later, done};
    // The flag is true while another row follows: with three items it is true for indexes 0 and 1
    // and false for 2, which sets the last row apart.
    for (int i = 0; i < items.size(); ++i)
        card->addWidget(new IslandTaskRow(data, items[i], IslandsKit::whereLine(items[i], islands()),
                                          i < items.size() - 1, {}, {}));
    return page({card});
}

// Gathers the pieces too small for a screen of their own: the date and greeting, the ask bar,
// chips, pills and the empty view.
QWidget* smallViews()
{
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    // The page already adds its margin; zero here keeps the header's text on the same left edge as
    // the widgets below.
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // A written date with a UTC calendar gives the same day on a machine in any time zone.
    auto* date = new QLabel(IslandsKit::dateLine(QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC), Calendar::utc()));
    ThemedText::apply(date, TypeScale::Style::caption, Theme::textMuted());
    auto* greeting = new QLabel(IslandsKit::greeting(QStringLiteral("Ann"), 9));
    ThemedText::apply(greeting, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    headerLayout->addWidget(date);
    headerLayout->addWidget(greeting);

    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    // Just the first chip is passed true, so both looks of a chip stand side by side.
    chipRow->addWidget(new IslandChip(L10n::string("islands.today.all"), true, {}));
    chipRow->addWidget(new IslandChip(QStringLiteral("Home"), false, {}));
    chipRow->addWidget(new IslandChip(QStringLiteral("Summer house"), false, {}));
    chipRow->addStretch(1);

    // The pills sit on a sky-coloured strip. The palette is copied, changed and set back, and the
    // fill flag is what makes its Window colour visible. The colour is read once, while building.
    auto* pills = new QWidget;
    pills->setAutoFillBackground(true);
    QPalette sky = pills->palette();
    sky.setColor(QPalette::Window, Theme::sky().current());
    pills->setPalette(sky);
    auto* pillRow = new QHBoxLayout(pills);
    pillRow->addWidget(new OverlayPill(true, new QLabel(QStringLiteral("2 / 4"))));
    pillRow->addWidget(new OverlayPill(false, new QLabel(QStringLiteral("Summer house"))));
    pillRow->addStretch(1);

    return page({header, new AskBar(L10n::string("islands.today.ask"), {}, {}), chips, pills,
                 new VovuvadoEmpty(QStringLiteral("Home"), {})});
}

// "wilt" gives a single banner; a different state string falls through to the set of three.
QWidget* agingBanners(const QString& state)
{
    // The same default thresholds go to each banner, so the differences on screen come from the
    // other arguments.
    const IslandAging::Thresholds defaults;
    if (state == QStringLiteral("wilt"))
        return page({new AgingBanner(2, defaults, 1, false, {})});
    return page({new AgingBanner(31, defaults, 3, false, {}), new AgingBanner(15, defaults, 3, true, {}),
                 new AgingBanner(8, defaults, 0, false, {})});
}

// Lays the sheet over a sky-coloured scene. A state other than "expanded" leaves it collapsed.
QWidget* pullSheet(const QString& state)
{
    auto* scene = new QWidget;
    scene->setAutoFillBackground(true);
    QPalette sky = scene->palette();
    sky.setColor(QPalette::Window, Theme::sky().current());
    scene->setPalette(sky);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new AskBar(L10n::string("islands.drawer.ask"), {}, {}));
    layout->addWidget(new VovuvadoEmpty(std::nullopt, {}));
    layout->addStretch(1);
    // The scene has no layout, so nothing sizes the sheet but the resize below. Its 420 by 640
    // repeats the size registered for this screen, and the two have to change together.
    auto* sheet = new PullSheet(420, 80, content, {}, scene);
    sheet->resize(420, 640);
    sheet->setExpanded(state == QStringLiteral("expanded"));
    return scene;
}

// The constant exists for its initialiser, which runs during static initialisation, so the code
// must not rely on objects from other source files that are themselves initialised dynamically.
// The enclosing namespace keeps builder names such as page apart from equal names elsewhere in the
// program.
const bool registered = [] {
    const QStringList loaded{QStringLiteral("loaded")};
    Gallery::add({QStringLiteral("islands-task-rows"), loaded, QSize(420, 320),
                  [](GalleryWorkspace& workspace, const QString&) { return taskRows(workspace); }});
    Gallery::add({QStringLiteral("islands-small-views"), loaded, QSize(420, 640),
                  [](GalleryWorkspace&, const QString&) { return smallViews(); }});
    Gallery::add({QStringLiteral("islands-sheet-hero"), loaded, QSize(420, 420),
                  [](GalleryWorkspace&, const QString&) -> QWidget* {
                      // The first hero has a hint under its title and the second has none, which
                      // shows the layout with and without that text.
                      return page({new SheetHero(SheetHero::Art::island(),
                                                 L10n::Islands::Sheets::acceptTitle({QStringLiteral("Anna"),
                                                                                     QStringLiteral("Family")}),
                                                 L10n::Islands::Sheets::acceptHint()),
                                   new SheetHero(SheetHero::Art::vovuvado(true), L10n::Spaces::Archive::confirmTitle(),
                                                 std::nullopt)});
                  }});
    Gallery::add({QStringLiteral("islands-notification-permission"), loaded, QSize(520, 760),
                  [](GalleryWorkspace&, const QString&) -> QWidget* {
                      return new NotificationPermissionSheet({}, {});
                  }});
    // The state names are matched as plain strings in agingBanners, so a renamed "wilt" would
    // silently show the three stages instead.
    Gallery::add({QStringLiteral("islands-aging-banner"), {QStringLiteral("wilt"), QStringLiteral("stages")},
                  QSize(420, 520), [](GalleryWorkspace&, const QString& state) { return agingBanners(state); }});
    Gallery::add({QStringLiteral("islands-boat-trip"), loaded, QSize(520, 640),
                  [](GalleryWorkspace&, const QString&) -> QWidget* {
                      return new BoatTripSheet(islands(), 1, {}, SystemClock::shared());
                  }});
    Gallery::add({QStringLiteral("islands-icon-field"), loaded, QSize(420, 220),
                  [](GalleryWorkspace&, const QString&) -> QWidget* {
                      auto* field = new IconField;
                      // The house emoji lies beyond U+FFFF, hence the eight-digit escape; in a
                      // QString it takes two UTF-16 units.
                      field->setIcon(QStringLiteral("\U0001F3E0"));
                      return page({field});
                  }});
    Gallery::add({QStringLiteral("islands-pull-sheet"), {QStringLiteral("collapsed"), QStringLiteral("expanded")},
                  QSize(420, 640), [](GalleryWorkspace&, const QString& state) { return pullSheet(state); }});
    return true;
}();

}  // namespace islands_kit_screens
