/*
 * Builds the settings form once and afterwards only updates its widgets from the store. User edits
 * go straight to the store's setters, and the store's changed signal leads to a refresh that reads
 * everything again, so the view holds no copy of the settings. Checks of the tools run as
 * coroutines or button callbacks that hold the store through a guarded pointer, because they may
 * run after the view is gone. Refreshing must not be mistaken for an edit, which is why signals
 * are blocked around the values it sets.
 */
#include "DozudOru/agents/MacAgentSettingsView.h"

#include "DozudOru/agents/MacAgentSettingsRules.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace mac_agent_settings_view {

using Rules = MacAgentStore::ClaudeConnection;

// A picker under its title.
QWidget* pickerRow(const QString& title, QComboBox* picker)
{
    // The picker needs its object name before it gets here, since the label's name is derived from
    // it: "localAgent.model" gives "localAgent.model.title". The layout makes the row the picker's
    // parent.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(Theme::Space::m));
    auto* label = new QLabel(title, row);
    label->setObjectName(picker->objectName() + QStringLiteral(".title"));
    ThemedText::apply(label, TypeScale::Style::body, Theme::text());
    label->setWordWrap(true);
    NativeLayout::pickerStyle(picker);
    picker->setAccessibleName(title);
    line->addWidget(label, 1);
    line->addWidget(picker, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QLabel* footnote(const QString& name, const QString& text)
{
    return AiSettingsWidgets::text(name, text, TypeScale::Style::footnote, Theme::textMuted());
}

QCheckBox* toggle(const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setAccessibleName(text);
    ZazorStyle::setSwitch(box);
    return box;
}

void fill(QComboBox* picker, const QList<MacAgentSettingsRules::Choice>& choices, const QString& current)
{
    // Clearing and refilling moves the current index several times; blocking keeps listeners from
    // seeing those passing values.
    const QSignalBlocker blocker(picker);
    picker->clear();
    for (const MacAgentSettingsRules::Choice& choice : choices)
        picker->addItem(choice.label, choice.value);
    // A value that isn't among the choices gives -1, which is raised to 0, so the first row is
    // shown instead of an empty picker.
    picker->setCurrentIndex(std::max(0, int(picker->findData(current))));
}

}  // namespace mac_agent_settings_view

MacAgentSettingsView::MacAgentSettingsView(MacAgentStore& store, QWidget* parent) : Screen(parent), store_(store)
{
    setObjectName(QStringLiteral("localAgent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new AdaptiveForm(this);
    form->setObjectName(QStringLiteral("localAgent.form"));
    layout->addWidget(form);
    // Both sections create the widgets that refresh() uses without null checks, so they have to be
    // built before the signals are connected and before the first refresh.
    form->addRow(agentSection());
    form->addRow(consentSection());

    connect(&store_, &MacAgentStore::changed, this, &MacAgentSettingsView::refresh);
    connect(&store_, &MacAgentStore::agentChanged, this, &MacAgentSettingsView::checkChosen);
    // Back in the program (a tool installed or signed in meanwhile).
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Becoming active matters only while this screen is shown; a hidden one starts no
            // check, as its appearance task runs when it is opened.
            if (state == Qt::ApplicationActive && isAppeared())
                checkChosen();
        });
    }
    const QPointer<MacAgentStore> agents(&store_);
    // Leaving the screen stops this check after the tool call under way;
    // the checks of the buttons, the agent picker and the return to the
    // program run to their end.
    addAppearanceTask(QStringLiteral("check"), [agents](TaskGuard guard) -> QCoro::Task<> {
        if (agents)
            co_await agents->check(true, guard);
    });
    // The sections leave the state, version and agent labels empty, so this first pass gives them
    // their content.
    refresh();
}

