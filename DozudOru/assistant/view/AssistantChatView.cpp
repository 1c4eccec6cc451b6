/*
 * Builds the assistant chat screen and keeps it in step with the model. The model's signals lead
 * to refresh(), which sets pages, visibility and texts from the current state, and to syncRows(),
 * which matches the message rows to the message list. Scrolling rests on stickToEnd_: it records
 * whether the view is at its newest end, or gliding there, and decides whether growing content
 * pulls the view along. Rows have to be synced and laid out before a scroll position is computed,
 * so the handlers update first and scroll last.
 */
#include "DozudOru/assistant/view/AssistantChatView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantComposer.h"
#include "DozudOru/root/motion/ScrollGlide.h"
#include "DozudOru/assistant/view/AssistantStartState.h"
#include "DozudOru/assistant/view/ChatMessageRow.h"
#include "DozudOru/assistant/view/LiveAnswerView.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/ReadableWidthFrame.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/account/OnboardingFlowState.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "platform/clock/Clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace assistant_chat_view {

// The message list and the composer share this width, so that both columns are limited alike.
constexpr int listWidth = 860;
constexpr int preparationWidth = 640;
constexpr int worldBottom = 28;

QScrollArea* scrollArea(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    // The content follows the viewport's width, which lets wrapped labels reflow while the
    // horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace assistant_chat_view

// The context is moved into context_, so the later initialisers and the body read the member; the
// parameter is no longer usable by then. Widgets created here without a parent get one when a
// layout, stack or scroll area takes them in.
AssistantChatView::AssistantChatView(AssistantModel& model, AssistantChatContext context, QWidget* parent)
    : Screen(parent),
      model_(&model),
      context_(std::move(context)),
      states_(new QStackedWidget(this)),
      content_(new QWidget),
      rowsLayout_(new QVBoxLayout),
      older_(new QPushButton(L10n::Assistant::older())),
      hello_(nullptr),
      live_(new LiveAnswerView),
      failure_(new QLabel),
      retry_(new QPushButton(L10n::Assistant::retryProcessing())),
      bottom_(new QWidget),
      footer_(new QStackedWidget(this)),
      composer_(new AssistantComposer(model, *context_.data, context_.client)),
      footerStart_(new AssistantStartState(model, context_))
{
    setObjectName(QStringLiteral("assistant.chat"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(states_);

    // The chat: the list above, the composer or the start state below.
    auto* chat = new QWidget;
    auto* chatLayout = new QVBoxLayout(chat);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    chatLayout->setSpacing(0);

    auto* column = new QVBoxLayout(content_);
    // The world look leaves more room under the last message.
    const auto bottomPad = [column] {
        const int bottom = PixelWorldSetting::enabled() ? assistant_chat_view::worldBottom : int(Theme::Space::l);
        column->setContentsMargins(0, int(Theme::Space::l), 0, bottom);
    };
    bottomPad();
    // The padding depends on a setting that can change while the chat is open, so the same
    // function runs now and on each change.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, bottomPad);
    column->setSpacing(int(Theme::Space::m));
    older_->setObjectName(QStringLiteral("assistant.older"));
    older_->setFlat(true);
    connect(older_, &QPushButton::clicked, this, &AssistantChatView::showEarlier);
    column->addWidget(older_);
    hello_ = buildHello();
    column->addWidget(hello_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(int(Theme::Space::m));
    column->addLayout(rowsLayout_);
    column->addWidget(live_);
    failure_->setObjectName(QStringLiteral("assistant.failure"));
    failure_->setWordWrap(true);
    failure_->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    column->addWidget(failure_);
    retry_->setObjectName(QStringLiteral("assistant.retry"));
    retry_->setIcon(SymbolTable::icon(u"arrow.clockwise", Theme::primary()));
    retry_->setFlat(true);
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (model_)
            model_->retry();
    });
    auto* retryRow = new QHBoxLayout;
    retryRow->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    retryRow->addWidget(retry_);
    retryRow->addStretch(1);
    column->addLayout(retryRow);
    bottom_->setObjectName(QStringLiteral("assistant.bottom"));
    bottom_->setFixedHeight(1);
    column->addWidget(bottom_);
    // Takes up the spare height, so that a short chat sits at the top instead of spreading over
    // the view.
    column->addStretch(1);
    scroll_ = assistant_chat_view::scrollArea(new ReadableWidthFrame(content_, assistant_chat_view::listWidth), chat);
    scroll_->setObjectName(QStringLiteral("assistant.list"));
    chatLayout->addWidget(scroll_, 1);

    // The order of adding matters: refresh() picks the footer by index, 0 for the composer and 1
    // for the start state.
    footer_->addWidget(new ReadableWidthFrame(composer_, assistant_chat_view::listWidth));
    auto* startBox = new QWidget;
    startBox->setObjectName(QStringLiteral("assistant.startFooter"));
    // Filled from the window's themed palette, whose base is the surface
    // token, so the fill follows the colour scheme.
    startBox->setBackgroundRole(QPalette::Base);
    startBox->setAutoFillBackground(true);
    auto* startLayout = new QVBoxLayout(startBox);
    const int pad = int(Theme::Space::l);
    startLayout->setContentsMargins(pad, pad, pad, pad);
    startLayout->addWidget(footerStart_);
    footer_->addWidget(startBox);
    // The footer may not grow past its size hint, so extra height goes to the message list.
    footer_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    chatLayout->addWidget(footer_);

    // refresh() selects these by index as well: 0 is the preparation page, 1 the chat.
    states_->addWidget(buildPreparation());
    states_->addWidget(chat);

    // The newest end stays in view while the content grows, unless the
    // user scrolled away from it.
    QScrollBar* bar = scroll_->verticalScrollBar();
    // A glide to the end counts as being there while it runs.
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar] { stickToEnd_ = ScrollGlide::target(bar) >= bar->maximum(); });
    // Growth alone does not change the bar's value, so stickToEnd_ still tells where the view was
    // before it. With the bar at 400 of 400, a maximum rising to 520 moves the value to 520; a
    // user who had scrolled up to 250 stays there.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (!stickToEnd_)
            return;
        // A glide under way gets the new end as its target; setting the value directly would cut
        // the movement short.
        if (ScrollGlide::gliding(bar))
            ScrollGlide::to(bar, maximum);
        else
            bar->setValue(maximum);
    });

    connect(&model, &AssistantModel::changed, this, &AssistantChatView::refresh);
    connect(&model, &AssistantModel::chatChanged, this, &AssistantChatView::chatChanged);
    connect(&model, &AssistantModel::messagesChanged, this, &AssistantChatView::messagesChanged);
    connect(&model, &AssistantModel::liveChanged, this, &AssistantChatView::liveChanged);
    if (context_.data) {
        connect(context_.data, &AppData::changed, this, &AssistantChatView::refresh);
        // A model made ready on this device (the wake card's download) lets
        // the chat take text.
        connect(&context_.data->deviceModels(), &DeviceModelStore::changed, this, &AssistantChatView::refresh);
    }

    addAppearanceTask(QStringLiteral("status"), [this](TaskGuard) -> QCoro::Task<> {
        if (model_)
            co_await model_->checkStatus();
    });
    addAppearanceTask(QStringLiteral("scroll"), [this](TaskGuard guard) -> QCoro::Task<> {
        // Rows laid out late (pictures, cards) are covered by scrolling
        // again after 120 ms and after a further 400 ms.
        scrollToEnd();
        if (!context_.data)
            co_return;
        Clock& clock = context_.data->clock();
        for (const auto delay : {std::chrono::milliseconds(120), std::chrono::milliseconds(400)}) {
            // An exception from the wait is dropped here, and the guard below decides whether the
            // task goes on.
            try {
                co_await clock.sleep(delay);
            } catch (...) {
            }
            // Checked after every wait, before the view's members are touched again.
            if (!guard)
                co_return;
            scrollToEnd();
        }
    });
    // The chat, last message and count are recorded from the model as it is now, so the first
    // change signal is compared with what is already shown and not with empty values.
    chatId_ = model.chat() ? std::optional<QString>(model.chat()->id) : std::nullopt;
    setTaskId(QStringLiteral("scroll"), chatId_.value_or(QString()));
    lastId_ = model.messages().isEmpty() ? std::nullopt : std::optional<QString>(model.messages().last().id);
    count_ = model.messages().size();
    syncRows();
    refresh();
}

