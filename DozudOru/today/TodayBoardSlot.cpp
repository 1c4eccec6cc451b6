/*
 * Places the chips, the circle button and the ask bar in that order, and ties their presses to the
 * model and the router. Nothing is placed unless shown() holds. A change of filter does not
 * rebuild the chips: place() goes over the row on every pass and sets which chip is picked. The
 * circle button follows the island in view instead, and opens a sheet whose host is a child of the
 * column, apart from the slots.
 */
#include "DozudOru/today/TodayBoardSlot.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/circles/CircleSheet.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <tuple>
#include <utility>

namespace TodayBoardSlot {

namespace today_board_slot {

using Chips = std::tuple<QList<Space>, std::optional<QString>, bool>;
// The island of a chip; the All chip has none.
constexpr const char* spaceIdProperty = "spaceId";

QWidget* chips(TodayModel& model, const Chips& value, int inset, QWidget* parent)
{
    const auto& [spaces, filter, overview] = value;
    // Picked when no filter is set. Pressing it clears the filter and turns the overview on, the
    // reverse of what an island's chip does.
    auto* all = new IslandChip(L10n::Islands::Today::all(), !filter, [&model] {
        model.setIslandFilter(std::nullopt);
        model.setWorldOverview(true);
    });
    all->setObjectName(QStringLiteral("today.chip.all"));
    QList<IslandChip*> chips{all};
    for (int position = 0; position < spaces.size(); ++position) {
        const Space& space = spaces.at(position);
        const QString id = space.id;
        // The world card moves to the island, and the board narrows to it.
        auto* chip = new IslandChip(SpaceDisplay::displayName(space), filter == id, [&model, id, position] {
            // The position indexes the list that the chips were built from. It stays right because
            // that list is part of the slot's value: a change in the islands brings new chips with
            // new positions.
            model.setWorldIndex(position);
            model.setWorldOverview(false);
            model.setIslandFilter(id);
        });
        chip->setObjectName(QStringLiteral("today.chip.") + id);
        // place() reads the island back from here to set the pick without building the chip again.
        chip->setProperty(spaceIdProperty, id);
        chips.append(chip);
    }
    QScrollArea* scroll = chipScroll(chips, 0, parent);
    scroll->setObjectName(QStringLiteral("today.islandChips"));
    // The chips start in line with the column and scroll out to its edges.
    scrollBleed(scroll, inset);
    return scroll;
}

// The circle sheet stays across the column's rebuilds: its host belongs to
// the screen's column. Closed, it has the people around read again.
void openCircle(TodayModel& model, const FamilyCircle& circle, QWidget* parent)
{
    // Looks among direct children only, so a host of the same name deeper in the column is not
    // taken for this one. Once made, it is used again for the next circle.
    auto* host = parent->findChild<SheetHost*>(QStringLiteral("today.sheet.circle"), Qt::FindDirectChildrenOnly);
    if (!host) {
        host = new SheetHost(parent);
        host->setObjectName(QStringLiteral("today.sheet.circle"));
        // The host belongs to the widget and not to the model, so the model is held weakly and may
        // be gone when the sheet closes.
        host->setOnDismiss([owner = QPointer<TodayModel>(&model)](const QString&) {
            if (owner)
                owner->loadPeople();
        });
    }
    AppData& data = model.data();
    QList<Space> spaces;
    // Both kind and id have to match, as an owner of another kind is not this circle even if its
    // id were the same.
    for (const Space& space : model.spaces())
        if (space.owner.kind == QLatin1String("circle") && space.owner.id == circle.id)
            spaces.append(space);
    const QPointer<TodayModel> owner(&model);
    // The name carries the circle's id, which tells the sheet of one circle from that of another
    // on the shared host.
    host->present(QStringLiteral("circle-") + circle.id, [&data, circle, spaces, owner]() -> QWidget* {
        auto* sheet = new CircleSheet(
            data.client(), data.userId(), circle, spaces,
            [owner](const FamilyCircle& changed) {
                if (owner)
                    owner->circleChanged(changed);
            },
            [owner](const FamilyCircle& gone) {
                if (owner)
                    owner->circleGone(gone);
            });
        sheet->setAppData(data);
        return NativeLayout::sheetFrame(sheet);
    });
}

QWidget* circleButton(TodayModel& model, const FamilyCircle& circle, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("today.circleButton"));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(SymbolTable::icon(u"person.2", Theme::primary()));
    button->setText(circle.name + QStringLiteral(" · ") + L10n::Islands::Menu::people());
    button->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    // palette() returns a read-only reference, so a copy is changed and then set back.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Theme::primary().current());
    button->setPalette(palette);
    button->setMinimumHeight(44);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With `parent` as the context, the connection ends when that widget goes, so openCircle() is
    // not called with a dangling parent. The circle is captured as a copy.
    QObject::connect(button, &QToolButton::clicked, parent, [&model, circle, parent] { openCircle(model, circle, parent); });
    return button;
}

}  // namespace today_board_slot

