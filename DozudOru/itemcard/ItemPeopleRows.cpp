#include "DozudOru/itemcard/ItemPeopleRows.h"

#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorKit/world/ResolvedIsland.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_people_rows {

constexpr int rowHeight = 36;

}  // namespace item_people_rows

ItemPeopleRows::ItemPeopleRows(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card),
      delegate_(infoRow(QStringLiteral("item.delegate"), L10n::Item::Card::Delegate::title(), "person.badge.plus"_sym)),
      assignees_(infoRow(QStringLiteral("item.assignees"), L10n::Item::Card::assignees(), "person.2"_sym)),
      island_(infoRow(QStringLiteral("item.space"), L10n::Item::Card::space(), "square.grid.2x2"_sym)),
      place_(infoRow(QStringLiteral("item.place"), L10n::Islands::places(), "mappin.and.ellipse"_sym)),
      completed_(new QLabel(this))
{
    setObjectName(QStringLiteral("item.people"));
    connect(delegate_, &QToolButton::clicked, this, [this] { card_.delegate(); });
    connect(assignees_, &QToolButton::clicked, this, [this] { card_.showSheet(ItemDetailView::Sheet::assignees); });
    island_->setPopupMode(QToolButton::InstantPopup);
    island_->setMenu(new QMenu(island_));
    connect(island_->menu(), &QMenu::aboutToShow, this, &ItemPeopleRows::fillSpaceMenu);
    place_->setPopupMode(QToolButton::InstantPopup);
    place_->setMenu(new QMenu(place_));
    connect(place_->menu(), &QMenu::aboutToShow, this, &ItemPeopleRows::fillPlaceMenu);
    completed_->setObjectName(QStringLiteral("item.completedCount"));
    completed_->setFont(TypeScale::font(TypeScale::Style::footnote));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(delegate_);
    layout->addWidget(assignees_);
    layout->addWidget(island_);
    layout->addWidget(place_);
    layout->addWidget(completed_);
    refresh();
}

QToolButton* ItemPeopleRows::infoRow(const QString& objectName, const QString& title, const QString& symbol)
{
    auto* row = new QToolButton(this);
    row->setObjectName(objectName);
    row->setAutoRaise(true);
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setIcon(SymbolTable::icon(symbol, Theme::text()));
    row->setMinimumHeight(item_people_rows::rowHeight);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setText(title);
    return row;
}

void ItemPeopleRows::setValue(QToolButton* row, const QString& title, const QString& value)
{
    // The value follows the title after a tab stop's worth of space; its
    // own name tells screen readers what it is.
    row->setText(title + QStringLiteral("  ·  ") + value);
    row->setAccessibleDescription(value);
}

QString ItemPeopleRows::placeTitle(const QString& area, const ResolvedIsland& island)
{
    if (area == QLatin1String("house"))
        return L10n::string(QStringLiteral("islands.houses.") + island.house);
    if (area == QLatin1String("left"))
        return L10n::string(QStringLiteral("islands.zones.") + island.left);
    return L10n::string(QStringLiteral("islands.zones.") + island.right);
}

void ItemPeopleRows::refresh()
{
    const ItemCardModel& model = card_.model();
    const Item& item = model.item();
    const std::optional<Space> space = card_.space();

    // Only a personal island that is not private can be handed over.
    delegate_->setVisible(space && space->owner.kind == QLatin1String("user") &&
                          space->encMode != QLatin1String("private"));
    assignees_->setVisible(!model.members().isEmpty());
    const QStringList names = model.assigneeNames(card_.me());
    setValue(assignees_, L10n::Item::Card::assignees(),
             names.isEmpty() ? L10n::Item::Card::assigneeNobody() : names.join(QStringLiteral(", ")));
    setValue(island_, L10n::Item::Card::space(), space ? SpaceDisplay::displayName(*space) : QStringLiteral("…"));

    place_->setVisible(card_.pixelWorld() && space.has_value());
    if (space) {
        const ResolvedIsland island = IslandResolve::resolve(*space);
        setValue(place_, L10n::Islands::places(), placeTitle(PixelScene::area(item), island));
    }

    const bool counted = item.recurrence && item.completedCount.value_or(0) >= 1;
    completed_->setVisible(counted);
    if (counted)
        completed_->setText(L10n::Item::Card::completedCount(*item.completedCount));
}

void ItemPeopleRows::fillSpaceMenu()
{
    QList<MenuAction> actions;
    const std::optional<Space> own = card_.space();
    if (own) {
        // Only islands of the same kind of encryption take the item.
        for (const Space& space : card_.model().spaces()) {
            if (space.encMode != own->encMode)
                continue;
            const QString id = space.id;
            actions.append(MenuAction(QStringLiteral("item.space.") + id, SpaceDisplay::displayName(space),
                                      [this, id] { card_.model().moveToSpace(id); }));
        }
    }
    island_->menu()->clear();
    ActionMenu::fill(island_->menu(), actions);
}

void ItemPeopleRows::fillPlaceMenu()
{
    QList<MenuAction> actions;
    if (const std::optional<Space> space = card_.space()) {
        const ResolvedIsland island = IslandResolve::resolve(*space);
        for (const QString& area : PixelScene::areas()) {
            actions.append(MenuAction(QStringLiteral("item.place.") + area, placeTitle(area, island),
                                      [this, area] { card_.model().setPlace(area); }));
        }
    }
    place_->menu()->clear();
    ActionMenu::fill(place_->menu(), actions);
}