QWidget* AssistantChatView::buildPreparation()
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::l));
    column->addWidget(new SheetHero(SheetHero::Art::vovuvado(true), L10n::Ai::Start::title(), L10n::Ai::Start::intro()));
    // A second start state next to footerStart_: a widget can sit in one parent only, and this
    // page and the chat's footer each need one.
    column->addWidget(new AssistantStartState(*model_, context_));
    column->addStretch(1);
    // Created without a parent; the states_ stack takes ownership when the constructor adds the
    // returned page.
    auto* scroll = assistant_chat_view::scrollArea(new ReadableWidthFrame(inner, assistant_chat_view::preparationWidth), nullptr);
    scroll->setObjectName(QStringLiteral("assistant.preparation"));
    return scroll;
}

QWidget* AssistantChatView::buildHello()
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("assistant.hello"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    column->setSpacing(int(Theme::Space::s));
    auto* title = new QLabel(L10n::Assistant::hello(), block);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title2, QFont::DemiBold), Theme::text());
    column->addWidget(title);
    // Left without text here. refresh() finds this label by its object name and fills it according
    // to what the model supports, so the name must stay the same in both places.
    auto* hint = new QLabel(block);
    hint->setObjectName(QStringLiteral("assistant.hello.hint"));
    hint->setWordWrap(true);
    ThemedText::apply(hint, TypeScale::Style::body, Theme::textMuted());
    column->addWidget(hint);
    const QList<std::pair<QString, QString>> suggestions = {
        {QStringLiteral("assistant.suggest.week"), L10n::Assistant::Suggest::week()},
        {QStringLiteral("assistant.suggest.stuck"), L10n::Assistant::Suggest::stuck()},
        {QStringLiteral("assistant.suggest.recipe"), L10n::Assistant::Suggest::recipe()},
    };
    // The suggestions are bordered buttons, one under the other; a press
    // asks, nothing is picked.
    auto* chips = new QWidget(block);
    // refresh() looks this name up too, to hide the suggestions while the model cannot answer.
    chips->setObjectName(QStringLiteral("assistant.suggestions"));
    auto* chipColumn = new QVBoxLayout(chips);
    chipColumn->setContentsMargins(0, int(Theme::Space::xs), 0, 0);
    chipColumn->setSpacing(int(Theme::Space::s));
    for (const auto& [name, text] : suggestions) {
        auto* chip = new ZazorButton(ZazorButtonStyle::Kind::secondary, text, chips);
        chip->setObjectName(name);
        // The handler keeps its own copy of the text, since the list of suggestions is gone once
        // this method returns.
        connect(chip, &QPushButton::clicked, this, [this, text] { suggest(text); });
        chipColumn->addWidget(chip, 0, Qt::AlignLeft);
    }
    column->addWidget(chips);
    return block;
}

