/*
 * Shows one space as a room and keeps the picture, the composer, the Furnish button and the editor
 * panel in step with a model the view owns. The space, the items and the calm flag go through the
 * setters into the model, and its changed signal comes back to followEditing(), which picks the
 * layers to show and starts the spring. The spring's moves run followMotion() and then place(),
 * which works out the geometry from where the spring stands. The sheets are bound to the same
 * signal. Showing and hiding the view start and stop the room's tasks.
 */
#include "DozudOru/world/room/SpaceWorldView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/spaces/SceneArt.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/room/RoomBarButton.h"
#include "DozudOru/world/room/RoomComposer.h"
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/RoomFurnishButton.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "ZazorKit/scene/WorldMap.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SpringValue.h"
#include "store/LocalStore.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace space_world_view {

// Furnishing's way between the room as viewed (0) and as edited (1).
constexpr SpringMotion editSpring{0.5, 0.85};

// The panel's caption wraps: it is as high as it needs at the width.
int panelHeight(const QWidget& panel, int width)
{
    return panel.hasHeightForWidth() ? panel.heightForWidth(width) : panel.sizeHint().height();
}

// The room `shown` of the way from as viewed (0) to as edited (1).
RoomRules::Placement between(const RoomRules::Placement& viewing, const RoomRules::Placement& editing, double shown)
{
    // Linear in `shown`, which is not clamped here: a scale of 1.0 viewed and 0.6 edited gives 0.8
    // at 0.5, and a spring that overshoots to 1.05 gives 0.58.
    return {viewing.scale + (editing.scale - viewing.scale) * shown, viewing.top + (editing.top - viewing.top) * shown};
}

