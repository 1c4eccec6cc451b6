#include "DozudOru/world/WorldCard.h"

#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/world/PixelWorldView.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QEvent>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

constexpr qreal cardRadius = 14;
// A little nearer than the default camera, so the card shows one island.
constexpr double cardDistance = 1.35;

}  // namespace

WorldCard::WorldCard(int height, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("world.card"));
    setFixedHeight(height);
    scene_ = new PixelWorldView(this);
    scene_->setCloseUp(true);
    scene_->setDistance(cardDistance);
    connect(scene_, &PixelWorldView::currentChanged, this, &WorldCard::pick);
    connect(scene_, &PixelWorldView::overviewChanged, this, &WorldCard::pick);
    connect(scene_, &PixelWorldView::overviewRequested, this, [this] { scene_->setOverview(true); });
    connect(scene_, &PixelWorldView::areaChosen, this, &WorldCard::areaChosen);

    bar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::m));
    // A long name ends with an ellipsis before the door.
    name_ = new ElidedLabel;
    name_->setObjectName(QStringLiteral("world.card.name"));
    name_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::Bold));
    row->addWidget(new OverlayPill(true, name_, bar_), 0, Qt::AlignBottom);
    row->addStretch(1);
    door_ = new QToolButton;
    door_->setObjectName(QStringLiteral("islands.enterHouse"));
    door_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    door_->setIcon(SymbolTable::icon(QStringLiteral("door.left.hand.open"), Theme::text()));
    door_->setAutoRaise(true);
    connect(door_, &QToolButton::clicked, this, [this] {
        const int i = scene_->limitedCurrent();
        if (i >= 0 && i < spaces_.size())
            Q_EMIT areaChosen(spaces_.at(i), QStringLiteral("house"));
    });
    row->addWidget(new OverlayPill(false, door_, bar_), 0, Qt::AlignBottom);
    showBar();
}

void WorldCard::setSpaces(const QList<Space>& spaces)
{
    spaces_ = spaces;
    scene_->setSpaces(spaces);
    showBar();
}

void WorldCard::setItems(const QList<Item>& items)
{
    scene_->setItems(items);
}

void WorldCard::setAppData(AppData* data)
{
    scene_->setAppData(data);
}

void WorldCard::setPreferences(AppPreferences* preferences)
{
    scene_->setPreferences(preferences);
}

void WorldCard::setIsland(const std::optional<QString>& spaceId)
{
    // No island leaves the scene where it is: at first it shows the first
    // island while nothing is filtered yet.
    if (!spaceId)
        return;
    const auto at = std::find_if(spaces_.begin(), spaces_.end(), [&](const Space& s) { return s.id == *spaceId; });
    if (at == spaces_.end())
        return;
    const QSignalBlocker block(scene_);
    scene_->setOverview(false);
    scene_->setCurrent(int(at - spaces_.begin()));
    showBar();
}

void WorldCard::pick()
{
    showBar();
    const int i = scene_->limitedCurrent();
    if (scene_->overview() || i < 0 || i >= spaces_.size())
        Q_EMIT islandPicked(std::nullopt);
    else
        Q_EMIT islandPicked(spaces_.at(i).id);
}

void WorldCard::showBar()
{
    const int i = scene_->limitedCurrent();
    const bool any = i >= 0 && i < spaces_.size();
    bar_->setVisible(any);
    if (!any)
        return;
    name_->setText(scene_->overview() ? L10n::Islands::allIslands() : SpaceDisplay::displayName(spaces_.at(i)));
    door_->setText(L10n::Islands::Inside::enter());
    door_->parentWidget()->setVisible(!scene_->overview());
}

void WorldCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scene_->setGeometry(rect());
    const int barHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, height() - barHeight, width(), barHeight);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cardRadius, cardRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void WorldCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showBar();
}
