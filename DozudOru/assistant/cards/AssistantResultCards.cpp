/*
 * Shows the proposals of one assistant reply as a card and keeps that card in step with its model.
 * A change in the model schedules a rebuild, which drops the whole content widget and makes a new
 * one from the model's present state. Buttons and sheets don't touch the content: they call the
 * model, and its next change signal brings the result on screen. When a rebuild turns the summary
 * into the editing form or back, a spring carries the height across.
 */
#include "DozudOru/assistant/cards/AssistantResultCards.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/ResultCardsSections.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/Appearance.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

// A message with no applied tasks recorded hands on an empty list, while a missing note stays a
// missing optional.
AssistantResultCards::AssistantResultCards(AppData& data, const ChatMessage& message, AssistantResult result,
                                           Open open, SettleAction settle, QWidget* parent)
    : AssistantResultCards(data, std::move(result), std::move(open), std::move(settle), message.note,
                           message.applied.value_or(QList<ResultCardsModel::AppliedTask>{}), parent)
{
}

AssistantResultCards::AssistantResultCards(AppData& data, AssistantResult result, Open open, SettleAction settle,
                                           QWidget* parent)
    : AssistantResultCards(data, std::move(result), std::move(open), std::move(settle), std::nullopt, {}, parent)
{
}

// Both public constructors end here. The model is a child of the card, so it lives as long as the
// card does and needs no delete.
AssistantResultCards::AssistantResultCards(AppData& data, AssistantResult result, Open open, SettleAction settle,
                                           std::optional<QString> note,
                                           QList<ResultCardsModel::AppliedTask> applied, QWidget* parent)
    : QFrame(parent),
      model_(new ResultCardsModel(data, std::move(result), std::move(settle), std::move(note), std::move(applied),
                                  this)),
      open_(std::move(open)),
      layout_(new QVBoxLayout(this)),
      spaceSheet_(new SheetHost(this)),
      dateSheet_(new SheetHost(this)),
      statusSheet_(new SheetHost(this)),
      personSheet_(new SheetHost(this))
{
    setObjectName(QStringLiteral("assistant.cards"));
    layout_->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m),
                                int(Theme::Space::m));
    // Changes go through the scheduler, never straight to the rebuild, since the signal can come
    // from a widget that the rebuild would remove.
    connect(model_, &ResultCardsModel::changed, this, &AssistantResultCards::scheduleRebuild);
    connect(model_, &ResultCardsModel::settled, this, &AssistantResultCards::settled);
    // Rows take their colours from the tokens when they are made.
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &AssistantResultCards::scheduleRebuild);
    // The model is the context object, so the connection ends with it and the plain pointer in the
    // lambda can't dangle.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, model_,
            [model = model_] { model->setPixelWorld(PixelWorldSetting::enabled()); });
    bindSheets();
    // The first build is direct, so the card has its content and size before it is shown. No
    // earlier editing state exists yet, so no motion starts.
    rebuild();
}

AssistantResultCards::~AssistantResultCards() = default;

void AssistantResultCards::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // This runs on every show event, so a card that is hidden and shown again prepares its model
    // again.
    model_->prepare();
}

void AssistantResultCards::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pixel = model_->pixelWorld();
    const qreal radius = pixel ? 18 : Theme::Radius::card;
    // The half pixel inset keeps the one pixel border inside the widget. At a width of 300 the
    // path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
    const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius);
    painter.fillPath(shape, Theme::surface().current());
    if (pixel) {
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.drawPath(shape);
    }
}

void AssistantResultCards::scheduleRebuild()
{
    // A button's own click may have changed the model: its widget must
    // outlive the click, so the content is made again afterwards.
    if (rebuildPending_)
        return;
    // Several changes within one event share a single rebuild. The timer has the card as its
    // context, so a card destroyed in between is not rebuilt.
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag falls before the build, so a change signalled while building schedules another
        // pass instead of being swallowed.
        rebuildPending_ = false;
        rebuild();
    });
}

