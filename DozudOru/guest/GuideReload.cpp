/*
 * Starts two client requests side by side and gathers what succeeds into one value; a failed half
 * leaves its optional empty and does not stop the other.
 */
#include "DozudOru/guest/GuideReload.h"

#include "ZazorKit/calendar/DailyDay.h"
#include "api/client/ZazorClient.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QDateTime>

QCoro::Task<GuideReload> GuideReload::fetch(ZazorClient client)
{
    // Both requests go out before either answer is awaited.
    const DailyDay::Current day = DailyDay::current(QDateTime::currentDateTime(), Calendar::current());
    QCoro::Task<GuideState> guide = client.guide(L10n::locale());
    QCoro::Task<Dailies> dailies = client.dailies(day.day, day.offsetMinutes, std::nullopt);
    GuideReload read;
    // With one try around both awaits, a failed guide would skip the quests' answer.
    try {
        read.guide = co_await std::move(guide);
    } catch (const std::exception&) {
    }
    try {
        read.dailies = co_await std::move(dailies);
    } catch (const std::exception&) {
    }
    co_return read;
}