bool shown(const TodayModel& model)
{
    // A setting that was never stored reads as false, so the board stays off until it is turned
    // on; it also needs at least one island.
    return UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()
           && !model.spaces().isEmpty();
}

void place(TodaySlots& slots, TodayModel& model, QWidget* parent)
{
    using today_board_slot::Chips;
    if (!shown(model))
        return;
    // The chips are built for the islands; the pick moves between them in
    // place, so that it springs from one chip to the next.
    const Chips chips{model.spaces(), model.islandFilter(), model.worldOverview()};
    // Their row reaches through the column's padding, whatever the page's form.
    const int inset = parent->layout()->contentsMargins().left();
    // The inset is part of the value because scrollBleed() takes it when the row is built: another
    // padding needs a new row.
    if (QWidget* row = slots.place<std::pair<QList<Space>, int>, QWidget>(
            QStringLiteral("islandChips"), {model.spaces(), inset},
            [&model, chips, inset, parent] { return today_board_slot::chips(model, chips, inset, parent); })) {
        for (IslandChip* chip : row->findChildren<IslandChip*>()) {
            const QVariant id = chip->property(today_board_slot::spaceIdProperty);
            // The All chip has no id, so its property is invalid and it is picked when there is no
            // filter. With the filter on "a", the chip of "a" is picked, while "b" and All are
            // not; an unset filter equals no id.
            chip->setPicked(id.isValid() ? model.islandFilter() == id.toString() : !model.islandFilter());
        }
    }
    // The island in view belongs to a circle the user is in.
    const std::optional<Space> current = model.currentSpace();
    // The overview stands for no single island, so no circle is looked up while it is on.
    if (!model.worldOverview() && current) {
        if (const std::optional<FamilyCircle> circle = IslandPermissions::owningCircle(*current, model.circles())) {
            const FamilyCircle shownCircle = *circle;
            // The name is part of the value, so a renamed circle gets a button with the new text.
            slots.place<QString, QWidget>(QStringLiteral("circleButton"), circle->id + circle->name,
                                          [&model, shownCircle, parent] {
                                              return today_board_slot::circleButton(model, shownCircle, parent);
                                          });
        }
    }
    // The constant value never differs from one pass to the next, so a change in the model is no
    // reason to build the bar again.
    slots.place<int, QWidget>(QStringLiteral("askBar"), 0, [&model, parent] {
        AppRouter& router = model.data().router();
        return new AskBar(
            L10n::Islands::Today::ask(),
            [&model, &router] {
                // The filter is read at the press, because the bar outlasts changes to it. The
                // island is set before quick add is shown, so that it is there when the form
                // opens.
                router.setQuickAddSpaceId(model.islandFilter());
                router.setShowsQuickAdd(true);
            },
            [&router] { router.requestVoice(false, false); }, parent);
    });
}

}  // namespace TodayBoardSlot