void AssistantResultCards::rebuild()
{
    // What each check showed, so that its successor replaces that symbol
    // (its own checked state has already turned with the click).
    QHash<QString, QPair<bool, QIcon>> checks;
    // The height has to be read before the content is replaced, as it is the start of the motion.
    // During a running motion it is the height reached so far, so a new one goes on from there.
    const int heightBefore = height();
    if (content_) {
        for (const SymbolSwapButton* check : content_->findChildren<SymbolSwapButton*>())
            checks.insert(check->objectName(), {check->property("on").toBool(), check->icon()});
        // Deletion waits for the event loop, so the old content is hidden at once. Layouts skip
        // hidden widgets, and otherwise both contents would share the card for a moment.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    buildMainBlock(column);
    ResultCardsSections::addOpenButtons(*model_, column);
    ResultCardsSections::addRowActions(*model_, column);
    layout_->addWidget(content_);
    // Old and new checks are matched by object name. Only one whose "on" differs swaps symbols:
    // from false to true it starts with the old icon, while an unchanged or new check is left
    // alone.
    for (SymbolSwapButton* check : content_->findChildren<SymbolSwapButton*>()) {
        const auto was = checks.constFind(check->objectName());
        if (was != checks.cend() && was->first != check->property("on").toBool())
            check->replaceFrom(was->second);
    }
    // An empty optional, as on the first build, is no swap. After that only a real turn counts:
    // false to true moves the card, true to true doesn't.
    const bool swapped = shownEditing_ && *shownEditing_ != model_->editing();
    shownEditing_ = model_->editing();
    if (swapped)
        swapInMotion(heightBefore);
    updateGeometry();
    update();
}

void AssistantResultCards::swapInMotion(int heightBefore)
{
    // The summary and the editing form trade places on a spring: the card
    // grows or shrinks to its new height while the new content fades in.
    if (!isVisible() || Motion::reduceMotion() || heightBefore <= 0)
        return;
    // Wrapping content has a height that depends on the width, so the card is measured at its
    // present width. The size hint serves only when no such dependence exists.
    const int after = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    auto* fade = new QGraphicsOpacityEffect(content_);
    fade->setOpacity(0);
    content_->setGraphicsEffect(fade);
    // Deleting the earlier spring also ends its connections, so two motions never set the height
    // against each other. On the first swap the pointer is null and the delete does nothing.
    delete editingMotion_;
    editingMotion_ = new SpringValue(SpringMotion{0.25, 0.85}, 0, this);
    const QPointer<QWidget> content(content_);
    connect(editingMotion_, &SpringValue::moved, this, [this, heightBefore, after, fade, content] {
        const double at = editingMotion_->at();
        // From 120 to 200, a value of 0.5 gives 160. Should the spring pass its end, 1.05 gives
        // 204, while the opacity below is held at 1.
        setFixedHeight(std::max(0, int(std::lround(heightBefore + (after - heightBefore) * at))));
        // A rebuild during the motion can replace the content, and the effect dies with it. The
        // guarded pointer is tested first, and the effect is touched only while the content still
        // owns it.
        if (content && content->graphicsEffect() == fade)
            fade->setOpacity(std::clamp(at, 0.0, 1.0));
    });
    connect(editingMotion_, &SpringValue::landed, this, [this, content] {
        // A fixed height sets both the minimum and the maximum. Both are lifted on landing, or the
        // card could no longer follow its content.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        if (content)
            content->setGraphicsEffect(nullptr);
    });
    // The card is held at its old height before the spring starts, so it doesn't jump to the new
    // one first.
    setFixedHeight(heightBefore);
    editingMotion_->moveTo(1, true);
}

void AssistantResultCards::buildMainBlock(QVBoxLayout* into)
{
    switch (model_->layout()) {
    case ResultCardsModel::Layout::settled:
        ResultCardsSections::addSettledList(*model_, open_, into);
        return;
    case ResultCardsModel::Layout::chatCards:
        ResultCardsSections::addChatCards(*model_, into);
        ResultCardsSections::addPresenceRows(*model_, into);
        return;
    case ResultCardsModel::Layout::rows:
        buildRows(into);
        return;
    }
}

void AssistantResultCards::buildRows(QVBoxLayout* into)
{
    const bool drafts = !model_->result().drafts.isEmpty();
    const bool edits = !model_->edits().isEmpty();
    const bool presence = !model_->presenceChanges().isEmpty();
    if (drafts)
        ResultCardsSections::addDraftRows(*model_, into);
    if (edits)
        ResultCardsSections::addEdits(*model_, into);
    if (presence)
        ResultCardsSections::addPresenceRows(*model_, into);
    // With no drafts, edits or presence changes there is nothing to apply or cancel, so the
    // buttons are left out.
    if (drafts || edits || presence)
        buildResultButtons(into);
}

void AssistantResultCards::buildResultButtons(QVBoxLayout* into)
{
    if (model_->failure()) {
        QLabel* failure = CardStyle::label(content_, TypeScale::Style::footnote, Theme::primary(), *model_->failure());
        failure->setObjectName(QStringLiteral("assistant.failure"));
        failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        into->addWidget(failure);
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(int(Theme::Space::s));
    auto* apply = new QPushButton(model_->primaryTitle(), content_);
    apply->setObjectName(QStringLiteral("assistant.apply"));
    ZazorButtonRoles::set(apply, ZazorButtonRole::primary);
    // This state is only as fresh as the last build, which is why the click handlers ask the model
    // again before they act.
    apply->setEnabled(model_->primaryEnabled());
    const QPointer<ResultCardsModel> model(model_);
    connect(apply, &QPushButton::clicked, model_, [model] {
        // A second click lands on a disabled button: the model is busy.
        if (model && model->primaryEnabled())
            model->apply();
    });
    auto* cancel = new QPushButton(L10n::Common::cancel(), content_);
    cancel->setObjectName(QStringLiteral("assistant.cancel"));
    cancel->setEnabled(model_->cancelEnabled());
    // Cancelling also settles the proposals, with a note that says so, rather than just hiding the
    // card.
    connect(cancel, &QPushButton::clicked, model_, [model] {
        if (model && model->cancelEnabled())
            model->settle(L10n::Voice::Web::cancelledNote());
    });
    row->addStretch();
    row->addWidget(apply);
    row->addWidget(cancel);
    row->addStretch();
    into->addLayout(row);
}

void AssistantResultCards::bindSheets()
{
    // The sheets' callbacks hold guarded pointers and check them on each call. Each key is empty
    // while the model asks for no sheet; a target of 0 still gives "0", because presence is tested
    // and not the value.
    const QPointer<ResultCardsModel> model(model_);
    spaceSheet_->bind(
        model_, &ResultCardsModel::changed,
        [model] { return model && model->newSpaceFor() ? QString::number(*model->newSpaceFor()) : QString(); },
        [model]() -> QWidget* { return model ? ResultCardsSections::newSpaceSheet(*model) : nullptr; },
        [model] {
            if (model)
                model->closeNewSpace();
        });
    dateSheet_->bind(
        model_, &ResultCardsModel::changed,
        [model] { return model && model->pickingDate() ? QString::number(*model->pickingDate()) : QString(); },
        [model]() -> QWidget* { return model ? ResultCardsSections::dateSheet(*model) : nullptr; },
        [model] {
            // Closing the date sheet this way counts as a cancel in the model.
            if (model)
                model->cancelPickedDate();
        });
    // The people sheets save through the service themselves; the card's
    // choices stay as they are.
    statusSheet_->bind(
        model_, &ResultCardsModel::changed,
        [model] { return model && model->openStatus() ? QStringLiteral("status") : QString(); },
        [model, self = QPointer<AssistantResultCards>(this)]() -> QWidget* {
            if (!model || !model->data() || !self)
                return nullptr;
            // The avatar is read when the sheet is made, so one set after the card's construction
            // still counts.
            return new StatusSheet(model->data()->client(), self->userAvatar_, model->spaces(), {});
        },
        [model] {
            if (model)
                model->closeStatus();
        });
    personSheet_->bind(
        model_, &ResultCardsModel::changed,
        [model] { return model && model->openPerson() ? QStringLiteral("person-") + model->openPerson()->person.id
                                                      : QString(); },
        [model]() -> QWidget* {
            if (!model || !model->data() || !model->openPerson())
                return nullptr;
            // The target is copied, so the sheet and its invitation callback don't depend on the
            // model keeping that person open.
            const ResultCardsModel::PersonTarget target = *model->openPerson();
            const ZazorClient client = model->data()->client();
            // The callback handed over is a coroutine that finishes at once, as the card has
            // nothing to do then.
            auto* sheet = new PersonSheet(client, target.circle, target.person, true, []() -> QCoro::Task<> { co_return; });
            // A profile without an account can be handed to someone through
            // an invitation into the same circle, as from the circle sheet.
            sheet->setInvitations(*model->data(), [model, circle = target.circle] {
                // The spaces are looked up when asked for, not when the sheet opens, and a model
                // that is gone yields an empty list.
                return model ? SpacesRules::circleSpaces(model->spaces(), circle) : QList<Space>();
            });
            return sheet;
        },
        [model] {
            if (model)
                model->closePerson();
        });
}
