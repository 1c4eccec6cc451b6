/*
 * Computes day keys, streaks, weekly limits and growth stages for habits from their marks. Each
 * date step reads a key into a QDate, moves it and writes a key back, so the rest can compare keys
 * as text. Streaks and week counts build on those steps, and the sprout stage builds on the
 * current streak. Nothing is kept between calls: the caller passes the marks and today's key every
 * time.
 */
#include "ZazorKit/tasks/HabitMath.h"

#include "ZazorKit/tasks/NumberPieces.h"

#include <QtCore/QHash>

#include <algorithm>

namespace habit_math {

// A day key's date; Gregorian components that run over (a 13th month, a 30
// February) roll into the following month or year. Nothing unless the key
// has three numbers.
// The digits of a well-formed "yyyy-MM-dd" key read at once; -1 otherwise.
int digits(const QString& key, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

std::optional<QDate> readKey(const QString& key)
{
    // The form every caller passes, read without the general parser.
    if (key.size() == 10 && key[4] == u'-' && key[7] == u'-') {
        const QDate date(digits(key, 0, 4), digits(key, 5, 2), digits(key, 8, 2));
        if (date.isValid())
            return date;
    }
    // Reached by keys of another shape and by dates that do not exist: 2024-02-30 counts from 1
    // January, one month and 29 days on, and becomes 2024-03-01.
    const QList<qint64> numbers = NumberPieces::read(key, u'-');
    // The bounds come before the casts to int below, which would otherwise cut large numbers.
    if (numbers.size() < 3 || std::abs(numbers[0]) > 999999 || std::abs(numbers[1]) > 100000
        || std::abs(numbers[2]) > 10000000)
        return std::nullopt;
    const QDate date = QDate(int(numbers[0]), 1, 1)
                           .addMonths(int(numbers[1]) - 1)
                           .addDays(numbers[2] - 1);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString writeKey(const QDate& date)
{
    const int year = date.year();
    // The loop below writes exactly four year digits, so a longer or negative year needs the
    // general formatter.
    if (year < 0 || year > 9999)
        return QString::asprintf("%04d-%02d-%02d", year, date.month(), date.day());
    // Prefilled with hyphens, so the separators at 4 and 7 stay where no digit is put; each number
    // is written from its last digit, with leading zeros.
    QString key(10, u'-');
    const auto put = [&key](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            key[at + i] = QChar(u'0' + value % 10);
    };
    put(0, year, 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    return key;
}

QString utcKey(const QDateTime& instant)
{
    return writeKey(instant.toUTC().date());
}

// The range is half open: week 2024-01-01 takes 2024-01-07 but not 2024-01-08. An unreadable week
// key comes back unchanged from addDays, which leaves the range empty.
bool inWeek(const QString& date, const QString& week)
{
    return date >= week && date < HabitMath::addDays(week, 7);
}

} // namespace habit_math

QString HabitMath::today(const QDateTime& now, const QTimeZone& timeZone)
{
    // The offset is the one in force at `now`, so daylight saving is respected.
    return localDate(now, timeZone.offsetFromUtc(now) / 60);
}

QString HabitMath::localDate(const QDateTime& instant, int offsetMinutes)
{
    // Shifting the instant and then reading its UTC date gives the local date: 22:30 UTC at +180
    // minutes becomes 01:30 of the next day.
    return habit_math::utcKey(instant.addSecs(qint64(offsetMinutes) * 60));
}

QString HabitMath::addDays(const QString& dayKey, int count)
{
    const auto date = habit_math::readKey(dayKey);
    // An unreadable key is returned as it is, so callers get no sign of failure.
    return date ? habit_math::writeKey(date->addDays(count)) : dayKey;
}

QString HabitMath::weekStart(const QString& dayKey)
{
    const auto date = habit_math::readKey(dayKey);
    if (!date)
        return dayKey;
    // Monday is day 1, so a Wednesday moves back 2 days and a Sunday 6.
    return habit_math::writeKey(date->addDays(1 - date->dayOfWeek()));
}

bool HabitMath::isOk(Kind kind, Value value)
{
    if (kind == Kind::build)
        return value == Value::done;
    // For reduce and quit habits both a day without use and a held one count as success.
    return value == Value::none || value == Value::held;
}

bool HabitMath::isSlip(Kind kind, Value value)
{
    return kind != Kind::build && value == Value::slip;
}

bool HabitMath::fitsKind(Kind kind, Value value)
{
    if (kind == Kind::build)
        return value == Value::done || value == Value::skip;
    return value == Value::none || value == Value::held || value == Value::slip;
}

int HabitMath::streak(const Habit& habit, const QList<Mark>& marks, const QString& today)
{
    // With several marks on one date the last in the list wins.
    QHash<QString, Value> byDate;
    for (const Mark& mark : marks)
        byDate.insert(mark.date, mark.value);
    QStringList dates = byDate.keys();
    // A hash gives its keys in no order, and the binary search below needs them sorted.
    std::sort(dates.begin(), dates.end());

    // Not every day of a build habit needs a mark: a gap shorter than a
    // week between marks is stepped over without counting its days.
    const bool gapsAllowed = habit.kind == Kind::build && habit.target < 7;
    // A day not yet marked does not end the streak; counting then starts from yesterday.
    QString day = byDate.contains(today) ? today : addDays(today, -1);
    int count = 0;
    // The bound covers jumps over gaps as well as counted days, so a streak is at most 400.
    for (int step = 0; step < 400; ++step) {
        const auto found = byDate.constFind(day);
        if (found != byDate.constEnd()) {
            // A skip on a build habit is not ok either, so it ends the streak.
            if (!isOk(habit.kind, *found))
                break;
            ++count;
            day = addDays(day, -1);
            continue;
        }
        if (!gapsAllowed)
            break;
        // Finds the latest mark before the unmarked day; the first position means there is none.
        const auto before = std::lower_bound(dates.cbegin(), dates.cend(), day);
        if (before == dates.cbegin())
            break;
        const QString latest = *(before - 1);
        // With the 10th unmarked, a latest mark on the 4th is reached (4 + 7 is past 10), but one
        // on the 3rd ends the streak.
        if (addDays(latest, 7) <= day)
            break;
        day = latest;
    }
    return count;
}

int HabitMath::bestStreak(const Habit& habit, const QList<Mark>& marks)
{
    QList<Mark> ordered = marks;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Mark& a, const Mark& b) { return a.date < b.date; });
    int run = 0;
    int best = 0;
    const Mark* previous = nullptr;
    for (const Mark& mark : ordered) {
        // Unlike streak, only adjacent days continue a run, whatever the target: ok marks on the
        // 1st, 2nd and 4th give 2.
        const bool continues = previous && mark.date == addDays(previous->date, 1);
        run = isOk(habit.kind, mark.value) ? (continues ? run + 1 : 1) : 0;
        best = std::max(best, run);
        previous = &mark;
    }
    return best;
}

int HabitMath::limit(const Habit& habit, const QString& week)
{
    // The first plan entry for the week decides; weeks outside the plan use the target.
    for (const PlanWeek& entry : habit.plan) {
        if (entry.week == week)
            return entry.limit;
    }
    return habit.target;
}

int HabitMath::weekMarked(const QList<Mark>& marks, const QString& week)
{
    return int(std::count_if(marks.cbegin(), marks.cend(), [&](const Mark& mark) {
        return habit_math::inWeek(mark.date, week);
    }));
}

int HabitMath::weekUsed(const Habit& habit, const QList<Mark>& marks, const QString& week)
{
    const Value used = habit.kind == Kind::build ? Value::done : Value::slip;
    return int(std::count_if(marks.cbegin(), marks.cend(), [&](const Mark& mark) {
        return mark.value == used && habit_math::inWeek(mark.date, week);
    }));
}

bool HabitMath::weekInLimit(const Habit& habit, const QList<Mark>& marks, const QString& week)
{
    // The limit is a minimum for a build habit and a maximum for the others.
    if (habit.kind == Kind::build)
        return weekUsed(habit, marks, week) >= limit(habit, week);
    if (weekMarked(marks, week) < weekMinMarks)
        return false;
    return weekUsed(habit, marks, week) <= limit(habit, week);
}

HabitMath::Stage HabitMath::sproutStage(const Habit& habit, const QList<Mark>& marks,
                                        const QString& today)
{
    if (marks.isEmpty())
        return Stage::seed;
    const QString weekAgo = addDays(today, -7);
    const bool recent = std::any_of(marks.cbegin(), marks.cend(), [&](const Mark& mark) {
        // Covers seven days including today: on the 10th, the 4th to the 10th. Later marks are
        // ignored.
        return mark.date > weekAgo && mark.date <= today;
    });
    if (!recent)
        return Stage::dry;
    const QString yesterday = addDays(today, -1);
    const bool freshSlip = std::any_of(marks.cbegin(), marks.cend(), [&](const Mark& mark) {
        return isSlip(habit.kind, mark.value) && (mark.date == yesterday || mark.date == today);
    });
    // Tested before the streak, so a slip yesterday shows even if today is already ok again.
    if (freshSlip)
        return Stage::wilt;
    const int days = streak(habit, marks, today);
    if (days >= 30)
        return Stage::bloom;
    if (days >= 7)
        return Stage::bush;
    return days >= 1 ? Stage::sprout : Stage::seed;
}

std::optional<HabitMath::Stage> HabitMath::islandSprout(const QList<Stage>& stages)
{
    // A ranking of its own, since the enum order puts wilt and dry after bloom. An empty list
    // gives no stage.
    const auto rank = [](Stage stage) {
        switch (stage) {
        case Stage::dry: return 0;
        case Stage::seed: return 1;
        case Stage::wilt: return 2;
        case Stage::sprout: return 3;
        case Stage::bush: return 4;
        case Stage::bloom: return 5;
        }
        return 0;
    };
    std::optional<Stage> best;
    for (Stage stage : stages) {
        if (!best || rank(stage) > rank(*best))
            best = stage;
    }
    return best;
}

QList<HabitMath::PlanWeek> HabitMath::suggestPlan(Kind kind, int now, const QString& from)
{
    const QString first = weekStart(from);
    const int floor = kind == Kind::quit ? 0 : 1;
    QList<PlanWeek> plan;
    for (int i = 1; i <= 6; ++i) {
        // Integer division lowers the limit in weeks 2, 4 and 6: from 5 a reduce habit gets 5, 4,
        // 4, 3, 3, 2, never below the floor.
        int weekLimit = std::max(floor, now - i / 2);
        // A quit plan ends at zero however high it began.
        if (kind == Kind::quit && i == 6)
            weekLimit = 0;
        plan.append({addDays(first, 7 * (i - 1)), weekLimit});
    }
    return plan;
}

bool HabitMath::markableDate(const QString& dayKey, const QString& today)
{
    if (dayKey < QLatin1String("1970-01-01") || dayKey > today)
        return false;
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate date = QDate::fromString(dayKey, format);
    // Writing the date back must give the same text, so a key is accepted only in its exact form,
    // and 30 February is refused rather than rolled over.
    return date.isValid() && date.toString(format) == dayKey;
}
