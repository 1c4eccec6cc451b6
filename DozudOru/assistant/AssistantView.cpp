/*
 * Builds the assistant's screen and joins it to the router, the agents and the scene phase. The
 * constructor sets up the frame around a spinner; the first appear() makes the model and the chat
 * view, which then stay for the life of the screen. Requests to open a chat wait in the router and
 * are cleared as they are taken, so calls from several places serve each of them once. Callbacks
 * can fire before the model exists, so they test model_ first. Changes of chat, router or voice
 * inbox end in refresh().
 */
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"

#include "DozudOru/world/PixelWorldSetting.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/cards/AssistantResultCards.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/assistant/view/AssistantChatView.h"
#include "DozudOru/assistant/view/AssistantComposer.h"
#include "DozudOru/assistant/view/AssistantHistorySheet.h"
#include "DozudOru/assistant/view/VovuvadoHeader.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Tabs.h"

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace assistant_view {

// Records how the user settled a reply's proposals. A coroutine of its own,
// so that what it needs lives in its frame, not in the card's action.
QCoro::Task<bool> settle(QPointer<AssistantModel> model, ChatMessage message, QString note,
                         QList<Components::Schemas::AppliedTask> applied)
{
    // With the model gone nothing can be recorded, and the false tells the card so.
    if (!model)
        co_return false;
    co_return co_await model->settle(std::move(message), std::move(note), std::move(applied));
}

} // namespace assistant_view

// Sets the two functions by which the chat gets its card widgets. The model and the session are
// passed as functions and asked anew for each card, because both can be set after this call.
void AssistantView::fillCards(AssistantChatContext& context, AppData& data, std::function<AssistantModel*()> model,
                              std::function<Session*()> session)
{
    const QPointer<AppData> app(&data);
    // context.open is copied at this point, so it has to be set before fillCards is called; a
    // later change would not reach the cards.
    context.cards = [app, model, session, open = context.open](const ChatMessage& message,
                                                               const AssistantResult& result) -> QWidget* {
        if (!app)
            return nullptr;
        // Looked up when the card is built and then held weakly, so the card may outlive the
        // model.
        const QPointer<AssistantModel> current = model();
        auto settle = [current, message](QString note, QList<Components::Schemas::AppliedTask> applied) {
            return assistant_view::settle(current, message, std::move(note), std::move(applied));
        };
        auto* cards = new AssistantResultCards(*app, message, result, [open](const Route& route) {
            if (open)
                open(route);
        }, settle);
        // The avatar needs both a session and a user in it; without either the card is built
        // without a picture.
        if (Session* signedIn = session(); signedIn && signedIn->user())
            cards->setUserAvatar(signedIn->user()->avatar);
        return cards;
    };
    context.consent = [](std::function<QCoro::Task<bool>()> agree) -> QWidget* {
        return new ModerationConsentCard(std::move(agree));
    };
}

