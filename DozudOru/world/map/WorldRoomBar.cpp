/*
 * Lays out a rounded bar of two flat buttons, one to go back and one that shows a space's icon and
 * name, and passes their clicks on as signals. All texts are set by retranslate(), which runs at
 * construction, whenever a space is given and when the language changes. The space is kept as a
 * copy, so the name can be made again without asking the owner for it.
 */
#include "DozudOru/world/map/WorldRoomBar.h"

#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace world_room_bar {

// Less the 40 taken off in retranslate(), this leaves 150 pixels for the icon and name.
constexpr int maxNameWidth = 190;
constexpr int height = 40;

QPushButton* button(const QString& name, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    ZazorButtonRoles::set(button, ZazorButtonRole::plain);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace world_room_bar

// The radius is 40 / 2 + 2 = 22: half of a button's height plus the row's margins of 2 above and
// below, so the bar's ends are half circles.
WorldRoomBar::WorldRoomBar(QWidget* parent)
    : RoundedFill(Theme::surface(), world_room_bar::height / 2.0 + 2, parent),
      back_(world_room_bar::button(QStringLiteral("spaces.map.room.back"), QStringLiteral("chevron.left"), this)),
      open_(world_room_bar::button(QStringLiteral("spaces.map.room.open"), QStringLiteral("chevron.right"), this))
{
    setObjectName(QStringLiteral("spaces.map.room"));
    setOutline(Theme::border());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    back_->setFont(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
    open_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    // Mirrored so that the chevron, the button's icon, stands after the name instead of before it.
    open_->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(back_);
    row->addWidget(open_);
    connect(back_, &QPushButton::clicked, this, &WorldRoomBar::backRequested);
    connect(open_, &QPushButton::clicked, this, &WorldRoomBar::openRequested);
    retranslate();
}

void WorldRoomBar::setSpace(const Space& space)
{
    space_ = space;
    retranslate();
}

void WorldRoomBar::retranslate()
{
    back_->setText(L10n::Spaces::Map::back());
    back_->setAccessibleName(L10n::Spaces::Map::back());
    // Before the first setSpace() only the back button has a text.
    if (!space_)
        return;
    const std::optional<QString> icon = SpaceDisplay::displayIcon(*space_);
    const QString name = SpaceDisplay::displayName(*space_);
    const QString text = icon ? *icon + QLatin1Char(' ') + name : name;
    // One line, cut to fit the button's width.
    const QFontMetrics metrics(open_->font());
    open_->setText(metrics.elidedText(text, Qt::ElideRight, world_room_bar::maxNameWidth - 40));
    // Screen readers and the tooltip get the whole text, even where the button shows it cut.
    open_->setAccessibleName(text);
    open_->setToolTip(text);
    // The name's width has changed, so the bar takes its new size hint.
    adjustSize();
}

void WorldRoomBar::changeEvent(QEvent* event)
{
    RoundedFill::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
