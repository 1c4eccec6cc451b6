#include "DozudOru/world/room/SpaceWorldView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/spaces/SceneArt.h"
#include "DozudOru/world/room/RoomComposer.h"
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/RoomFurnishing.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Room.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

SpaceWorldView::SpaceWorldView(Inputs inputs, AppData& data, Session* session, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), data_(data), alive_(&data),
      model_(new SpaceWorldModel(inputs_.space, inputs_.items, data, session, this)),
      scene_(new SpaceRoomScene(*model_, this)), composer_(new RoomComposer(*model_, this))
{
    setObjectName(QStringLiteral("room.view"));
    model_->setCalm(inputs_.isCalm);
    model_->setReduceMotion(Motion::reduceMotion());
    connect(model_, &SpaceWorldModel::openItemRequested, this, [this](const Item& item) {
        if (inputs_.onOpen)
            inputs_.onOpen(item);
    });
    connect(model_, &SpaceWorldModel::addRequested, this, [this](const QString& text) {
        if (inputs_.onAdd)
            inputs_.onAdd(text);
    });
    buildSheets(session);
    buildFurnishing(session);
    place();
}

void SpaceWorldView::buildFurnishing(Session* session)
{
    const QPointer<Session> owner(session);
    furnishing_ = new RoomFurnishing(
        [owner, this](QString spaceId, SpaceRoom room) -> QCoro::Task<Space> {
            const ZazorClient client = owner ? owner->client() : data_.client();
            co_return co_await client.updateSpaceRoom(spaceId, room);
        },
        this);
    connect(furnishing_, &RoomFurnishing::changed, this, &SpaceWorldView::refreshFurnishing);
    connect(furnishing_, &RoomFurnishing::saved, this, [this](const Space& space) {
        if (inputs_.onSpaceChanged)
            inputs_.onSpaceChanged(space);
    });
    furnish_ = new QPushButton(this);
    furnish_->setObjectName(QStringLiteral("room.furnish"));
    ZazorButtonRoles::set(furnish_, ZazorButtonRole::secondary);
    furnish_->setIcon(SymbolTable::icon(u"paintbrush.pointed", Theme::text()));
    furnish_->setText(inputs_.inWorld ? QString() : L10n::Room::Editor::open());
    furnish_->setAccessibleName(L10n::Room::Editor::open());
    furnish_->setToolTip(L10n::Room::Editor::open());
    connect(furnish_, &QAbstractButton::clicked, furnishing_, &RoomFurnishing::open);
    connect(model_, &SpaceWorldModel::changed, this, [this] {
        furnish_->setVisible(!furnishing_->isEditing() && model_->canManage());
    });
    refreshFurnishing();
}

void SpaceWorldView::refreshFurnishing()
{
    const bool editing = furnishing_->isEditing();
    model_->setSpace(furnishing_->shown(inputs_.space));
    furnish_->setVisible(!editing && model_->canManage());
    composer_->setVisible(!editing);
    const ZazorTokens::ModuleColors& colours = SceneArt::colors(WorldMap::tone(inputs_.space.kind));
    const WorldPainter::Palette paint = WorldPainter::palette(colours.vivid.current(), colours.ink.current());
    const RoomKit::Room room = furnishing_->room(inputs_.space);
    if (editing && !panel_) {
        RoomFurnishing* furnishing = furnishing_;
        RoomEditorPanel::Actions actions;
        actions.onAdd = [this, furnishing](RoomKit::PieceKind kind) { furnishing->addPiece(inputs_.space, kind); };
        actions.onTurn = [this, furnishing](int step) { furnishing->turnPicked(inputs_.space, step); };
        actions.onRemove = [this, furnishing] { furnishing->removePicked(inputs_.space); };
        actions.onFloor = [this, furnishing](RoomKit::FloorTone tone) { furnishing->setFloor(inputs_.space, tone); };
        actions.onWalls = [this, furnishing](RoomKit::WallTone tone) { furnishing->setWalls(inputs_.space, tone); };
        actions.onDone = [furnishing] { furnishing->close(); };
        panel_ = new RoomEditorPanel(room, paint, furnishing_->picked(), std::move(actions), this);
    }
    if (panel_) {
        panel_->setRoom(room);
        panel_->setPaint(paint);
        panel_->setPicked(furnishing_->picked());
        panel_->setVisible(editing);
    }
    if (isVisible())
        data_.router().setRoomEditorIsOpen(editing);
    place();
}

SpaceWorldView::~SpaceWorldView()
{
    if (alive_)
        alive_->router().setRoomEditorIsOpen(false);
}

void SpaceWorldView::buildSheets(Session* session)
{
    SpaceWorldModel* model = model_;
    QPointer<Session> owner(session);
    auto* member = new SheetHost(this);
    member->setObjectName(QStringLiteral("room.sheet.member"));
    member->bind(
        model, &SpaceWorldModel::changed,
        [model] { return model->openedMember() ? QStringLiteral("member-") + model->openedMember()->userId : QString(); },
        [this, model]() -> QWidget* {
            if (!model->openedMember())
                return nullptr;
            return NativeLayout::sheetFrame(new MemberTasksSheet(data_.store(), *model->openedMember(), model->space().id,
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
            return NativeLayout::sheetFrame(new PersonSheet(client, *model->circle(), *model->openedPerson(),
                                                            model->canManage(),
                                                            [guard]() -> QCoro::Task<> {
                                                                if (guard)
                                                                    co_await guard->loadPresence();
                                                            }));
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
    model_->setSpace(furnishing_->shown(space));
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

void SpaceWorldView::place()
{
    const bool editing = furnishing_ && furnishing_->isEditing() && panel_;
    // The caption wraps, so the panel is as high as it needs at this width.
    const int panelHeight = !editing ? 0
                            : panel_->hasHeightForWidth() ? panel_->heightForWidth(width())
                                                          : panel_->sizeHint().height();
    const RoomRules::Placement at = RoomRules::placement(size(), inputs_.inWorld, inputs_.navigationInset,
                                                         inputs_.roomTop, editing, panelHeight);
    scene_->setScale(at.scale);
    scene_->move((width() - scene_->width()) / 2, int(at.top));
    const int margin = int(Theme::Space::l);
    const int composerWidth = std::max(0, width() - 2 * margin);
    composer_->setFixedWidth(composerWidth);
    composer_->adjustSize();
    composer_->move(margin, height() - composer_->height() - margin);
    composer_->raise();
    if (furnish_) {
        furnish_->adjustSize();
        const int edge = int(Theme::Space::m);
        furnish_->move(width() - furnish_->width() - edge, edge + int(inputs_.navigationInset));
        furnish_->raise();
    }
    if (editing) {
        panel_->setGeometry(0, height() - panelHeight, width(), panelHeight);
        panel_->raise();
    }
}

void SpaceWorldView::paintEvent(QPaintEvent*)
{
    if (inputs_.inWorld)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}

void SpaceWorldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SpaceWorldView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->setReduceMotion(Motion::reduceMotion());
    model_->appear();
    data_.router().setRoomEditorIsOpen(furnishing_->isEditing());
    place();
}

void SpaceWorldView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    model_->disappear();
    data_.router().setRoomEditorIsOpen(false);
}