QWidget* MacAgentSettingsView::agentSection()
{
    using namespace mac_agent_settings_view;
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("localAgent.agentSection"));
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);

    provider_ = new QComboBox;
    provider_->setObjectName(QStringLiteral("localAgent.provider"));
    // The tools' own names, in no language of ours.
    provider_->addItem(QStringLiteral("Codex"), QStringLiteral("codex"));
    provider_->addItem(QStringLiteral("Claude"), QStringLiteral("claude"));
    provider_->addItem(QStringLiteral("Cursor Agent"), QStringLiteral("cursor"));
    // The activated signal comes only from a user's choice, not from setCurrentIndex, so showing
    // the store's value can't write it back.
    connect(provider_, &QComboBox::activated, this,
            [this] { store_.setProvider(provider_->currentData().toString()); });
    rows->addWidget(pickerRow(L10n::Ai::LocalAgent::chooseAgent(), provider_));

    connection_ = new QComboBox;
    connection_->setObjectName(QStringLiteral("localAgent.claudeConnection"));
    // The enum is stored as an int, because refresh() looks the row up by int and the handler
    // below casts it back.
    connection_->addItem(L10n::Ai::LocalAgent::automatic(), int(Rules::automatic));
    connection_->addItem(QStringLiteral("Claude Code"), int(Rules::direct));
    connection_->addItem(QStringLiteral("TeamClaude · tcclaude"), int(Rules::teamclaude));
    connect(connection_, &QComboBox::activated, this,
            [this] { store_.setClaudeConnection(Rules(connection_->currentData().toInt())); });
    // The picker and the agent title share one container so that both disappear together when the
    // chosen agent isn't a Claude kind.
    connectionRow_ = new QWidget;
    auto* connectionLines = new QVBoxLayout(connectionRow_);
    connectionLines->setContentsMargins(0, 0, 0, 0);
    connectionLines->setSpacing(int(Theme::Space::xs));
    connectionLines->addWidget(pickerRow(L10n::Ai::LocalAgent::claudeConnection(), connection_));
    agentTitle_ = AiSettingsWidgets::text(QStringLiteral("localAgent.agentTitle"), QString(),
                                          TypeScale::Style::caption, Theme::textMuted());
    connectionLines->addWidget(agentTitle_);
    rows->addWidget(connectionRow_);

    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("localAgent.intro"), L10n::Ai::LocalAgent::intro(),
                                            TypeScale::Style::body, Theme::text()));
    rows->addWidget(footnote(QStringLiteral("localAgent.privacy"), L10n::Ai::LocalAgent::privacy()));
    // The name is provisional: refresh() puts the current state word at its end.
    state_ = AiSettingsWidgets::text(QStringLiteral("localAgent.status.disconnected"), QString(),
                                     TypeScale::Style::body, Theme::text());
    rows->addWidget(state_);
    version_ = AiSettingsWidgets::text(QStringLiteral("localAgent.version"), QString(), TypeScale::Style::caption,
                                       Theme::textMuted());
    rows->addWidget(version_);
    rows->addWidget(footnote(QStringLiteral("localAgent.setupHint"), L10n::Ai::LocalAgent::setupHint()));
    teamHint_ = footnote(QStringLiteral("localAgent.teamHint"), L10n::Ai::LocalAgent::teamHint());
    rows->addWidget(teamHint_);
    cursorHint_ = footnote(QStringLiteral("localAgent.cursorHint"), L10n::Ai::LocalAgent::cursorHint());
    rows->addWidget(cursorHint_);
    // Shared by the sign-in and refresh buttons; each tests it on the click.
    const QPointer<MacAgentStore> agents(&store_);
    login_ = AiSettingsWidgets::button(QStringLiteral("localAgent.login"), L10n::Ai::LocalAgent::login(), [agents] {
        if (agents)
            agents->login();
    });
    rows->addWidget(login_, 0, Qt::AlignLeft);

    model_ = new QComboBox;
    model_->setObjectName(QStringLiteral("localAgent.model"));
    // The automatic row carries an empty value, so choosing it stores an empty model id.
    connect(model_, &QComboBox::activated, this, [this] { store_.setChosenModel(model_->currentData().toString()); });
    rows->addWidget(pickerRow(L10n::Ai::LocalAgent::chooseModel(), model_));

    auto* checkLine = new QWidget;
    auto* check = new QHBoxLayout(checkLine);
    check->setContentsMargins(0, 0, 0, 0);
    check->setSpacing(int(Theme::Space::s));
    refresh_ = AiSettingsWidgets::button(QStringLiteral("localAgent.refresh"), L10n::Ai::Agents::refresh(), [agents] {
        if (agents)
            agents->check(false);
    });
    spinner_ = new ProgressSpinner;
    spinner_->setObjectName(QStringLiteral("localAgent.checking"));
    check->addWidget(refresh_);
    check->addWidget(spinner_);
    // The stretch takes the free width, so the button and spinner stay together at the leading
    // edge whether or not the spinner is visible.
    check->addStretch(1);
    rows->addWidget(checkLine);
    problem_ = footnote(QStringLiteral("localAgent.problem"), QString());
    rows->addWidget(problem_);
    return box;
}

