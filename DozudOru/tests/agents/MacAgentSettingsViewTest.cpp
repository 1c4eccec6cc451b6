/*
 * Drives the settings screen over a real MacAgentStore whose clients answer from a table. A choice
 * made in a widget goes to the store, the store asks its clients, and their answers come back as
 * labels and enabled controls, which the tests find by object name. Checks run asynchronously, so
 * a test waits for the store to finish before it reads the screen. The order in which clients were
 * asked is recorded and compared as well. The last test calls the rules behind the screen without
 * any widget.
 */
#include "DozudOru/agents/MacAgentSettingsRules.h"
#include "DozudOru/agents/MacAgentSettingsView.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/tests/agents/ScriptedAgentClient.h"

#include "l10n/engine/L10n.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace mac_agent_settings_view_test {

using State = MacAgentClient::State;

// The order of the fields matters: the scripted clients hold references to statuses and checked,
// and the store uses defaults, so the store is declared last and destroyed first.
class MacAgentSettingsViewTest : public ::testing::Test {
protected:
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    // A kind without an entry makes its check throw. The clients read this table by reference, so
    // a change made later takes effect at the next check.
    QHash<MacAgentKind, MacAgentClient::Status> statuses;
    QList<MacAgentKind> checked;
    std::unique_ptr<MacAgentStore> store;

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // Codex is ready with one model and Cursor waits for its sign-in. The two Claude kinds get
        // no entry, so their checks fail.
        statuses.insert(MacAgentKind::codex, {State::ready, QStringLiteral("codex-cli 0.9.2"),
                                              {{QStringLiteral("gpt-5"), QStringLiteral("GPT-5")}}});
        statuses.insert(MacAgentKind::cursor, {State::login_required, std::nullopt, {}});
        store = std::make_unique<MacAgentStore>(QStringLiteral("u1"), defaults, nullptr, [this](MacAgentKind kind) {
            return std::make_unique<ScriptedAgentClient>(kind, statuses, checked);
        });
    }

    // Names the missing widget in the test log and still returns null, because the ASSERT macros
    // work only in functions returning void.
    template <class T> static T* find(const QWidget& view, const QString& name)
    {
        T* found = view.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand. The value is matched against the item's data and not its
    // shown text.
    static void choose(QComboBox* picker, const QVariant& value)
    {
        picker->setCurrentIndex(picker->findData(value));
        Q_EMIT picker->activated(picker->currentIndex());
    }
};

TEST_F(MacAgentSettingsViewTest, OpeningChecksAndAReadyAgentOffersItsModels)
{
    // Codex is the chosen agent here, so the model is stored for it, and its list holds only
    // gpt-5.
    store->setChosenModel(QStringLiteral("o3"));
    MacAgentSettingsView view(*store);
    view.show();
    // The count is needed too: checking() alone could also be false before the opening check has
    // begun.
    ASSERT_TRUE(waitFor([&] { return !store->checking() && checked.size() == 3; }));
    EXPECT_EQ(checked, (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::claude, MacAgentKind::cursor}));
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("localAgent.status.ready"))->text(),
              QStringLiteral("Agent found and signed in"));
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("localAgent.version"))->text(), QStringLiteral("codex-cli 0.9.2"));

    // A stored model the agent no longer lists stays shown and chosen.
    auto* model = find<QComboBox>(view, QStringLiteral("localAgent.model"));
    EXPECT_TRUE(model->isEnabled());
    // Automatic, GPT-5 and the stored o3.
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(model->currentText(), QStringLiteral("o3 · unavailable — select another"));
    // The empty value is the one behind Automatic.
    choose(model, QString());
    EXPECT_EQ(defaults.value("ai.codex.u1.model"), QString());

    auto* use = find<QCheckBox>(view, QStringLiteral("localAgent.enabled"));
    EXPECT_TRUE(use->isEnabled());
    use->click();
    EXPECT_TRUE(store->agentConsent());
    EXPECT_EQ(defaults.value("ai.codex.u1.enabled.version"), 1);
}

// Leaving the screen while its opening check runs stops that check after
// the tool being asked: coming back finds the controls free.
TEST_F(MacAgentSettingsViewTest, LeavingTheScreenStopsItsOpeningCheck)
{
    MacAgentSettingsView view(*store);
    auto* claude = dynamic_cast<ScriptedAgentClient*>(store->engine(MacAgentKind::claude));
    ASSERT_NE(claude, nullptr);
    // Claude is the second of three to be asked, so at this moment Codex has answered and Cursor
    // has not been reached.
    claude->whileChecking = [&view] { view.hide(); };
    view.show();
    ASSERT_TRUE(waitFor([&] { return !store->checking(); }));
    EXPECT_EQ(checked, (QList<MacAgentKind>{MacAgentKind::codex, MacAgentKind::claude}));
    EXPECT_FALSE(store->status(MacAgentKind::cursor));
    // Left in place, the hook would hide the view again during the next check.
    claude->whileChecking = nullptr;
    view.show();
    // Only the second check can supply Cursor's status, since the first stopped before it.
    EXPECT_TRUE(waitFor([&] { return !store->checking() && store->status(MacAgentKind::cursor); }));
    EXPECT_TRUE(find<QPushButton>(view, QStringLiteral("localAgent.refresh"))->isEnabled());
}

