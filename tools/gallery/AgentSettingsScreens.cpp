/*
 * Builds the gallery's page of coding-agent settings for a named state, with the agents' status
 * checks answered from fixed data. The state name picks a status for each agent kind,
 * FixedAgentClient gives that status when it is asked, and agentSettings then stores the choices
 * that belong to the state. Those choices go to a temporary .ini file, which keeps them apart from
 * the user's own settings.
 */
#include "DozudOru/agents/MacAgentSettingsView.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/aisettings/AiSettingsPage.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "platform/files/PrivateTemp.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QSettings>
#include <QtWidgets/QVBoxLayout>

namespace agent_settings_screens {

using State = MacAgentClient::State;

// A tool whose check answers a fixed status at once, or never ("checking").
class FixedAgentClient : public MacAgentClient {
public:
    FixedAgentClient(MacAgentKind kind, std::optional<Status> status)
        : MacAgentClient(kind, QStringList()), fixed_(std::move(status))
    {
    }

    QCoro::Task<Status> status(std::optional<TaskGuard>) override
    {
        // An empty optional parks the coroutine here: nothing in this class settles never_, so the
        // check stays under way for as long as the page is shown.
        if (!fixed_)
            co_await never_;
        co_return fixed_.value_or(Status{});
    }

private:
    std::optional<Status> fixed_;
    SharedOutcome<bool> never_;
};

// A state's branch matches one agent kind and the other kinds fall through to not_found: with
// "ready", codex is ready while cursor is not found. The state "not-found" therefore needs no
// branch. "checking" differs, as it gives every kind no status.
std::optional<MacAgentClient::Status> statusFor(const QString& state, MacAgentKind kind)
{
    const QList<MacAgentModelOption> models{{QStringLiteral("gpt-5.1"), QStringLiteral("GPT-5.1")},
                                            {QStringLiteral("gpt-5.1-mini"), QStringLiteral("GPT-5.1 mini")}};
    if (state == QLatin1String("checking"))
        return std::nullopt;
    if (state == QLatin1String("ready") && kind == MacAgentKind::codex)
        return MacAgentClient::Status{State::ready, QStringLiteral("codex-cli 0.9.2"), models};
    if (state == QLatin1String("cursor-sign-in") && kind == MacAgentKind::cursor)
        return MacAgentClient::Status{State::login_required, QStringLiteral("2026.01.17-1a2b3c"), {}};
    if (state == QLatin1String("teamclaude") && kind == MacAgentKind::teamclaude)
        return MacAgentClient::Status{State::unsupported, QStringLiteral("2.0.9 (Claude Code)"), {}};
    return MacAgentClient::Status{State::not_found, std::nullopt, {}};
}

// The coding-agent settings as the AI settings push them: an agent ready
// with a stored model it no longer lists and both consents given; Cursor
// waiting for its sign-in; Claude through TeamClaude with a version too old;
// nothing installed; a check under way.
QWidget* agentSettings(GalleryWorkspace&, const QString& state)
{
    auto* holder = new QWidget;
    const QString file = PrivateTemp::newPath(QStringLiteral("gallery-agents-"), QStringLiteral(".ini"));
    auto* defaults = new QSettings(file, QSettings::IniFormat, holder);
    // The state is captured by value, because the store keeps living under the holder after this
    // function has returned.
    auto* store = new MacAgentStore(QStringLiteral("gallery"), *defaults, holder, [state](MacAgentKind kind) {
        return std::make_unique<FixedAgentClient>(kind, statusFor(state, kind));
    });
    if (state == QLatin1String("ready")) {
        store->setAgentConsent(true);
        store->setContextConsent(true);
        // statusFor lists gpt-5.1 and gpt-5.1-mini for codex, so this stored choice matches
        // neither.
        store->setChosenModel(QStringLiteral("o4-preview"));
    } else if (state == QLatin1String("cursor-sign-in")) {
        store->setAgent(MacAgentKind::cursor);
    } else if (state == QLatin1String("teamclaude")) {
        store->setClaudeConnection(MacAgentStore::ClaudeConnection::teamclaude);
        store->setAgent(MacAgentKind::teamclaude);
        store->setAgentConsent(true);
    }
    QObject::connect(holder, &QObject::destroyed, [file] { QFile::remove(file); });
    auto* page = new AiSettingsPage(QStringLiteral("localAgent.page"), L10n::string(QStringLiteral("ai.localAgent.title"), {}),
                                    new MacAgentSettingsView(*store), [] {}, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return holder;
}

// The lambda runs during static initialisation, which adds the screen without a call from
// elsewhere; the constant just gives it something to initialise. The names must match the ones
// compared above, since an unknown name would be drawn as "not-found".
const bool registered = [] {
    Gallery::add({QStringLiteral("coding-agents"),
                  {QStringLiteral("ready"), QStringLiteral("cursor-sign-in"), QStringLiteral("teamclaude"),
                   QStringLiteral("not-found"), QStringLiteral("checking")},
                  QSize(620, 900), agentSettings});
    return true;
}();

}  // namespace agent_settings_screens