QWidget* MacAgentSettingsView::consentSection()
{
    using namespace mac_agent_settings_view;
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("localAgent.consentSection"));
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    use_ = toggle(QStringLiteral("localAgent.enabled"), L10n::Ai::LocalAgent::use());
    // Unlike a picker's activated signal, toggled also fires when the code calls setChecked, so
    // any programmatic change to these two boxes has to block signals first, as refresh() does.
    connect(use_, &QCheckBox::toggled, this, [this](bool on) { store_.setAgentConsent(on); });
    context_ = toggle(QStringLiteral("localAgent.context"), L10n::Ai::LocalAgent::context());
    connect(context_, &QCheckBox::toggled, this, [this](bool on) { store_.setContextConsent(on); });
    rows->addWidget(use_);
    rows->addWidget(context_);
    rows->addWidget(footnote(QStringLiteral("localAgent.contextHint"), L10n::Ai::LocalAgent::contextHint()));
    rows->addWidget(footnote(QStringLiteral("localAgent.textOnly"), L10n::Ai::LocalAgent::textOnly()));
    return box;
}

// Runs the check as a task of the screen. The task's guard isn't passed on to the store, so the
// check isn't told when the screen is left.
void MacAgentSettingsView::checkChosen()
{
    const QPointer<MacAgentStore> agents(&store_);
    tasks().start(QStringLiteral("checkChosen"), [agents](TaskGuard) -> QCoro::Task<> {
        if (agents)
            co_await agents->check(false);
    });
}

// Copies the store's whole state into the widgets and can be called at any time and repeatedly. It
// writes nothing to the store.
void MacAgentSettingsView::refresh()
{
    using namespace mac_agent_settings_view;
    const bool checking = store_.checking();
    const MacAgentKind agent = store_.agent();
    const std::optional<MacAgentClient::Status> status = store_.agentStatus();

    {
        const QSignalBlocker blocker(provider_);
        provider_->setCurrentIndex(provider_->findData(store_.provider()));
    }
    // Agent, connection, model, sign-in and the check button are locked while a check runs, so its
    // result can't arrive for a choice that was changed meanwhile from here.
    provider_->setEnabled(!checking);
    connectionRow_->setVisible(MacAgentKinds::isClaude(agent));
    {
        const QSignalBlocker blocker(connection_);
        connection_->setCurrentIndex(connection_->findData(int(store_.claudeConnection())));
    }
    connection_->setEnabled(!checking);
    agentTitle_->setText(MacAgentKinds::title(agent));

    // Without a status the word is "disconnected", which gives the text key
    // "ai.localAgent.state.disconnected" and the object name "localAgent.status.disconnected".
    // Code that looks the label up by name must therefore know the current state.
    const QString word = MacAgentSettingsRules::stateWord(status);
    state_->setText(L10n::string(QStringLiteral("ai.localAgent.state.") + word, {}));
    state_->setObjectName(QStringLiteral("localAgent.status.") + word);
    // The version is optional inside an optional status, so both are tested before the line is
    // shown.
    version_->setVisible(status && status->version);
    version_->setText(status ? status->version.value_or(QString()) : QString());
    teamHint_->setVisible(agent == MacAgentKind::teamclaude);
    cursorHint_->setVisible(agent == MacAgentKind::cursor);
    // Signing in from here is offered only for Cursor, and only once a check has reported that a
    // login is required.
    login_->setVisible(agent == MacAgentKind::cursor && status
                       && status->state == MacAgentClient::State::login_required);
    login_->setEnabled(!checking);

    // The list is rebuilt on every refresh. A chosen model the agent no longer lists still has a
    // row with its id as the value, so the lookup in fill() finds it and doesn't fall back to
    // automatic.
    fill(model_, MacAgentSettingsRules::modelChoices(store_.models(), store_.chosenModel()), store_.chosenModel());
    model_->setEnabled(store_.isReady() && !checking);
    refresh_->setEnabled(!checking);
    spinner_->setVisible(checking);
    problem_->setVisible(store_.problem().has_value());
    problem_->setText(store_.problem().value_or(QString()));

    {
        // Without the blocker, setChecked would emit toggled and call the consent setter from
        // within a refresh.
        const QSignalBlocker useBlocker(use_);
        use_->setChecked(store_.agentConsent());
    }
    // Depends on the stored consent as well as on readiness: with consent given and the agent not
    // ready the switch stays usable, so consent can be withdrawn. Once off, it is locked until the
    // agent is ready.
    use_->setEnabled(MacAgentSettingsRules::useSwitchEnabled(store_.isReady(), store_.agentConsent()));
    {
        // The same protection for the context consent, whose box stays enabled whatever the
        // agent's state.
        const QSignalBlocker contextBlocker(context_);
        context_->setChecked(store_.contextConsent());
    }
}
