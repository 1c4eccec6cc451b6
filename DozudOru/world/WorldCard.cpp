#include "DozudOru/world/WorldCard.h"

#include "DozudOru/world/TodayHeaderBar.h"

#include "DozudOru/islands/BoatTripSheet.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/islands/OverlayPill.h"
#include "design-system/ui/CachedPicture.h"
#include "design-system/ui/CachedToolButton.h"
#include "design-system/ui/SheetHost.h"
#include "platform/clock/Clock.h"
#include "platform/clock/SystemClock.h"
#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QPainter>
#include "DozudOru/world/PixelWorldView.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace world_card {

constexpr qreal cardRadius = 14;
// A little nearer than the default camera, so the card shows one island.
constexpr double cardDistance = 1.35;
constexpr int dot = 6;
constexpr int actionSize = 44;

// A dot per island: the one in view in the accent colour, the others white
// at half strength; none lit in the overview.
class Dots : public QWidget {
public:
    using QWidget::QWidget;
    void set(int count, int lit)
    {
        count_ = count;
        lit_ = lit;
        setFixedSize(std::max(0, count * dot + (count - 1) * int(Theme::Space::xs)), dot);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Over the moving scene: drawn once, then copied with every frame.
        const QColor accent = Theme::accent().current();
        const quint64 key = (quint64(quint32(count_)) << 32) | quint32(lit_);
        const QPixmap& dots = picture_.picture(size(), devicePixelRatioF(), accent, key, [&](QPainter& into) {
            into.setPen(Qt::NoPen);
            for (int i = 0; i < count_; ++i) {
                into.setBrush(i == lit_ ? accent : QColor::fromRgbF(1, 1, 1, 0.5f));
                into.drawEllipse(QRectF(i * (dot + Theme::Space::xs), 0, dot, dot));
            }
        });
        QPainter painter(this);
        painter.drawPixmap(0, 0, dots);
    }

private:
    int count_ = 0;
    int lit_ = -1;
    CachedPicture picture_;
};

// The world stands above the island bar, so that no island (the next one
// peeks in at the trailing edge) lies under the door and the brush; the sea
// runs on under the bar.
void liftWorld(PixelWorldView& scene, const QWidget& bar)
{
    scene.setBottomInset(bar.isVisibleTo(bar.parentWidget()) ? bar.sizeHint().height() : 0);
}

}  // namespace world_card

using world_card::cardDistance;
using world_card::cardRadius;

WorldCard::WorldCard(int height, QWidget* parent) : QWidget(parent), clock_(&SystemClock::shared())
{
    setObjectName(QStringLiteral("world.card"));
    setFixedHeight(height);
    scene_ = new PixelWorldView(this);
    scene_->setCloseUp(true);
    scene_->setDistance(cardDistance);
    // The card's rounded corners are the scene's own: a widget mask would
    // cut them jagged.
    scene_->setCornerRadius(cardRadius);
    connect(scene_, &PixelWorldView::currentChanged, this, &WorldCard::pick);
    connect(scene_, &PixelWorldView::overviewChanged, this, &WorldCard::pick);
    // An island tapped in the overview is an island switch as the boat's
    // pick is: out of the overview, onto that island.
    connect(scene_, &PixelWorldView::islandChosen, this, &WorldCard::pickIndex);
    connect(scene_, &PixelWorldView::overviewRequested, this, [this] { scene_->setOverview(true); });
    connect(scene_, &PixelWorldView::areaChosen, this, &WorldCard::areaChosen);
    // The boat sails from the island in view.
    connect(scene_, &PixelWorldView::boatClicked, this, [this] {
        const QPointer<WorldCard> self(this);
        auto* host = findChild<SheetHost*>(QStringLiteral("world.card.boat"));
        host->present(QStringLiteral("boat"), [self]() -> QWidget* {
            if (!self)
                return nullptr;
            return BoatTripSheet::framed(self->spaces_, self->scene_->current(), [self](int index) {
                if (self)
                    self->pickIndex(index);
            }, *self->clock_);
        });
    });
    (new SheetHost(this))->setObjectName(QStringLiteral("world.card.boat"));

    bar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::m));
    // A long name ends with an ellipsis before the door.
    auto* name = new ElidedLabel;
    // The bar lies over the moving scene.
    name->setKeepsPicture(true);
    name_ = name;
    name_->setObjectName(QStringLiteral("world.card.name"));
    name_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::Bold));
    auto* nameRow = new QWidget;
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(int(Theme::Space::s));
    nameLayout->addWidget(name_);
    dots_ = new world_card::Dots(nameRow);
    dots_->setObjectName(QStringLiteral("world.card.dots"));
    nameLayout->addWidget(dots_, 0, Qt::AlignVCenter);
    row->addWidget(new OverlayPill(true, nameRow, bar_), 0, Qt::AlignBottom);
    row->addStretch(1);
    door_ = new CachedToolButton;
    door_->setObjectName(QStringLiteral("islands.enterHouse"));
    door_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    door_->setIcon(SymbolTable::icon(QStringLiteral("door.left.hand.open"), Theme::text()));
    door_->setAutoRaise(true);
    connect(door_, &QToolButton::clicked, this, [this] {
        if (const std::optional<Space> space = currentSpace())
            Q_EMIT areaChosen(*space, QStringLiteral("house"));
    });
    row->addWidget(new OverlayPill(false, door_, bar_), 0, Qt::AlignBottom);
    brush_ = new CachedToolButton;
    brush_->setObjectName(QStringLiteral("world.card.brush"));
    brush_->setAutoRaise(true);
    brush_->setIcon(SymbolTable::icon(QStringLiteral("paintbrush"), DynamicColor(QStringLiteral("#ffffff"), QStringLiteral("#ffffff"))));
    connect(brush_, &QToolButton::clicked, this, [this] {
        if (const std::optional<Space> space = currentSpace())
            Q_EMIT editRequested(*space);
    });
    auto* brushPill = new OverlayPill(true, brush_, bar_);
    row->addWidget(brushPill, 0, Qt::AlignBottom);
    showBar();
}

