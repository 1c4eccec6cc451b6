#include "DozudOru/mainwindow/MainTabModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/calls/TalkCalls.h"
#include "ZazorKit/session/Session.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "api/schema/Schemas/TalkAvailability.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QSettings>

namespace main_tab_model_tasks {

const QString resumeKey = QStringLiteral("guest.resumeAfterSignIn");
const QString talkKey = QStringLiteral("talk.enabled");

// Seconds since 1970 of a stored time, or none when the text is no number.
std::optional<double> storedSeconds(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double seconds = text->toDouble(&ok);
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

double secondsNow(const QDateTime& now)
{
    return double(now.toMSecsSinceEpoch()) / 1000.0;
}

}  // namespace main_tab_model_tasks

QCoro::Task<> MainTabModel::loadHints()
{
    const std::optional<QString> owner = data_.isLocal() ? std::optional<QString>(user_.id) : std::nullopt;
    co_await hints_->load(session_.client(), owner);
}

QCoro::Task<> MainTabModel::resumeInvitation()
{
    QSettings& defaults = *environment_.defaults;
    if (!screenFree_ || data_.isLocal() || defaults.value(main_tab_model_tasks::resumeKey).toString() != "invite")
        co_return;
    const QPointer<MainTabModel> self(this);
    QList<FamilyCircle> circles;
    try {
        circles = co_await session_.client().circles();
    } catch (const std::exception&) {
        // The key stays: the next run tries again.
        co_return;
    }
    if (!self)
        co_return;
    defaults.remove(main_tab_model_tasks::resumeKey);
    for (const FamilyCircle& circle : std::as_const(circles)) {
        if (circle.kind != QLatin1String("solo")) {
            setResumeInvite(ResumeInvite::invite(circle));
            co_return;
        }
    }
    setResumeInvite(ResumeInvite::newCircle());
}

QCoro::Task<> MainTabModel::loadGoalsAndHabits()
{
    const QPointer<MainTabModel> self(this);
    co_await data_.goals().load();
    if (self)
        co_await data_.habits().load();
}

QCoro::Task<> MainTabModel::refreshTalkUnread()
{
    if (!data_.talkEnabled() || data_.isLocal()) {
        data_.setTalkUnread(0);
        co_return;
    }
    const QPointer<AppData> data(&data_);
    try {
        const qint64 unread = co_await session_.client().talkUnread();
        if (data)
            data->setTalkUnread(unread);
    } catch (const std::exception&) {
        // The count keeps its last value.
    }
}

std::optional<bool> MainTabModel::talkWithinGrace() const
{
    std::optional<QString> stored;
    try {
        stored = data_.store().meta(main_tab_model_tasks::talkKey);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::optional<double> since = main_tab_model_tasks::storedSeconds(stored);
    if (!since)
        return std::nullopt;
    return main_tab_model_tasks::secondsNow(data_.clock().now()) - *since < double(talkGraceSeconds);
}

void MainTabModel::quickStartTalk()
{
    if (data_.isLocal() || data_.talkEnabled())
        return;
    if (const std::optional<bool> available = talkWithinGrace())
        data_.setTalkEnabled(*available);
}

QCoro::Task<> MainTabModel::checkTalkAvailability()
{
    const QPointer<MainTabModel> self(this);
    if (data_.isLocal()) {
        // The guest's workspace has no chats; the service says whether the
        // Chats tab shows for a guest, where it invites to sign in.
        bool chats = false;
        try {
            chats = (co_await session_.onlineClient().talkAvailability()).chats;
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        data_.setTalkEnabled(chats);
    } else {
        std::optional<bool> chats;
        try {
            chats = (co_await session_.client().talkConfig()).chats;
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        if (chats) {
            data_.setTalkEnabled(*chats);
            try {
                const QString now = QString::number(main_tab_model_tasks::secondsNow(data_.clock().now()), 'f', 3);
                data_.store().setMeta(main_tab_model_tasks::talkKey,
                                      *chats ? std::optional<QString>(now) : std::nullopt);
            } catch (const std::exception&) {
                // A lost note only shortens the grace of a later failure.
            }
        } else if (const std::optional<bool> available = talkWithinGrace()) {
            data_.setTalkEnabled(*available);
        }
    }
    if (!data_.talkEnabled() && data_.router().tab() == AppTab::talk)
        data_.router().setTab(AppTab::today);
    co_await refreshTalkUnread();
}

QCoro::Task<> MainTabModel::watchTalkAvailability(TaskGuard guard)
{
    quickStartTalk();
    while (guard) {
        co_await checkTalkAvailability();
        if (!guard)
            co_return;
        co_await data_.clock().sleep(talkPollInterval);
    }
}

QCoro::Task<> MainTabModel::refreshCalls()
{
    TalkCalls& calls = *environment_.calls;
    calls.client = data_.isLocal() ? session_.client() : session_.client(user_.id);
    const std::optional<AuthUser> current = session_.user();
    calls.userId = current ? std::optional<QString>(current->id) : std::nullopt;
    if (data_.isLocal())
        co_return;
    const QPointer<MainTabModel> self(this);
    QList<Components::Schemas::TalkCall> ringing;
    try {
        ringing = co_await session_.client().incomingTalkCalls();
    } catch (const std::exception&) {
        co_return;
    }
    if (self && !ringing.isEmpty())
        environment_.calls->receiveIncoming(ringing.first());
}

QCoro::Task<> MainTabModel::refreshEnergy()
{
    // Energy points are kept by the service for an account: a guest has none.
    if (data_.isLocal())
        co_return;
    const std::optional<QDateTime> before = energy_->gain() ? std::optional<QDateTime>(energy_->gain()->at) : std::nullopt;
    const QPointer<MainTabModel> self(this);
    co_await energy_->refresh(session_.client(), user_.id);
    if (!self)
        co_return;
    const auto& gain = energy_->gain();
    if (gain && (!before || gain->at != *before))
        // Read at the gain, so that a change of the setting counts at once.
        energyFlight_->gain(Motion::reduceMotion(), gain->amount, data_.clock().now());
}

QCoro::Task<> MainTabModel::confirmGoogleCalendar(std::optional<QString> state, std::optional<QString> proof)
{
    if (!state || !proof) {
        data_.setGoogleCalendarFailed(true);
        co_return;
    }
    const QPointer<AppData> data(&data_);
    bool confirmed = false;
    try {
        co_await session_.client().confirmGoogleCalendar(*state, *proof);
        confirmed = true;
    } catch (const std::exception&) {
    }
    if (!data)
        co_return;
    if (confirmed)
        data->raise(AppData::Revision::googleCalendar);
    else
        data->setGoogleCalendarFailed(true);
}