// The panel fades with its rise; risen, it paints with no effect at all.
void setOpacity(QWidget& panel, double opacity)
{
    // Setting a null effect makes the widget delete the old one, so the next fade starts by making
    // a new one.
    if (opacity >= 1) {
        if (panel.graphicsEffect())
            panel.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(panel.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&panel);
        panel.setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace space_world_view

// The members are initialised in their declared order: inputs_ takes over the argument first, so
// the model and the button must read inputs_ and not the emptied argument. The model comes before
// the scene and the composer, which take a reference to it.
SpaceWorldView::SpaceWorldView(Inputs inputs, AppData& data, Session* session, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), data_(data), alive_(&data),
      model_(new SpaceWorldModel(inputs_.space, inputs_.items, data, session, this)),
      scene_(new SpaceRoomScene(*model_, this)), composer_(new RoomComposer(*model_, this)),
      furnish_(new RoomFurnishButton(inputs_.inWorld, this)),
      motion_(new SpringValue(space_world_view::editSpring, 0, this))
{
    setObjectName(QStringLiteral("room.view"));
    model_->setCalm(inputs_.isCalm);
    model_->setReduceMotion(Motion::reduceMotion());
    Motion::followChanges(this, [this] {
        model_->setReduceMotion(Motion::reduceMotion());
        // Motion reduced midway: the panel and the room land at once.
        if (!mayAnimate())
            motion_->moveTo(motion_->target(), false);
    });
    connect(motion_, &SpringValue::moved, this, &SpaceWorldView::followMotion);
    connect(model_, &SpaceWorldModel::openItemRequested, this, [this](const Item& item) {
        if (inputs_.onOpen)
            inputs_.onOpen(item);
    });
    connect(model_, &SpaceWorldModel::addRequested, this, [this](const QString& text) {
        if (inputs_.onAdd)
            inputs_.onAdd(text);
    });
    SpaceRoomEditing& editing = model_->editing();
    connect(furnish_, &RoomFurnishButton::clicked, &editing, &SpaceRoomEditing::open);
    connect(&editing, &SpaceRoomEditing::spaceSaved, this, [this](const Space& space) {
        if (inputs_.onSpaceChanged)
            inputs_.onSpaceChanged(space);
    });
    connect(model_, &SpaceWorldModel::changed, this, &SpaceWorldView::followEditing);
    buildSheets(session);
    followEditing();
}

WorldPainter::Palette SpaceWorldView::roomPaint() const
{
    // current() resolves the colours for the appearance of this moment, so the palette goes stale
    // when the appearance changes and changeEvent() hands the panel a new one.
    const ZazorTokens::ModuleColors& colours = SceneArt::colors(WorldMap::tone(model_->space().kind));
    return WorldPainter::palette(colours.vivid.current(), colours.ink.current());
}

void SpaceWorldView::followEditing()
{
    const SpaceRoomEditing& editing = model_->editing();
    const bool on = editing.isEditing();
    const bool furnish = !on && model_->canManage();
    // The model changes at every step of a stroll: the layers are laid out
    // again only when one of them comes or goes.
    const int layout = (on ? 1 : 0) | (furnish ? 2 : 0);
    // Runs on each change, before the early return, because a newly picked piece or another floor
    // alters the panel without altering which layers are shown.
    if (on)
        showPanel();
    // The new value is stored and the old one compared in one step. Furnishing gives 1, viewing
    // gives 2 for someone who can manage the room and 0 otherwise; 3 cannot occur, and the initial
    // -1 lets the first call through.
    if (std::exchange(layout_, layout) == layout)
        return;
    furnish_->setVisible(furnish);
    composer_->setVisible(!on);
    // The panel is not removed here, as it still has to be seen sinking; followMotion() deletes it
    // once the spring is at rest.
    if (!on && panel_) {
        // It sinks taking no more presses, and gives up the focus.
        panel_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        if (scene_->hasFocus() || panel_->isAncestorOf(QApplication::focusWidget()))
            furnish_->button()->setFocus();
    }
    // A hidden view leaves the router alone; showEvent() reports the state when the view comes on
    // screen.
    if (isVisible())
        data_.router().setRoomEditorIsOpen(on);
    motion_->moveTo(on ? 1 : 0, mayAnimate());
    place();
    update();
}

bool SpaceWorldView::mayAnimate() const
{
    return isVisible() && !Motion::reduceMotion();
}

void SpaceWorldView::followMotion()
{
    // All three conditions matter: the spring also moves while the panel rises, and a panel called
    // back up halfway must survive. Deletion is deferred because a press on the panel can lead
    // here while its own handler is still running. Clearing the pointer at once lets showPanel()
    // build a new panel straight away.
    if (panel_ && !model_->isEditing() && !motion_->running()) {
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    place();
}

void SpaceWorldView::showPanel()
{
    SpaceRoomEditing& editing = model_->editing();
    // While furnishing, every model change comes here, so an existing panel is only brought up to
    // date, and the layout is worked out again only if the panel's height changes.
    if (panel_) {
        // Sent back up while it sank, it takes presses again.
        panel_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        panel_->setRoom(editing.room());
        panel_->setPicked(editing.picked());
        // Its caption says other things with a piece picked, in more lines or fewer.
        if (space_world_view::panelHeight(*panel_, width()) != panel_->height())
            place();
        return;
    }
    RoomEditorPanel::Actions actions;
    actions.onAdd = [&editing](RoomKit::PieceKind kind) { editing.addPiece(kind); };
    actions.onTurn = [&editing](int step) { editing.turnPicked(step); };
    actions.onRemove = [&editing] { editing.removePicked(); };
    actions.onFloor = [&editing](RoomKit::FloorTone tone) { editing.setFloor(tone); };
    actions.onWalls = [&editing](RoomKit::WallTone tone) { editing.setWalls(tone); };
    actions.onDone = [&editing] { editing.close(); };
    panel_ = new RoomEditorPanel(editing.room(), roomPaint(), editing.picked(), std::move(actions), this);
    panel_->show();
    // The pieces answer the keyboard while the panel is up.
    scene_->setFocus();
}

SpaceWorldView::~SpaceWorldView()
{
    // alive_ is null if the application state went first, where data_ would be a dangling
    // reference. The flag has to be cleared here because this class's hideEvent() is no longer
    // called once its destructor has run.
    if (alive_)
        alive_->router().setRoomEditorIsOpen(false);
}

// Binds three sheet hosts, each with a key for what is open, a builder for the sheet and a way to
// close it. The member and person keys carry an id, so going from one to another changes the key.
// Each builder tests the model again before it dereferences an optional.
void SpaceWorldView::buildSheets(Session* session)
{
    SpaceWorldModel* model = model_;
    // The builders run after this call has returned, when the session may be gone; the client then
    // comes from data_ instead.
    QPointer<Session> owner(session);
    auto* member = new SheetHost(this);
    member->setObjectName(QStringLiteral("room.sheet.member"));
    member->bind(
        model, &SpaceWorldModel::changed,
        [model] { return model->openedMember() ? QStringLiteral("member-") + model->openedMember()->userId : QString(); },
        [this, model]() -> QWidget* {
            if (!model->openedMember())
                return nullptr;
            return NativeLayout::sheetFrame(new MemberTasksSheet(data_, *model->openedMember(), model->space().id,
                                                                 [model](const Item& item) {
                                                                     Q_EMIT model->openItemRequested(item);
                                                                 }));
        },
        [model] { model->closeSheets(); });
    auto* person = new SheetHost(this);
    person->setObjectName(QStringLiteral("room.sheet.person"));
    person->bind(
        model, &SpaceWorldModel::changed,
        [model] { return model->openedPerson() ? QStringLiteral("person-") + model->openedPerson()->id : QString(); },
        [model, owner, this]() -> QWidget* {
            if (!model->openedPerson() || !model->circle())
                return nullptr;
            const ZazorClient client = owner ? owner->client() : data_.client();
            const QPointer<SpaceWorldModel> guard(model);
            auto* sheet = new PersonSheet(client, *model->circle(), *model->openedPerson(), model->canManage(),
                                          [guard]() -> QCoro::Task<> {
                                              if (guard)
                                                  co_await guard->loadPresence();
                                          });
            // The spaces are read when the sheet asks for them, while the circle is a copy from
            // the moment of building. A store that throws yields an empty list, not an exception
            // in the sheet.
            sheet->setInvitations(data_, [data = &data_, circle = *model->circle()] {
                try {
                    return SpacesRules::circleSpaces(data->store().spaces(), circle);
                } catch (const std::exception&) {
                    return QList<Space>();
                }
            });
            return NativeLayout::sheetFrame(sheet);
        },
        [model] { model->closeSheets(); });
    auto* status = new SheetHost(this);
    status->setObjectName(QStringLiteral("room.sheet.status"));
    status->bind(
        model, &SpaceWorldModel::changed, [model] { return model->showsStatus() ? QStringLiteral("status") : QString(); },
        [model, owner, this]() -> QWidget* {
            if (!model->showsStatus())
                return nullptr;
            QList<Space> spaces;
            try {
                spaces = data_.store().spaces();
            } catch (const std::exception&) {
            }
            const std::optional<AuthUser> user = model->user();
            const ZazorClient client = owner ? owner->client() : data_.client();
            const QPointer<SpaceWorldModel> guard(model);
            return NativeLayout::sheetFrame(new StatusSheet(client, user ? user->avatar : std::nullopt, spaces,
                                                            [guard](const PresenceState& saved) {
                                                                if (guard)
                                                                    guard->setMyPresence(saved);
                                                            }));
        },
        [model] { model->closeSheets(); });
}

void SpaceWorldView::setSpace(const Space& space)
{
    inputs_.space = space;
    model_->setSpace(space);
}

void SpaceWorldView::setItems(const QList<Item>& items)
{
    model_->setItems(items);
}

void SpaceWorldView::setCalm(bool calm)
{
    model_->setCalm(calm);
}

void SpaceWorldView::setRoomTop(double roomTop)
{
    if (inputs_.roomTop == roomTop)
        return;
    inputs_.roomTop = roomTop;
    place();
    update();
}

// Sets the geometry of all layers from the view's size, the inputs and the spring. The panel comes
// first because its measured height decides how much space is left for the scene.
void SpaceWorldView::place()
{
    const int margin = int(Theme::Space::l);
    // The panel rises from the bottom edge as the room shrinks above it.
    const double shown = motion_->at();
    if (panel_) {
        const int height = space_world_view::panelHeight(*panel_, width());
        // The spring can overshoot, and the clamp keeps the panel from leaving the bottom edge.
        // With a height of 220 and the spring at 0.25, its top is 55 above the bottom and its
        // opacity is 0.25.
        const double risen = std::clamp(shown, 0.0, 1.0);
        panel_->setGeometry(0, this->height() - int(std::lround(height * risen)), width(), height);
        panel_->raise();
        space_world_view::setOpacity(*panel_, risen);
        // Stored before the placements below, which read it; it stays after the panel is gone.
        editorHeight_ = height;
    }
    const auto placement = [this](bool editing) {
        return RoomRules::placement(size(), inputs_.inWorld, inputs_.navigationInset, inputs_.roomTop, editing,
                                    editorHeight_);
    };
    const RoomRules::Placement at = space_world_view::between(placement(false), placement(true), shown);
    // The scale is set before the centring, which reads the scene's width.
    scene_->setScale(at.scale);
    scene_->move((width() - scene_->width()) / 2, int(at.top));
    const int composerWidth = std::max(0, width() - 2 * margin);
    composer_->setFixedWidth(composerWidth);
    composer_->adjustSize();
    composer_->move(margin, height() - composer_->height() - margin);
    composer_->raise();
    // 12 from the trailing edge and below the host's navigation area.
    const int inset = int(Theme::Space::m);
    furnish_->adjustSize();
    furnish_->move(width() - furnish_->width() - inset, inset + int(inputs_.navigationInset));
    furnish_->raise();
}

void SpaceWorldView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The panel draws its pieces in the room's colours of the appearance.
    if (event->type() == QEvent::PaletteChange && panel_)
        panel_->setPaint(roomPaint());
}

void SpaceWorldView::paintEvent(QPaintEvent*)
{
    // Over the island world the world shows through, but not while the
    // room is furnished: then the editor stands on the plain background.
    if (inputs_.inWorld && !model_->isEditing())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}

void SpaceWorldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Catches up with what may have changed out of sight: reduced motion, the router's flag and the
// layout. appear() starts the room's tasks.
void SpaceWorldView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->setReduceMotion(Motion::reduceMotion());
    model_->appear();
    data_.router().setRoomEditorIsOpen(model_->isEditing());
    place();
}

void SpaceWorldView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nothing moves out of sight: it is where it was going when next shown.
    motion_->moveTo(motion_->target(), false);
    model_->disappear();
    // The flag is cleared even if furnishing is still on; showEvent() sets it again from the
    // editing state.
    data_.router().setRoomEditorIsOpen(false);
}
