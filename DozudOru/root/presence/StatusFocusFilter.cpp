/*
 * Reads the chosen mode from the settings and sends it to the service in one run. A run restores a
 * session, reads the current presence for its mood and spaces, then sets the new mode along with
 * them. Failures of these two service calls are logged: a failed read lets the run go on, while a
 * failed write decides the outcome.
 */
#include "DozudOru/root/presence/StatusFocusFilter.h"

#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/session/Session.h"
#include "api/records/PresenceState.h"
#include "platform/clock/SystemClock.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

namespace status_focus_filter {

Q_LOGGING_CATEGORY(log, "app.zazor.client.presence")

void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

}  // namespace status_focus_filter

StatusFocusFilter StatusFocusFilter::fromSettings(const QSettings& settings)
{
    StatusFocusFilter filter;
    const QVariant stored = settings.value(settingKey);
    // Without a stored value the default mode of the class stays. A stored word is taken
    // unchecked; one that names no mode acts as none when the filter runs.
    if (stored.isValid())
        filter.mode = PresenceModeEntity{stored.toString()};
    return filter;
}

std::unique_ptr<Session> StatusFocusFilter::makeSession()
{
    return std::make_unique<Session>(
        KeychainStore(QStringLiteral("app.zazor.client.tokens"), false), &UserDefaults::standard(),
        [](ZazorClient::Auth auth) { return DozudOruApp::makeClient(std::move(auth)); },
        SystemClock::shared());
}

QCoro::Task<StatusFocusFilter::Outcome> StatusFocusFilter::perform() const
{
    // The copy lives in the coroutine's frame, so the filter this was called on may be a temporary
    // that is gone before the run ends.
    const StatusFocusFilter filter = *this;
    // Held in the frame too, because the inner run only refers to the session and needs it until
    // it has finished.
    const std::unique_ptr<Session> session = makeSession();
    co_return co_await filter.perform(*session);
}

// The caller keeps both this filter and the session alive until the task is done; mode is read
// after several suspensions.
QCoro::Task<StatusFocusFilter::Outcome> StatusFocusFilter::perform(Session& session) const
{
    co_await session.restore();
    // Checked after the restore, since a fresh session has no user before it.
    if (!session.user())
        co_return Outcome::signedOut;
    std::optional<PresenceState> current;
    try {
        current = co_await session.client().presence();
    } catch (const std::exception& error) {
        status_focus_filter::note("current presence not read:", error.what());
    }
    const Mood mood = current && current->mood ? *current->mood : Mood::none;
    const QStringList spaces = current ? current->spaceIds : QStringList();
    try {
        co_await session.client().setPresence(mode.mode(), mood, std::nullopt, spaces);
    } catch (const std::exception& error) {
        status_focus_filter::note("presence not set:", error.what());
        // A guest's workspace keeps no status: it takes an account.
        co_return session.isLocal() ? Outcome::signedOut : Outcome::notSet;
    }
    co_return Outcome::set;
}