// The preparation page is for a chat with nothing to show. If the model cannot answer but three
// messages exist, the chat page stays and only its footer turns into the start state.
bool AssistantChatView::showsPreparation() const
{
    return model_ && !model_->canAnswer() && model_->messages().isEmpty() && !model_->live();
}

// The greeting belongs to an empty chat with no live answer. It gives way while the first pending
// onboarding step is the first request; without application data or a flow there is no such step
// to wait for, so it shows.
bool AssistantChatView::helloShown() const
{
    if (!model_ || !model_->messages().isEmpty() || model_->live())
        return false;
    if (!context_.data)
        return true;
    const auto& flow = context_.data->onboardingFlow();
    if (!flow)
        return true;
    const auto pending = flow->firstPending();
    return !pending || pending->id != u"first_request";
}

// Safe to call at any time and repeatedly, as it derives everything from the current state and
// keeps none of its own. That is why several unrelated signals can be connected to it directly.
void AssistantChatView::refresh()
{
    if (!model_)
        return;
    states_->setCurrentIndex(showsPreparation() ? 0 : 1);
    const bool canAnswer = model_->canAnswer();
    footer_->setCurrentIndex(canAnswer ? 0 : 1);
    older_->setVisible(model_->hasMore());
    hello_->setVisible(helloShown());
    if (auto* hint = hello_->findChild<QLabel*>(QStringLiteral("assistant.hello.hint")))
        hint->setText(model_->supportsFullChat() ? L10n::Assistant::helloHint()
                                                 : L10n::string(QStringLiteral("ai.localAgent.textOnly")));
    if (auto* chips = hello_->findChild<QWidget*>(QStringLiteral("assistant.suggestions")))
        chips->setVisible(canAnswer);
    const auto& live = model_->live();
    live_->setVisible(live.has_value());
    // With no live answer the widget is only hidden and keeps its last content; the next answer
    // replaces it.
    if (live) {
        const bool onDevice = context_.data && context_.data->deviceModels().thinking() > 0;
        live_->setAnswer(live->steps, live->partial, onDevice);
    }
    failure_->setVisible(model_->failure().has_value());
    failure_->setText(model_->failure().value_or(QString()));
    retry_->setVisible(model_->canRetry());
}

QList<ChatMessageRow*> AssistantChatView::rows() const
{
    return rowOrder_;
}