void WorldCard::setSpaces(const QList<Space>& spaces)
{
    spaces_ = spaces;
    scene_->setSpaces(spaces);
    showBar();
}

void WorldCard::setCircles(const QList<FamilyCircle>& circles, const std::optional<QString>& me)
{
    circles_ = circles;
    me_ = me;
    showBar();
}

void WorldCard::setOverview(bool overview)
{
    const QSignalBlocker block(scene_);
    scene_->setOverview(overview);
    showBar();
}

void WorldCard::pickIndex(int index)
{
    // One pick for the whole switch, not one for each of its steps.
    {
        const QScopedValueRollback<bool> hold(picking_, true);
        scene_->setOverview(false);
        scene_->setCurrent(index);
    }
    pick();
}

void WorldCard::setClock(Clock& clock)
{
    clock_ = &clock;
}

void WorldCard::showHeader(const std::optional<QString>& name, const QDateTime& now)
{
    if (!header_) {
        header_ = new TodayHeaderBar(this);
        // Over the card's top edge, clear of its rounded corners.
        header_->layout()->setContentsMargins(int(Theme::Space::l), int(Theme::Space::xs) + 2, int(Theme::Space::l), 0);
        connect(header_, &TodayHeaderBar::profileRequested, this, &WorldCard::profileRequested);
        header_->show();
    }
    header_->showDay(name, now);
    resizeEvent(nullptr);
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

void WorldCard::setIndex(int index)
{
    const QSignalBlocker block(scene_);
    scene_->setCurrent(index);
    showBar();
}

// The island at the scene's index, which nothing keeps in range: after the
// islands shrink it may point past the last one, and then there is none
// (the scene itself still draws its last island).
std::optional<Space> WorldCard::currentSpace() const
{
    const int i = scene_->current();
    if (i < 0 || i >= spaces_.size())
        return std::nullopt;
    return spaces_.at(i);
}

void WorldCard::pick()
{
    if (picking_)
        return;
    showBar();
    const std::optional<Space> space = currentSpace();
    if (scene_->overview() || !space)
        Q_EMIT islandPicked(std::nullopt);
    else
        Q_EMIT islandPicked(space->id);
}

void WorldCard::showBar()
{
    const std::optional<Space> space = currentSpace();
    // Without an island in view the bar is empty.
    bar_->setVisible(space.has_value());
    if (!space) {
        world_card::liftWorld(*scene_, *bar_);
        return;
    }
    const int i = scene_->current();
    name_->setText(scene_->overview() ? L10n::Islands::allIslands() : SpaceDisplay::displayName(*space));
    door_->setText(L10n::Islands::Inside::enter());
    door_->parentWidget()->setVisible(!scene_->overview());
    brush_->setToolTip(L10n::Islands::Editor::open());
    brush_->setAccessibleName(L10n::Islands::Editor::open());
    brush_->parentWidget()->setVisible(!scene_->overview()
                                       && IslandPermissions::canCustomizeIsland(*space, circles_, me_));
    static_cast<world_card::Dots*>(dots_)->set(int(spaces_.size()), scene_->overview() ? -1 : i);
    world_card::liftWorld(*scene_, *bar_);
}

void WorldCard::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (header_) {
        header_->setGeometry(0, 0, width(), header_->sizeHint().height());
        header_->raise();
    }
    scene_->setGeometry(rect());
    const int barHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, height() - barHeight, width(), barHeight);
    world_card::liftWorld(*scene_, *bar_);
}

void WorldCard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    scene_->paintCorners(painter, event->region());
}

void WorldCard::handOn(QMouseEvent* event)
{
    const QPointF at = event->position() - scene_->pos();
    if (!scene_->rect().contains(at.toPoint()) || scene_->opaquePart().isEmpty()
        || scene_->opaquePart().contains(at.toPoint())) {
        event->ignore();
        return;
    }
    QMouseEvent copy(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(scene_, &copy);
    event->setAccepted(copy.isAccepted());
}

void WorldCard::mousePressEvent(QMouseEvent* event)
{
    handOn(event);
}

void WorldCard::mouseMoveEvent(QMouseEvent* event)
{
    handOn(event);
}

void WorldCard::mouseReleaseEvent(QMouseEvent* event)
{
    handOn(event);
}

void WorldCard::mouseDoubleClickEvent(QMouseEvent* event)
{
    handOn(event);
}

void WorldCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showBar();
}
