/*
 * Lays a room over the island world, with a bar on top that leads back to the world or on to the
 * space's own screen. Each show by the program loads a fresh item model for the space, and the
 * model's signals bring its ordered list to showItems(), which builds the room the first time and
 * feeds it afterwards. What the user does in the room comes back through callbacks: opened items
 * and space changes go to the host's actions, added titles to the current model.
 */
#include "DozudOru/world/room/WorldRoomOverlay.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/RoomBarButton.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace world_room_overlay {

constexpr int barHeight = 40;
constexpr int spaceButtonWidth = 190;
// The bar keeps 64 free at its trailing side, 12 round it.
constexpr int trailingRoom = 64;
constexpr int margin = 12;

// A glyph of the symbol table as a label, so it takes its colour token
// again when the appearance changes.
QLabel* symbol(QStringView name, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    const char32_t codepoint = SymbolTable::codepoint(name);
    auto* label = new QLabel(QString::fromUcs4(&codepoint, 1), parent);
    QFont font = SymbolTable::font(TypeScale::size(style));
    font.setWeight(QFont::DemiBold);
    ThemedText::apply(label, font, color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace world_room_overlay

// No room is built here: it needs a list of items, which is loaded at the first show. The bar must
// exist before retranslate(), which writes its texts.
WorldRoomOverlay::WorldRoomOverlay(AppData& data, Session* session, Space space, Actions actions,
                                   double navigationInset, double roomTop, QWidget* parent)
    : QWidget(parent), data_(data), session_(session), space_(std::move(space)), actions_(std::move(actions)),
      navigationInset_(navigationInset), roomTop_(roomTop)
{
    setObjectName(QStringLiteral("worldRoom"));
    bar_ = buildBar();
    retranslate();
    if (AppPreferences* preferences = data_.preferences()) {
        connect(preferences, &AppPreferences::behaviorChanged, this, [this] {
            if (room_)
                room_->setCalm(isCalm());
        });
    }
}

WorldRoomOverlay::~WorldRoomOverlay() = default;

QString WorldRoomOverlay::spaceTitle(const Space& space)
{
    const std::optional<QString> icon = SpaceDisplay::displayIcon(space);
    const QString name = SpaceDisplay::displayName(space);
    return icon ? *icon + QLatin1Char(' ') + name : name;
}

// Back to the world, then the space's name leading to its screen, on one
// capsule of the surface colour.
QWidget* WorldRoomOverlay::buildBar()
{
    using namespace world_room_overlay;
    auto* bar = new RoundedFill(Theme::surface(), 0, this);
    bar->setObjectName(QStringLiteral("worldRoom.bar"));
    bar->setOutline(Theme::border());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    back_ = new RoomBarButton(QStringLiteral("worldRoom.back"), bar);
    back_->setFixedHeight(barHeight);
    back_->row()->setContentsMargins(margin, 0, margin, 0);
    back_->row()->setSpacing(int(Theme::Space::xs));
    back_->row()->addWidget(symbol(u"chevron.left", TypeScale::Style::body, Theme::text(), back_));
    backText_ = new QLabel(back_);
    ThemedText::apply(backText_, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
    backText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    back_->row()->addWidget(backText_);
    connect(back_, &QAbstractButton::clicked, this, [this] {
        if (actions_.onBack)
            actions_.onBack();
    });
    row->addWidget(back_);

    auto* open = new RoomBarButton(QStringLiteral("worldRoom.space"), bar);
    open->setMinimumHeight(barHeight);
    // A long space name is elided at this width instead of pushing the bar wider.
    open->setMaximumWidth(spaceButtonWidth);
    open->row()->setContentsMargins(0, 0, margin, 0);
    open->row()->setSpacing(int(Theme::Space::xs));
    spaceText_ = new ElidedLabel(QString(), open);
    spaceText_->setObjectName(QStringLiteral("worldRoom.spaceName"));
    ThemedText::apply(spaceText_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    spaceText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    open->row()->addWidget(spaceText_, 1);
    open->row()->addWidget(symbol(u"chevron.right", TypeScale::Style::caption, Theme::textMuted(), open));
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (actions_.onOpenSpace)
            actions_.onOpenSpace();
    });
    row->addWidget(open);
    return bar;
}

void WorldRoomOverlay::retranslate()
{
    backText_->setText(L10n::Spaces::Map::back());
    back_->setAccessibleName(L10n::Spaces::Map::back());
    const QString title = spaceTitle(space_);
    spaceText_->setText(title);
    // The label was made with the button as its parent, and this is the way back to the button,
    // which has no member of its own.
    spaceText_->parentWidget()->setAccessibleName(title);
    placeBar();
}

void WorldRoomOverlay::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// 12 from the leading edge and 12 below the host's navigation area, as wide
// as its buttons need, keeping 64 plus the margins free at the trailing side.
void WorldRoomOverlay::placeBar()
{
    using namespace world_room_overlay;
    const int top = margin + int(navigationInset_);
    // A width of 390 leaves 390 - 24 - 64 = 302 for the bar: one that wants 240 gets 240, one that
    // wants 340 gets 302. A very narrow overlay gives 0, not a negative width.
    const int room = std::max(0, width() - 2 * margin - trailingRoom);
    const QSize wanted = bar_->sizeHint();
    bar_->setGeometry(margin, top, std::min(wanted.width(), room), wanted.height());
    // The room is created after the bar and would otherwise lie over it, as later siblings are
    // stacked on top.
    bar_->raise();
}

void WorldRoomOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (room_)
        room_->setGeometry(rect());
    placeBar();
}

void WorldRoomOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as when a window is restored, and
    // keeps the loaded list; only a show by the program loads it afresh.
    if (!event->spontaneous())
        loadModel();
}