// The model is left out here because making it starts its work; makeModel() does that on first
// appearance. The header and the voice chip begin as null and are created below, where their place
// in the layout is.
AssistantView::AssistantView(AppData& data, std::function<ZazorClient()> client, QWidget* parent)
    : Screen(parent),
      data_(&data),
      client_(std::move(client)),
      titleRow_(new QWidget(this)),
      title_(new ElidedLabel(QString(), titleRow_)),
      menuButton_(new ToolbarIconButton(QStringLiteral("ellipsis"), titleRow_)),
      header_(nullptr),
      voiceChip_(nullptr),
      body_(new QStackedWidget(this)),
      historyHost_(new SheetHost(this)),
      settingsHost_(new SheetHost(this))
{
    setObjectName(QStringLiteral("assistant"));
    // The analytics tracker keeps no page view of this route (chats are
    // private), but the screen names itself like every other.
    TrackScreen::attach(this, QStringLiteral("/ai"));
    context_.data = &data;
    context_.client = client_;
    // Goes through the method and not straight to openRoute_, so a handler installed later with
    // setOpenRoute still takes effect.
    context_.open = [this](Route route) { openRoute(route); };
    context_.openSettings = [this] { setShowsSettings(true); };
    // Stands after context_.open is set, since the cards copy it. The model does not exist yet,
    // hence the functions that read the members later.
    fillCards(context_, data, [this] { return model_; }, [this] { return session_.data(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* row = new QHBoxLayout(titleRow_);
    row->setContentsMargins(int(Theme::Space::l), int(Theme::Space::s), int(Theme::Space::l), int(Theme::Space::s));
    row->setSpacing(int(Theme::Space::m));
    auto* back = new ToolbarIconButton(QStringLiteral("chevron.left"), titleRow_);
    back->setObjectName(QStringLiteral("assistant.back"));
    back->setAccessibleName(L10n::Tabs::today());
    back->setToolTip(L10n::Tabs::today());
    connect(back, &QToolButton::clicked, this, &AssistantView::backToToday);
    row->addWidget(back);
    title_->setObjectName(QStringLiteral("assistant.title"));
    ThemedText::apply(title_, TypeScale::Style::headline, Theme::text());
    row->addWidget(title_, 1);
    menuButton_->setObjectName(QStringLiteral("assistant.menu"));
    menuButton_->setAccessibleName(L10n::Assistant::settings());
    menuButton_->setToolTip(L10n::Assistant::settings());
    row->addWidget(menuButton_);
    layout->addWidget(titleRow_);

    header_ = new VovuvadoHeader(data, context_.openSettings, menu(), this);
    layout->addWidget(header_);
    // The world look swaps the title row for the mascot header at once.
    const auto applyLook = [this] {
        pixelWorld_ = PixelWorldSetting::enabled();
        titleRow_->setVisible(!pixelWorld_);
        header_->setVisible(pixelWorld_);
    };
    // Run once by hand for the first state, as the signal reports changes only. header_ has to
    // exist by now.
    applyLook();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, applyLook);

    voiceChip_ = new VoiceInboxChip(
        {[] {}, [] {}, [this] {
             // The chip only asks the router for the voice inbox; showing it is not done here.
             if (data_)
                 data_->router().requestVoiceInbox();
         }},
        this);
    voiceChip_->setObjectName(QStringLiteral("assistant.voiceInbox"));
    auto* chipRow = new QHBoxLayout;
    chipRow->setContentsMargins(int(Theme::Space::l), int(Theme::Space::s), int(Theme::Space::l), int(Theme::Space::s));
    chipRow->addStretch(1);
    chipRow->addWidget(voiceChip_);
    layout->addLayout(chipRow);

    body_->addWidget(ProgressSpinner::centred());
    // Off line the capsule says so above the chat; a click syncs.
    layout->addWidget(new SyncStatusHeader(body_, data), 1);

    settingsHost_->setWriteBack([this] { showsSettings_ = false; });
    // The settings may have changed what the model can use, so the status is checked again after
    // they close. The task is not awaited, and a check already running is joined by checkStatus()
    // itself.
    settingsHost_->setOnDismiss([this](const QString&) {
        showsSettings_ = false;
        if (model_) {
            QCoro::Task<> checking = model_->checkStatus();
            Q_UNUSED(checking);
        }
    });

    AppRouter& router = data.router();
    // A draft that is already there is the starting point: routerChanged() begins a new chat only
    // for one that differs from it.
    draft_ = router.assistantDraft();
    connect(&router, &AppRouter::changed, this, &AssistantView::routerChanged);
    connect(&data, &AppData::voiceInboxChanged, this, &AssistantView::refresh);
    MacAgentStore& agents = data.macAgent();
    // Both consents are noted so that the handlers below can tell a withdrawal from other changes.
    agentConsent_ = agents.agentConsent();
    agentContext_ = agents.contextConsent();
    connect(&agents, &MacAgentStore::agentConsentChanged, this, [this] {
        const bool on = data_->macAgent().agentConsent();
        // Only the step from given to withdrawn stops the agent: true to false does, while false
        // to true or a repeated signal with the same value does not.
        const bool withdrawn = agentConsent_ && !on;
        agentConsent_ = on;
        if (withdrawn && model_)
            model_->stopAgent();
    });
    connect(&agents, &MacAgentStore::agentContextChanged, this, [this] {
        const bool on = data_->macAgent().contextConsent();
        // The same rule for the consent to share context, kept apart from the other so that
        // withdrawing either one is enough.
        const bool withdrawn = agentContext_ && !on;
        agentContext_ = on;
        if (withdrawn && model_)
            model_->stopAgent();
    });
    connect(&agents, &MacAgentStore::agentChanged, this, [this] {
        // With a different agent the running work is stopped whatever the consents say. Both are
        // read again, so the next signal is compared with the new agent's values.
        agentConsent_ = data_->macAgent().agentConsent();
        agentContext_ = data_->macAgent().contextConsent();
        if (model_)
            model_->stopAgent();
    });
    connect(&ScenePhase::shared(), &ScenePhase::changed, this, &AssistantView::scenePhaseChanged);
    refresh();
}

AssistantView::~AssistantView() = default;

// The actions look at the members when they are clicked and not when the list is built, so a menu
// made before the model exists works once it does.
QList<MenuAction> AssistantView::menu()
{
    return {
        MenuAction(QStringLiteral("assistant.menu.history"), L10n::Assistant::history(), [this] { setShowsHistory(true); })
            .withSymbol(QStringLiteral("list.bullet")),
        MenuAction(QStringLiteral("assistant.menu.new"), L10n::Assistant::newChat(),
                   [this] {
                       // Before the first appearance there is no model, and the entry does
                       // nothing.
                       if (model_)
                           model_->newChat();
                   })
            .withSymbol(QStringLiteral("square.and.pencil")),
        MenuAction(QStringLiteral("assistant.menu.settings"), L10n::Assistant::settings(), [this] { setShowsSettings(true); })
            .withSymbol(QStringLiteral("gearshape")),
        MenuAction::separatorLine(),
        MenuAction(QStringLiteral("assistant.menu.profile"), L10n::Settings::profile(),
                   [this] {
                       if (data_)
                           data_->router().setShowsSettings(true);
                   })
            .withSymbol(QStringLiteral("person.circle")),
    };
}

void AssistantView::backToToday()
{
    // Typing ends before the tab changes.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    if (data_)
        data_->router().setTab(AppTab::today);
}

// Without a model there is no history to list, so the call then closes the sheet as
// setShowsHistory(false) does.
void AssistantView::setShowsHistory(bool shows)
{
    if (!shows || !model_) {
        historyHost_->present(QString(), {});
        return;
    }
    historyHost_->present(QStringLiteral("history"), [this]() -> QWidget* {
        return new AssistantHistorySheet(*model_, pixelWorld_, [this] {
            // The sheet closes first and the new chat comes after it, so the chat is not changed
            // behind an open list.
            setShowsHistory(false);
            if (model_)
                model_->newChat();
        });
    });
}

void AssistantView::setShowsSettings(bool shows)
{
    showsSettings_ = shows;
    if (!shows) {
        settingsHost_->present(QString(), {});
        return;
    }
    // The settings are those of the screen's application state; with the
    // state gone there is nothing to show them for.
    if (!data_)
        return;
    settingsHost_->present(QStringLiteral("settings"), [this]() -> QWidget* {
        // The builder may run later than this call, so the application state is tested again. The
        // session is the one set at that moment.
        return data_ ? AiSettingsView::sheet(*data_, session_, [this] { setShowsSettings(false); }) : nullptr;
    });
}

Session* AssistantView::session() const
{
    return session_;
}

void AssistantView::setOpenRoute(std::function<void(const Route&)> open)
{
    openRoute_ = std::move(open);
}

// An installed handler takes the route entirely. Otherwise it is put on top of the assistant's own
// path: [a] becomes [a, b], so going back leads to where the user was.
void AssistantView::openRoute(const Route& route)
{
    if (openRoute_) {
        openRoute_(route);
        return;
    }
    if (!data_)
        return;
    QList<Route> path = data_->router().aiPath();
    path.append(route);
    data_->router().setPath(AppTab::ai, path);
}

// Nothing is redrawn here. The cards and the settings sheet read the session when they are built,
// so those already showing keep what they had.
void AssistantView::setSession(Session* session)
{
    session_ = session;
}

// The first appearance makes the model, whose start() already checks the status and opens the
// requested chat. Later ones do those two steps here and keep the model with its open chat.
void AssistantView::appear()
{
    if (!model_) {
        makeModel();
        return;
    }
    openRequestedChat();
    QCoro::Task<> checking = model_->checkStatus();
    Q_UNUSED(checking);
}

void AssistantView::disappear()
{
    // Only local work is stopped. The model and the chat view stay for the next appearance.
    if (model_)
        model_->stopLocalWork();
}

// Called once, from the first appear(). The model has to come first, because the chat view and the
// header are built on it.
void AssistantView::makeModel()
{
    if (!data_)
        return;
    // The screen is the parent and so owns the model. A client function given to the constructor
    // wins over the client of the application state.
    model_ = new AssistantModel(*data_, client_ ? client_() : data_->client(), this);
    chat_ = new AssistantChatView(*model_, context_);
    body_->addWidget(chat_);
    body_->setCurrentWidget(chat_);
    header_->setModel(model_);
    connect(model_, &AssistantModel::chatChanged, this, &AssistantView::refresh);
    // The connection above reports later changes only, so the title is brought up to date by hand.
    refresh();
    // A request may have arrived before there was a model. serveRequest() left it in the router
    // then, and it is taken now.
    serveRequest();
    tasks().start(QStringLiteral("start"), [this](TaskGuard guard) -> QCoro::Task<> {
        co_await model_->start();
        if (!guard)
            co_return;
        // After start(), which opens the restored chat at its end; opening the requested one
        // earlier could let the restored chat replace it.
        openRequestedChat();
    });
}

// Opens the chat whose id waits in the router. Without a model or the application state the id
// stays there for a later call.
void AssistantView::openRequestedChat()
{
    if (!model_ || !data_)
        return;
    AppRouter& router = data_->router();
    const std::optional<QString> id = router.requestedAssistantChatId();
    if (!id)
        return;
    // Taken out before opening, because appear(), routerChanged() and the end of the start task
    // all come here and the same chat should not be opened again.
    router.setRequestedAssistantChatId(std::nullopt);
    QCoro::Task<> opening = model_->openChat(*id);
    Q_UNUSED(opening);
}

// Without a model it returns before touching the request, so nothing is lost until makeModel()
// calls it again. A chat request opens that chat; the other kind starts a new one.
void AssistantView::serveRequest()
{
    if (!model_ || !data_)
        return;
    AppRouter& router = data_->router();
    const std::optional<AppRouter::AssistantRequest> request = router.assistantRequest();
    if (!request)
        return;
    // Cleared first, so that the request is served once.
    router.setAssistantRequest(std::nullopt);
    if (request->kind == AppRouter::AssistantRequest::Kind::chat) {
        const QString id = request->chatId;
        // The id is copied into the task, as the request itself ends with this call.
        tasks().start(QStringLiteral("request"), [this, id](TaskGuard) -> QCoro::Task<> {
            if (model_)
                co_await model_->openChat(id);
        });
    } else {
        model_->newChat();
    }
}

// The router reports with one signal for everything, so each part is compared or looked up here,
// and a call without news ends in a plain refresh().
void AssistantView::routerChanged()
{
    if (!data_)
        return;
    AppRouter& router = data_->router();
    serveRequest();
    if (router.requestedAssistantChatId())
        openRequestedChat();
    const std::optional<QString> draft = router.assistantDraft();
    // Noted even without a model. Only a new draft starts a chat: going from "a" to "b" does,
    // while clearing "b" is just remembered.
    if (draft != draft_) {
        draft_ = draft;
        if (draft && model_)
            model_->newChat();
    }
    refresh();
}

void AssistantView::scenePhaseChanged(ScenePhase::Phase phase)
{
    if (!model_ || !data_)
        return;
    if (phase == ScenePhase::Phase::active) {
        // Coming back to the program may find agents or service changed. The agents are checked
        // first and the status after them, one following the other in the same task.
        tasks().start(QStringLiteral("active"), [this](TaskGuard guard) -> QCoro::Task<> {
            co_await data_->macAgent().check(true);
            // The wait may have outlasted the task or the model, so both are tested before the
            // status is loaded.
            if (!guard || !model_)
                co_return;
            co_await model_->checkStatus();
        });
    } else if (phase == ScenePhase::Phase::background) {
        // Another program taking the focus leaves an answer on this
        // computer running; only the program leaving the screen stops it.
        model_->stopLocalWork();
    }
}

// Safe to call at any time and as often as needed: it reads the present state, and without a model
// or application state it leaves out what it cannot know.
void AssistantView::refresh()
{
    // An open chat's title is shown as it is, even when empty: "New chat"
    // stands only for the absence of a chat.
    const bool hasChat = model_ && model_->chat();
    title_->setText(hasChat ? model_->chat()->title : L10n::Assistant::newChat());
    ActionMenu::attach(menuButton_, menu());
    if (data_) {
        const qint64 ready = data_->voiceReady().size();
        voiceChip_->setCounts(ready, false, 0);
        // The chip shows only while recordings are ready; at zero it is hidden and does not show a
        // zero.
        voiceChip_->setVisible(ready > 0);
    }
}
