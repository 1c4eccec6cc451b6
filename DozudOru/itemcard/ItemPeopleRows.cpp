/*
 * Builds the rows that say who does an item and where it lives, and opens the questions that move
 * it to another island or place. Each row is one button made by infoRow, whose title and value
 * labels are found again later by object name. A press either calls the card or gathers choices
 * and hands them to ask, and the chosen button then calls the model. The refresh method reads the
 * item, its space and the members from the card and decides which rows show. Nothing here calls
 * refresh after a choice, so the rows change when it is next called.
 */
#include "DozudOru/itemcard/ItemPeopleRows.h"

#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorKit/world/ResolvedIsland.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace item_people_rows {

constexpr int rowHeight = 36;

QLabel* text(const QString& value, const DynamicColor& colour, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::body), colour);
    return label;
}

}  // namespace item_people_rows

// The rows are made in the initialiser list, before the layout exists, with this widget as their
// parent. Their actions only capture this and run on a press, when construction is over.
ItemPeopleRows::ItemPeopleRows(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card),
      delegate_(infoRow(QStringLiteral("item.delegate"), L10n::Item::Card::Delegate::title(), "person.badge.plus"_sym,
                        [this] { card_.delegate(); })),
      assignees_(infoRow(QStringLiteral("item.assignees"), L10n::Item::Card::assignees(), "person.2"_sym,
                         [this] { card_.showSheet(ItemDetailView::Sheet::assignees); })),
      island_(infoRow(QStringLiteral("item.space"), L10n::Item::Card::space(), "square.grid.2x2"_sym,
                      [this] { askSpace(); })),
      place_(infoRow(QStringLiteral("item.place"), L10n::Islands::places(), "mappin.and.ellipse"_sym,
                     [this] { askPlace(); })),
      completed_(new QLabel(this))
{
    setObjectName(QStringLiteral("item.people"));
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

// The title and its symbol in the text ink, a stretch, and the value in the
// muted ink at the trailing edge; the whole row is the button.
PressButton* ItemPeopleRows::infoRow(const QString& objectName, const QString& title, const QString& symbol,
                                     std::function<void()> action)
{
    // Starts without a parent and is handed to pressButton below. It has to end up inside the
    // button, because setTitle and setValue search the button's children for the two labels.
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    const int side = TypeScale::size(TypeScale::Style::body);
    auto* icon = new QLabel(label);
    icon->setPixmap(SymbolTable::icon(symbol, Theme::text()).pixmap(side, side));
    row->addWidget(icon);
    auto* name = item_people_rows::text(title, Theme::text(), label);
    // The suffix ties the label to its row: the row "item.place" has the labels "item.place.title"
    // and "item.place.value".
    name->setObjectName(objectName + QStringLiteral(".title"));
    row->addWidget(name);
    // A long value (several assignees) ends in an ellipsis at the title.
    auto* value = new ElidedLabel(QString(), label);
    ThemedText::apply(value, TypeScale::font(TypeScale::Style::body), Theme::textMuted());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setObjectName(objectName + QStringLiteral(".value"));
    // The stretch gives the value all the width the icon and title leave, so its right alignment
    // puts it at the row's trailing edge.
    row->addWidget(value, 1);

    PressButton* button = pressButton(std::move(action), label, this);
    button->setObjectName(objectName);
    // The button's text sits in child labels, so the name for screen readers is set on the button
    // itself.
    button->setAccessibleName(title);
    button->setMinimumHeight(item_people_rows::rowHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void ItemPeopleRows::setTitle(PressButton* row, const QString& title)
{
    // The lookup result is used unchecked, so the row must come from infoRow and keep its object
    // name. Renaming a row or its labels means changing both places.
    row->findChild<QLabel*>(row->objectName() + QStringLiteral(".title"))->setText(title);
    row->setAccessibleName(title);
}

void ItemPeopleRows::setValue(PressButton* row, const QString& value)
{
    // Its own name tells screen readers what the value is.
    row->findChild<QLabel*>(row->objectName() + QStringLiteral(".value"))->setText(value);
    row->setAccessibleDescription(value);
}

// Turns an area into a translation key made from what the island has there. With island.left equal
// to "garden", the area "left" gives the key "islands.zones.garden". Houses have their own key
// group, and an area that is neither "house" nor "left" is read as the right one.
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

    setTitle(delegate_, L10n::Item::Card::Delegate::title());
    setTitle(assignees_, L10n::Item::Card::assignees());
    setTitle(island_, L10n::Item::Card::space());
    setTitle(place_, L10n::Islands::places());
    // Only a personal island that is not private can be handed over.
    delegate_->setVisible(space && space->owner.kind == QLatin1String("user") &&
                          space->encMode != QLatin1String("private"));
    // Without members there is nobody to assign, so the row goes away. With members but no
    // assignee it stays and shows the text for nobody.
    assignees_->setVisible(!model.members().isEmpty());
    const QStringList names = model.assigneeNames(card_.me());
    setValue(assignees_, names.isEmpty() ? L10n::Item::Card::assigneeNobody() : names.join(QStringLiteral(", ")));
    // The ellipsis stands in while the card has no space to name. In that state the delegate and
    // place rows are hidden as well.
    setValue(island_, space ? SpaceDisplay::displayName(*space) : QStringLiteral("…"));

    place_->setVisible(card_.pixelWorld() && space.has_value());
    // The place name depends on the island, so without a space the old value is left in the hidden
    // row.
    if (space) {
        const ResolvedIsland island = IslandResolve::resolve(*space);
        setValue(place_, placeTitle(PixelScene::area(item), island));
    }

    // A missing count is taken as 0, so passing this test also proves that completedCount holds a
    // value, which the dereference below relies on.
    const bool counted = item.recurrence && item.completedCount.value_or(0) >= 1;
    completed_->setVisible(counted);
    if (counted)
        completed_->setText(L10n::Item::Card::completedCount(*item.completedCount));
}

// When the card has no space, the list stays empty and the question opens with Cancel alone.
void ItemPeopleRows::askSpace()
{
    QList<Choice> choices;
    if (const std::optional<Space> own = card_.space()) {
        // Only islands of the same kind of encryption take the item.
        for (const Space& space : card_.model().spaces()) {
            if (space.encMode != own->encMode)
                continue;
            // Copied because the action runs long after this loop, when the reference to the space
            // is no longer valid.
            const QString id = space.id;
            choices.append({QStringLiteral("item.space.") + id, SpaceDisplay::displayName(space),
                            [this, id] { card_.model().moveToSpace(id); }});
        }
    }
    ask(QStringLiteral("item.spaceChoices"), L10n::Item::Card::space(), choices);
}

// Offers each area under the name it has on the item's own island, so the same area can read
// differently from one island to another.
void ItemPeopleRows::askPlace()
{
    QList<Choice> choices;
    if (const std::optional<Space> space = card_.space()) {
        const ResolvedIsland island = IslandResolve::resolve(*space);
        for (const QString& area : PixelScene::areas())
            choices.append({QStringLiteral("item.place.") + area, placeTitle(area, island),
                            [this, area] { card_.model().setPlace(area); }});
    }
    ask(QStringLiteral("item.placeChoices"), L10n::Islands::places(), choices);
}

void ItemPeopleRows::ask(const QString& objectName, const QString& title, const QList<Choice>& choices)
{
    // One question at a time: a further press is ignored while a box is up. The box deletes itself
    // on closing, which turns this QPointer null and lets the next question open.
    if (choices_)
        return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, title, QMessageBox::Cancel, window());
    box->setObjectName(objectName);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // One choice under the other, as many as there are, then Cancel.
    if (auto* buttons = box->findChild<QDialogButtonBox*>())
        buttons->setOrientation(Qt::Vertical);
    for (const Choice& choice : choices) {
        QPushButton* button = box->addButton(choice.text, QMessageBox::ActionRole);
        button->setObjectName(choice.objectName);
        // Each choice is the person's own: Return picks none of them.
        button->setAutoDefault(false);
        // The action is copied into the handler. The call to open below returns at once, so the
        // caller's list of choices is gone by the time a button is clicked.
        connect(button, &QPushButton::clicked, this, [chosen = choice.chosen] { chosen(); });
    }
    // Return and Escape both lead to Cancel, which has no action attached and so changes nothing.
    box->setDefaultButton(QMessageBox::Cancel);
    choices_ = box;
    box->open();
}