// Reuses rows by message id, so a changed message updates its existing widget. With rows a, b, c
// and messages b, c, d, the rows b and c are kept, d is created and a is removed. This relies on
// ids being unique within the list.
void AssistantChatView::syncRows()
{
    if (!model_)
        return;
    const QList<ChatMessage>& messages = model_->messages();
    QHash<QString, ChatMessageRow*> kept;
    QList<ChatMessageRow*> order;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const ChatMessage& message = messages.at(i);
        // take() removes the row from the old map, so whatever is left there after the loop
        // belongs to messages that are gone.
        ChatMessageRow* row = rowsById_.take(message.id);
        if (row) {
            row->setMessage(message);
        } else {
            row = new ChatMessageRow(message, *model_, context_, content_);
        }
        kept.insert(message.id, row);
        order.append(row);
    }
    // Deletion waits for the event loop, because a signal sent by one of these rows may have led
    // to this call.
    for (ChatMessageRow* gone : std::as_const(rowsById_))
        gone->deleteLater();
    rowsById_ = kept;
    // Compares widget pointers, so a change of message content alone leaves the layout untouched.
    if (order != rowOrder_) {
        // The layout's items go; the rows they hold are placed again below.
        while (QLayoutItem* item = rowsLayout_->takeAt(0))
            delete item;
        for (ChatMessageRow* row : order)
            rowsLayout_->addWidget(row);
        rowOrder_ = order;
    }
}

void AssistantChatView::chatChanged()
{
    const std::optional<QString> id = model_ && model_->chat() ? std::optional<QString>(model_->chat()->id) : std::nullopt;
    // The signal may arrive without a different chat; returning here keeps the user's scroll
    // position.
    if (id == chatId_)
        return;
    chatId_ = id;
    // A chat opens at its newest end, even if the user had scrolled up in the previous one.
    stickToEnd_ = true;
    setTaskId(QStringLiteral("scroll"), id.value_or(QString()));
}

void AssistantChatView::messagesChanged()
{
    // The rows must exist before the scrolling below can measure them.
    syncRows();
    refresh();
    const QList<ChatMessage>& messages = model_->messages();
    const std::optional<QString> last = messages.isEmpty() ? std::nullopt : std::optional<QString>(messages.last().id);
    // An update that only edits messages changes neither the last id nor the count, so it causes
    // no scrolling from here.
    if (last != lastId_) {
        lastId_ = last;
        scrollToEnd();
    }
    if (messages.size() != count_) {
        count_ = messages.size();
        if (!rowOrder_.isEmpty())
            scrollTo(rowOrder_.last());
    }
}

void AssistantChatView::liveChanged()
{
    // Comes first, so that live_ is visible and holds the new text when its bottom edge is
    // measured. When the live answer ends, the view is refreshed but not scrolled.
    refresh();
    if (model_ && model_->live())
        scrollTo(live_);
}

void AssistantChatView::scrollToEnd()
{
    // Set before the layout runs, so that range changes it sets off are followed to the end too.
    stickToEnd_ = true;
    // Lay the rows out now, so that the range covers them.
    content_->layout()->activate();
    // Layout requests normally wait for the event loop. Delivering them now, first to the scrolled
    // widget and then to the scroll area, brings the bar's maximum up to date before it is read.
    QCoreApplication::sendPostedEvents(scroll_->widget(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(scroll_, QEvent::LayoutRequest);
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum());
}

// Scrolls down just far enough to show the row's bottom edge, and never upwards. For a bottom edge
// at 1500, a viewport 600 high and a maximum of 950, the position needed is 900: a bar heading for
// 700 glides to 900, one already at 920 stays.
void AssistantChatView::scrollTo(QWidget* row)
{
    content_->layout()->activate();
    QCoreApplication::sendPostedEvents(scroll_->widget(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(scroll_, QEvent::LayoutRequest);
    // The row's bottom edge glides up to the bottom of the visible area.
    const QPoint bottom = row->mapTo(scroll_->widget(), QPoint(0, row->height()));
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int needed = std::min(bottom.y() - scroll_->viewport()->height(), bar->maximum());
    // Compared with the glide's target, not the current value, so a running glide that already
    // goes far enough is left alone.
    if (needed > ScrollGlide::target(bar))
        ScrollGlide::to(bar, needed);
    // Reaching the row need not mean reaching the end: at 900 of 950 the flag becomes false, and
    // later growth does not pull the view along.
    stickToEnd_ = ScrollGlide::target(bar) >= bar->maximum();
}

// Looks at the bar's actual value, so it is false during a glide to the end although stickToEnd_
// is already true. Content that fits the view has a maximum of 0 and counts as at the end.
bool AssistantChatView::isAtEnd() const
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void AssistantChatView::suggest(const QString& text)
{
    if (!model_)
        return;
    // Each press sends under a newly created UUID, so pressing the same suggestion twice gives two
    // different ids.
    model_->send(text, {}, std::nullopt, std::nullopt, QUuid::createUuid().toString(QUuid::WithoutBraces), true);
}

void AssistantChatView::showEarlier()
{
    if (!model_ || !model_->hasMore())
        return;
    // The older messages come in front of the row being read.
    stickToEnd_ = false;
    // The task holds its own copy of model_ instead of the view, and tests it again when it runs.
    tasks().start(QStringLiteral("older"), [model = model_](TaskGuard) -> QCoro::Task<> {
        if (model)
            co_await model->loadOlder();
    });
}
