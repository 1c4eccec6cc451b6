/*
 * Reports what guests do with a moment to analytics and puts a moment on screen through the
 * router. With a sheet to close first, presentAfterDismiss closes it and leaves the rest to a
 * coroutine it does not await, so the caller goes on during the wait.
 */
#include "DozudOru/guest/GuestMomentActions.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

#include <chrono>

namespace guest_moment_actions {

constexpr std::chrono::milliseconds afterDismiss{450};

QCoro::Task<> presentLater(GuestMoment moment, QPointer<AppData> data)
{
    try {
        co_await data->clock().sleep(afterDismiss);
    } catch (const Clock::Stopped&) {
        // The moment is shown all the same.
    }
    // The application data may have been destroyed during the sleep; the pointer is then null and
    // no moment is set.
    if (data)
        data->router().setGuestMoment(moment);
}

}  // namespace guest_moment_actions

namespace GuestMomentActions {

void track(GuestMoment moment, const QString& action)
{
    AppAnalytics::track(QStringLiteral("guest:moment"), {{QStringLiteral("moment"), GuestMomentRules::rawValue(moment)},
                                                         {QStringLiteral("action"), action}});
}

void trackConnectStart()
{
    AppAnalytics::track(QStringLiteral("guest:connect_start"));
}

void presentAfterDismiss(GuestMoment moment, std::function<void()> dismiss, AppData& data)
{
    if (!dismiss) {
        data.router().setGuestMoment(moment);
        return;
    }
    dismiss();
    guest_moment_actions::presentLater(moment, QPointer<AppData>(&data));
}

}  // namespace GuestMomentActions
