#include "DozudOru/world/room/SpaceWorldView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/world/room/RoomComposer.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"

#include <QtGui/QPainter>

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

void SpaceWorldView::place()
{
    const RoomRules::Placement at =
        RoomRules::placement(size(), inputs_.inWorld, inputs_.navigationInset, inputs_.roomTop, false, 0);
    scene_->setScale(at.scale);
    scene_->move((width() - scene_->width()) / 2, int(at.top));
    const int margin = int(Theme::Space::l);
    const int composerWidth = std::max(0, width() - 2 * margin);
    composer_->setFixedWidth(composerWidth);
    composer_->adjustSize();
    composer_->move(margin, height() - composer_->height() - margin);
    composer_->raise();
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
    data_.router().setRoomEditorIsOpen(false);
    place();
}

void SpaceWorldView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    model_->disappear();
    data_.router().setRoomEditorIsOpen(false);
}