TEST_F(MacAgentSettingsViewTest, EachAgentShowsItsOwnStateAndControls)
{
    MacAgentSettingsView view(*store);
    view.show();
    ASSERT_TRUE(waitFor([&] { return !store->checking() && checked.size() == 3; }));
    auto* provider = find<QComboBox>(view, QStringLiteral("localAgent.provider"));
    auto* connectionPicker = find<QComboBox>(view, QStringLiteral("localAgent.claudeConnection"));
    EXPECT_FALSE(connectionPicker->isVisibleTo(&view));

    // Claude, never checked successfully: not checked, the problem said,
    // nothing to choose, and the use switch can only be turned off.
    checked.clear();
    choose(provider, QStringLiteral("claude"));
    EXPECT_EQ(store->agent(), MacAgentKind::claude);
    // The list was emptied just before the choice, so this shows that choosing an agent asks that
    // one alone and not all three.
    ASSERT_TRUE(waitFor([&] { return checked == QList<MacAgentKind>{MacAgentKind::claude} && !store->checking(); }));
    EXPECT_TRUE(connectionPicker->isVisibleTo(&view));
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("localAgent.agentTitle"))->text(), QStringLiteral("Claude Code"));
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("localAgent.status.disconnected")));
    // The scripted client threw because the table has no entry for Claude, and the screen shows
    // that as a problem.
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("localAgent.problem"))->text(),
              QStringLiteral("Could not check the agent. Try checking again."));
    EXPECT_FALSE(find<QComboBox>(view, QStringLiteral("localAgent.model"))->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(view, QStringLiteral("localAgent.enabled"))->isEnabled());
    auto* context = find<QCheckBox>(view, QStringLiteral("localAgent.context"));
    // Unlike the use switch, the context switch does not wait for a successful check.
    EXPECT_TRUE(context->isEnabled());
    context->click();
    EXPECT_TRUE(store->contextConsent(MacAgentKind::claude));

    // TeamClaude by choice: its hint shows and it is checked at once.
    checked.clear();
    // The items carry the connection as an int, and findData has to be given the same to match.
    choose(connectionPicker, int(MacAgentStore::ClaudeConnection::teamclaude));
    EXPECT_EQ(store->agent(), MacAgentKind::teamclaude);
    ASSERT_TRUE(waitFor([&] { return checked == QList<MacAgentKind>{MacAgentKind::teamclaude}; }));
    EXPECT_TRUE(find<QLabel>(view, QStringLiteral("localAgent.teamHint"))->isVisibleTo(&view));
    // The consent just given to Claude does not carry over to TeamClaude, as each kind has its
    // own.
    EXPECT_FALSE(store->contextConsent());

    // Cursor waiting for its sign-in offers it.
    choose(provider, QStringLiteral("cursor"));
    // Waiting for a sign-in is an answer and not a failed check, so the store holds a status for
    // it.
    ASSERT_TRUE(waitFor([&] { return !store->checking() && store->agentStatus().has_value(); }));
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("localAgent.status.login_required")));
    EXPECT_TRUE(find<QPushButton>(view, QStringLiteral("localAgent.login"))->isVisibleTo(&view));
    EXPECT_FALSE(connectionPicker->isVisibleTo(&view));
}

TEST(MacAgentSettingsRules, ModelChoicesAndTheUseSwitch)
{
    // The expected labels are English, and a plain TEST has no SetUp to choose the language.
    L10n::configure(QStringLiteral("en"), {});
    const QList<MacAgentModelOption> models{{QStringLiteral("a"), QStringLiteral("A")}};
    using Choice = MacAgentSettingsRules::Choice;
    // Automatic comes first with an empty value. A chosen model that is in the list adds no
    // further entry.
    EXPECT_EQ(MacAgentSettingsRules::modelChoices(models, QStringLiteral("a")),
              (QList<Choice>{{QStringLiteral("Automatic"), QString()}, {QStringLiteral("A"), QStringLiteral("a")}}));
    EXPECT_EQ(MacAgentSettingsRules::modelChoices({}, QStringLiteral("b")).last(),
              (Choice{QStringLiteral("b · unavailable — select another"), QStringLiteral("b")}));
    EXPECT_EQ(MacAgentSettingsRules::modelChoices({}, QString()).size(), 1);
    EXPECT_TRUE(MacAgentSettingsRules::useSwitchEnabled(false, true));
    EXPECT_FALSE(MacAgentSettingsRules::useSwitchEnabled(false, false));
    // An agent with no status gets the same word that ends the label's object name in the screen
    // test above.
    EXPECT_EQ(MacAgentSettingsRules::stateWord(std::nullopt), QStringLiteral("disconnected"));
}

}  // namespace mac_agent_settings_view_test
