#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

// Arithmetic of the habits tracker. Day keys are "yyyy-MM-dd" texts that stand
// for midnight UTC of their date; all day arithmetic runs in UTC, a day being
// 86400 seconds, and keys compare as text.
namespace HabitMath {

enum class Kind { build, reduce, quit };
enum class Value { done, skip, none, held, slip };
enum class Stage { seed, sprout, bush, bloom, wilt, dry };

// Wire words (toRaw, fromRaw and allCases of api/records/WireWords.h).
constexpr std::array<std::pair<Kind, const char*>, 3> wireWords(Kind)
{
    return {{{Kind::build, "build"}, {Kind::reduce, "reduce"}, {Kind::quit, "quit"}}};
}

constexpr std::array<std::pair<Value, const char*>, 5> wireWords(Value)
{
    return {{{Value::done, "done"},
             {Value::skip, "skip"},
             {Value::none, "none"},
             {Value::held, "held"},
             {Value::slip, "slip"}}};
}

constexpr std::array<std::pair<Stage, const char*>, 6> wireWords(Stage)
{
    return {{{Stage::seed, "seed"},
             {Stage::sprout, "sprout"},
             {Stage::bush, "bush"},
             {Stage::bloom, "bloom"},
             {Stage::wilt, "wilt"},
             {Stage::dry, "dry"}}};
}

struct PlanWeek {
    QString week;  // day key of a Monday
    int limit = 0;
    bool operator==(const PlanWeek&) const = default;
};

struct Habit {
    Kind kind = Kind::build;
    int target = 0;
    QList<PlanWeek> plan;
    bool operator==(const Habit&) const = default;
};

struct Mark {
    QString date;
    Value value = Value::done;
    bool operator==(const Mark&) const = default;
};

// Marks a reduce or quit habit needs in a week before the week is judged.
inline constexpr int weekMinMarks = 5;

QString today(const QDateTime& now, const QTimeZone& timeZone);
QString localDate(const QDateTime& instant, int offsetMinutes);
QString addDays(const QString& dayKey, int count);
QString weekStart(const QString& dayKey);

bool isOk(Kind kind, Value value);
bool isSlip(Kind kind, Value value);
bool fitsKind(Kind kind, Value value);

int streak(const Habit& habit, const QList<Mark>& marks, const QString& today);
int bestStreak(const Habit& habit, const QList<Mark>& marks);

int limit(const Habit& habit, const QString& week);
int weekMarked(const QList<Mark>& marks, const QString& week);
int weekUsed(const Habit& habit, const QList<Mark>& marks, const QString& week);
bool weekInLimit(const Habit& habit, const QList<Mark>& marks, const QString& week);

Stage sproutStage(const Habit& habit, const QList<Mark>& marks, const QString& today);
std::optional<Stage> islandSprout(const QList<Stage>& stages);

// Six weekly limits from the week of `from`, one less every two weeks.
QList<PlanWeek> suggestPlan(Kind kind, int now, const QString& from);

bool markableDate(const QString& dayKey, const QString& today);

} // namespace HabitMath