void WorldRoomOverlay::setSpace(const Space& space)
{
    const bool another = space.id != space_.id;
    space_ = space;
    retranslate();
    // Another space needs its own list, and loadModel() also hands the space to the room. While
    // hidden, only the space is passed on, and the next show loads the list.
    if (another && isVisible())
        loadModel();
    else if (room_)
        room_->setSpace(space_);
}

void WorldRoomOverlay::setRoomTop(double roomTop)
{
    roomTop_ = roomTop;
    if (room_)
        room_->setRoomTop(roomTop);
}

bool WorldRoomOverlay::isCalm() const
{
    // Without preferences the room is not calm.
    return data_.preferences() && data_.preferences()->behaviorEnabled(QStringLiteral("calmWorld"));
}

// A fresh model of the shown space; the room follows its list.
void WorldRoomOverlay::loadModel()
{
    // The old model may still signal before its deferred deletion. showItems() reads model_, which
    // is the new one by then, so a late signal only shows the new list again.
    if (model_)
        model_->deleteLater();
    model_ = new ItemsModel(ItemsModel::Scope::space(space_.id), data_, this);
    // Connected before start(), so no signal of the start is missed; showItems() below runs in any
    // case and builds the room even if start() signalled nothing.
    connect(model_, &ItemsModel::storedChanged, this, &WorldRoomOverlay::showItems);
    connect(model_, &ItemsModel::selectedSortChanged, this, &WorldRoomOverlay::showItems);
    model_->start();
    showItems();
}

void WorldRoomOverlay::showItems()
{
    if (!model_)
        return;
    const QList<Item> items = model_->ordered();
    // An existing room is fed the new values and not rebuilt, so what it holds, such as a draft,
    // is not thrown away with the widget.
    if (room_) {
        room_->setSpace(space_);
        room_->setItems(items);
        room_->setCalm(isCalm());
        return;
    }
    SpaceWorldView::Inputs inputs;
    inputs.space = space_;
    inputs.items = items;
    inputs.isCalm = isCalm();
    inputs.onOpen = [this](const Item& item) {
        if (actions_.onOpenItem)
            actions_.onOpenItem(item);
    };
    inputs.onSpaceChanged = [this](const Space& space) {
        if (actions_.onSpaceChanged)
            actions_.onSpaceChanged(space);
    };
    inputs.onAdd = [this](const QString& title) {
        // model_ is read at the time of the call, so a new item goes to the list of the model now
        // in use, not the one the room was built with.
        if (model_)
            model_->add(title, true);
    };
    inputs.inWorld = true;
    inputs.navigationInset = navigationInset_;
    inputs.roomTop = roomTop_;
    room_ = new SpaceWorldView(std::move(inputs), data_, session_.data(), this);
    room_->setObjectName(QStringLiteral("worldRoom.room"));
    room_->setGeometry(rect());
    room_->show();
    placeBar();
}
