/*
 * Reads Russian and English date, time and repeat words out of a task title and gives back the
 * shortened title, the due instant, the recurrence and the words it took. A Moscow marker is taken
 * out first and changes the zone; the rest goes through parseInCalendar. There a phrase of minutes
 * or hours from now settles the result alone; otherwise a repeat, or failing that a day, is looked
 * for, and then a clock time. Each phrase is cut before the next search, so the order of the
 * searches decides which reading wins.
 */
#include "ZazorKit/tasks/DueFromTitle.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

#include <functional>

namespace due_from_title {

using DueFromTitle::Result;

struct Word {
    const char16_t* text;
    int value;
};

struct WeekdayRow {
    int number;
    QList<const char16_t*> aliases;
};

// Numbers follow isoWeekday (Monday = 1), because nextWeekday subtracts the two; the same number
// goes into the weekly rule.
const QList<WeekdayRow> weekdays{
    {1, {u"понедельник", u"monday"}},
    {2, {u"вторник", u"tuesday"}},
    {3, {u"среду", u"среда", u"wednesday"}},
    {4, {u"четверг", u"thursday"}},
    {5, {u"пятницу", u"пятница", u"friday"}},
    {6, {u"субботу", u"суббота", u"saturday"}},
    {7, {u"воскресенье", u"sunday"}},
};

// The first row found wins, so "day after tomorrow" must stand before "tomorrow"; otherwise it
// would be read as 1 day and leave "day after" in the title.
const QList<Word> dayWords{
    {u"послезавтра", 2}, {u"day after tomorrow", 2}, {u"завтра", 1},
    {u"tomorrow", 1},    {u"сегодня", 0},            {u"today", 0},
};

// Holds the number words that minutesPattern accepts. A word added to the pattern but not here
// would be read as 1 by readCount.
const QList<Word> minuteCounts{
    {u"одну", 1},  {u"один", 1},      {u"a", 1},       {u"an", 1},      {u"one", 1},
    {u"два", 2},   {u"две", 2},       {u"two", 2},     {u"три", 3},     {u"three", 3},
    {u"четыре", 4}, {u"four", 4},     {u"пять", 5},    {u"five", 5},    {u"десять", 10},
    {u"ten", 10},  {u"пятнадцать", 15}, {u"fifteen", 15}, {u"тридцать", 30}, {u"thirty", 30},
};

const QList<Word> dayCounts{
    {u"одну", 1},   {u"один", 1},   {u"a", 1},      {u"one", 1},    {u"два", 2},
    {u"две", 2},    {u"two", 2},    {u"три", 3},    {u"three", 3},  {u"четыре", 4},
    {u"four", 4},   {u"пять", 5},   {u"five", 5},   {u"шесть", 6},  {u"six", 6},
    {u"семь", 7},   {u"seven", 7},  {u"восемь", 8}, {u"eight", 8},  {u"девять", 9},
    {u"nine", 9},   {u"десять", 10}, {u"ten", 10},
};

const QList<const char16_t*> dailyWords{u"каждый день", u"every day", u"ежедневно", u"daily"};
const QList<const char16_t*> monthlyWords{u"каждый месяц", u"ежемесячно", u"every month",
                                          u"monthly"};
const QList<const char16_t*> weeklyPrefixes{u"каждый ", u"каждую ", u"every "};
const QList<const char16_t*> weekdayPrefixes{u"в ", u"во ", u"on ", u""};

// Unicode properties let \s match a no-break space as well as the plain one.
QRegularExpression pattern(const char16_t* text)
{
    return QRegularExpression(QString::fromUtf16(text),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::UseUnicodePropertiesOption);
}

// A phrase must be followed by white space, the end of the text or one of these marks. As a
// lookahead it takes nothing, so the mark stays in the title.
#define DUE_END u"(?=\\s|$|[.,!?])"

const QRegularExpression moscowMarker = pattern(u"(?:^|\\s)(?:по\\s+)?(?:мск|msk)" DUE_END);
// Group 1 is the count and may be absent ("через час"); group 2 is the unit.
const QRegularExpression minutesPattern = pattern(
    u"(?:^|\\s)(?:на\\s+)?(?:через|in)\\s+(?:(\\d{1,3}|одну|один|два|две|три|четыре|пять|десять|"
    u"пятнадцать|тридцать|a|an|one|two|three|four|five|ten|fifteen|thirty)\\s+)?"
    u"(минуту|минуты|минут|часов|часа|час|minutes?|hours?)" DUE_END);
// A duration without "через" or "in". It gives no due time; minutesFromNow uses it to notice that
// a title speaks of a second duration.
const QRegularExpression strayMinutes =
    pattern(u"(?:^|\\s)\\d+\\s+(?:минут\\S*|час\\S*|minutes?|hours?)" DUE_END);
// Each pattern must keep the day number in group 1, where monthDayPhrase reads it.
const QList<QRegularExpression> monthDayPatterns{
    pattern(u"(?:^|\\s)(?:каждое|каждого)\\s+(\\d{1,2})(?:-?(?:го|е|ое))?\\s+(?:число|числа)" DUE_END),
    pattern(u"(?:^|\\s)(\\d{1,2})(?:-?(?:го|е|ое))?\\s+числа\\s+(?:каждого\\s+месяца|ежемесячно)" DUE_END),
    pattern(u"(?:^|\\s)(?:каждый\\s+месяц|ежемесячно)\\s+(\\d{1,2})(?:-?(?:го|е|ое))?\\s+числа" DUE_END),
    pattern(u"(?:^|\\s)(?:every\\s+month|monthly)\\s+on\\s+the\\s+(\\d{1,2})(?:st|nd|rd|th)?" DUE_END),
    pattern(u"(?:^|\\s)on\\s+the\\s+(\\d{1,2})(?:st|nd|rd|th)?\\s+of\\s+(?:every|each)\\s+month" DUE_END),
};
const QRegularExpression relativeDaysPattern = pattern(
    u"(?:^|\\s)(?:через|in)\\s+(?:(\\d{1,2}|одну|один|два|две|три|четыре|пять|шесть|семь|восемь|"
    u"девять|десять|a|one|two|three|four|five|six|seven|eight|nine|ten)\\s+)?"
    u"(дней|дня|день|недель|недели|неделю|месяцев|месяца|месяц|days?|weeks?|months?)" DUE_END);
// A bare hour counts as a time only after a preposition: "в 9" is one, "9" is not. The next
// pattern needs no preposition, since the colon already marks a time.
const QRegularExpression timeAfterPreposition =
    pattern(u"(?:^|\\s)(?:в|at)\\s?(\\d{1,2})(?::(\\d{2}))?" DUE_END);
const QRegularExpression timeWithColon =
    pattern(u"(?:^|\\s)(?:(?:в районе|около|к|до|around|by)\\s)?(\\d{1,2}):(\\d{2})" DUE_END);

#undef DUE_END

// White space without line breaks, trimmed from both ends of a phrase.
QString trimSpaces(const QString& text)
{
    const auto isSpace = [](QChar c) {
        return c == u'\t' || c.category() == QChar::Separator_Space;
    };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpace(text[from]))
        ++from;
    while (to > from && isSpace(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

qsizetype characterCount(const QString& text)
{
    // Counts graphemes, so a letter with a combining mark or a joined emoji is one character. The
    // finder returns -1 past the end, which ends the loop; an empty text gives 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool isWordCharacter(QChar c)
{
    // Marks belong to the word, so a letter written with a separate combining mark does not look
    // like a word's end.
    return c.isLetterOrNumber() || c.isMark();
}

// The first occurrence of the phrase, found without regard to case, that is
// not part of a longer word: "завтра" in «приготовить завтрак» is the start
// of another word, and reading it as a date would cut the title.
qsizetype wordIndex(const QString& text, const QString& phrase)
{
    if (phrase.isEmpty())
        return -1;
    for (qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(phrase, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + phrase.size();
        // A neighbour matters only where the phrase's own edge is a word character; an edge of
        // space or punctuation may touch a word.
        const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]) || !isWordCharacter(phrase.front());
        const bool endsWord = end == text.size() || !isWordCharacter(text[end]) || !isWordCharacter(phrase.back());
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}

bool containsWord(const QString& text, const QString& phrase)
{
    return wordIndex(text, phrase) >= 0;
}

// The phrase's first whole-word occurrence becomes one space (the plain first
// occurrence when it only stands inside other words).
QString removing(const QString& text, const QString& phrase)
{
    qsizetype at = wordIndex(text, phrase);
    if (at < 0)
        at = text.indexOf(phrase, 0, Qt::CaseInsensitive);
    // An empty phrase gets this far with at = 0, because indexOf finds it at the start; without
    // this check a space would be put before the text.
    if (at < 0 || phrase.isEmpty())
        return text;
    QString result = text;
    // The space keeps the words on both sides apart; cleanTitle later folds the doubled spaces.
    result.replace(at, phrase.size(), QStringLiteral(" "));
    return result;
}

// Tidies what the cuts leave behind. "Купить молоко, завтра." without its day word is "Купить
// молоко,  ."; the spaces fold to one, then the full stop, space and comma go from the end, giving
// "Купить молоко". Marks such as "!" and "?" stay.
QString cleanTitle(const QString& text)
{
    static const QRegularExpression runs(QStringLiteral("\\s{2,}"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    result.replace(runs, QStringLiteral(" "));
    const QString trimmable = QStringLiteral(" ,.;");
    qsizetype from = 0;
    qsizetype to = result.size();
    while (from < to && trimmable.contains(result[from]))
        ++from;
    while (to > from && trimmable.contains(result[to - 1]))
        --to;
    return result.mid(from, to - from);
}

std::optional<int> decimal(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int readCount(const QString& group, const QList<Word>& words)
{
    // A null group took no part in the match: "через неделю" names no number and means one.
    if (group.isNull())
        return 1;
    const QString lower = group.toLower();
    if (const auto value = decimal(lower))
        return *value;
    for (const Word& word : words) {
        if (lower == QStringView(word.text))
            return word.value;
    }
    return 1;
}

QDateTime nextWeekday(int number, const QDateTime& now, const Calendar& calendar)
{
    const int today = calendar.isoWeekday(now);
    // Adding 7 keeps the remainder from going negative: from Friday (5) to Monday (1) is (1 - 5 +
    // 7) % 7 = 3 days. Today's own weekday gives 0, so it means today. The clock time of now is
    // kept.
    return calendar.addingDays((number - today + 7) % 7, now).value_or(now);
}

// Finds the first month, from the current one on, that has this day no earlier than today. A month
// without the day is skipped, not clamped: for 31 asked on 10 April, 31 April is no valid date,
// instant gives nothing, and 31 May is taken.
QDateTime nextMonthDay(int day, const QDateTime& now, const Calendar& calendar)
{
    const QDateTime start = calendar.startOfDay(now);
    QDate month = calendar.date(start);
    for (int attempt = 0; attempt < 13; ++attempt) {
        const QDate candidate(month.year(), month.month(), day);
        const auto midnight = calendar.instant(candidate, QTime(0, 0));
        // The day is checked again because a zone that skips a whole date resolves its midnight to
        // the next one. Comparing with the start of today lets today itself count.
        if (midnight && calendar.date(*midnight).day() == day && *midnight >= start) {
            const QTime clock = calendar.time(now);
            return calendar.settingTime(*midnight, clock.hour(), clock.minute(), 0)
                .value_or(*midnight);
        }
        const QDateTime first =
            calendar.instant(QDate(month.year(), month.month(), 1), QTime(0, 0)).value_or(start);
        month = calendar.date(calendar.addingMonths(1, first).value_or(first));
    }
    return now;
}

Recurrence rule(Recurrence::Freq freq, std::optional<QList<qint64>> byWeekday = std::nullopt)
{
    Recurrence recurrence;
    recurrence.freq = freq;
    recurrence.interval = 1;
    recurrence.byWeekday = byWeekday;
    return recurrence;
}

// The first day is a function, so repeatPhrase needs only the text; minutesFromNow calls it just
// to learn whether a repeat is there.
struct RepeatMatch {
    QString phrase;
    Recurrence rule;
    std::function<QDateTime(const QDateTime&, const Calendar&)> firstDay;
};

struct DayMatch {
    QString phrase;
    QDateTime date;
};

// As in the other match types, the phrase is the piece to cut from the title and to report as
// matched.
struct TimeMatch {
    QString phrase;
    int hour = 0;
    int minute = 0;
};

struct MinutesMatch {
    QString phrase;
    qint64 seconds = 0;
};

std::optional<MinutesMatch> minutesPhrase(const QString& text)
{
    const QRegularExpressionMatch match = minutesPattern.match(text);
    if (!match.hasMatch() || match.captured(2).isEmpty())
        return std::nullopt;
    const int count = readCount(match.captured(1), minuteCounts);
    // A count of zero is no phrase at all, so "через 0 минут" goes on to the other searches.
    if (count < 1)
        return std::nullopt;
    const QString unit = match.captured(2).toLower();
    // The stems cover all the unit's forms in the pattern: "через 2 часа" gives 2 * 3600 = 7200
    // seconds.
    const bool hours = unit.startsWith(u"час") || unit.startsWith(u"hour");
    return MinutesMatch{trimSpaces(match.captured(0)), qint64(count) * (hours ? 3600 : 60)};
}

std::optional<RepeatMatch> monthDayPhrase(const QString& text)
{
    for (const QRegularExpression& monthDay : monthDayPatterns) {
        const QRegularExpressionMatch match = monthDay.match(text);
        const auto day = match.hasMatch() ? decimal(match.captured(1)) : std::nullopt;
        // After a day outside 1 to 31 the next pattern is tried. When none fits, repeatPhrase can
        // still read "every month" in "every month on the 32nd" as a plain monthly repeat.
        if (!day || *day < 1 || *day > 31)
            continue;
        // The rule says only "monthly"; the day of the month reaches the result through the first
        // due date.
        return RepeatMatch{trimSpaces(match.captured(0)), rule(Recurrence::Freq::monthly),
                           [d = *day](const QDateTime& now, const Calendar& calendar) {
                               return nextMonthDay(d, now, calendar);
                           }};
    }
    return std::nullopt;
}

std::optional<RepeatMatch> repeatPhrase(const QString& text)
{
    // Month days come first because their phrases can contain "every month": the plain monthly
    // search would cut those two words and leave "on the 5th" in the title.
    if (auto monthDay = monthDayPhrase(text))
        return monthDay;
    const QString lower = text.toLower();
    // A daily or monthly repeat that names no day starts today.
    const auto current = [](const QDateTime& now, const Calendar&) { return now; };
    for (const WeekdayRow& row : weekdays) {
        for (const char16_t* alias : row.aliases) {
            for (const char16_t* prefix : weeklyPrefixes) {
                const QString phrase = QString::fromUtf16(prefix) + QString::fromUtf16(alias);
                if (!containsWord(lower, phrase))
                    continue;
                return RepeatMatch{phrase, rule(Recurrence::Freq::weekly, QList<qint64>{row.number}),
                                   [n = row.number](const QDateTime& now, const Calendar& calendar) {
                                       return nextWeekday(n, now, calendar);
                                   }};
            }
        }
    }
    for (const char16_t* word : dailyWords) {
        if (containsWord(lower, QString::fromUtf16(word)))
            return RepeatMatch{QString::fromUtf16(word), rule(Recurrence::Freq::daily), current};
    }
    for (const char16_t* word : monthlyWords) {
        if (containsWord(lower, QString::fromUtf16(word)))
            return RepeatMatch{QString::fromUtf16(word), rule(Recurrence::Freq::monthly), current};
    }
    return std::nullopt;
}

std::optional<DayMatch> relativeDaysPhrase(const QString& text, const QDateTime& now,
                                           const Calendar& calendar)
{
    const QRegularExpressionMatch match = relativeDaysPattern.match(text);
    if (!match.hasMatch() || match.captured(2).isEmpty())
        return std::nullopt;
    const int count = readCount(match.captured(1), dayCounts);
    const QString unit = match.captured(2).toLower();
    std::optional<QDateTime> date;
    // Months go through the calendar, which clamps the day: "через месяц" on 31 January gives the
    // last day of February. Weeks become days, so "in 2 weeks" adds 14.
    if (unit.startsWith(u"мес") || unit.startsWith(u"month"))
        date = calendar.addingMonths(count, now);
    else if (unit.startsWith(u"нед") || unit.startsWith(u"week"))
        date = calendar.addingDays(qint64(count) * 7, now);
    else
        date = calendar.addingDays(count, now);
    if (!date)
        return std::nullopt;
    return DayMatch{trimSpaces(match.captured(0)), *date};
}

std::optional<DayMatch> dayPhrase(const QString& text, const QDateTime& now,
                                  const Calendar& calendar)
{
    const QString lower = text.toLower();
    // The table's order decides, not the place in the title: with both "today" and "tomorrow"
    // present, tomorrow is taken.
    for (const Word& word : dayWords) {
        if (containsWord(lower, QString::fromUtf16(word.text)))
            return DayMatch{QString::fromUtf16(word.text),
                            calendar.addingDays(word.value, now).value_or(now)};
    }
    if (auto relative = relativeDaysPhrase(text, now, calendar))
        return relative;
    for (const WeekdayRow& row : weekdays) {
        for (const char16_t* alias : row.aliases) {
            for (const char16_t* prefix : weekdayPrefixes) {
                // The preposition is searched together with the weekday so that both leave the
                // title: "в пятницу" must not leave "в" behind.
                const QString phrase = QString::fromUtf16(prefix) + QString::fromUtf16(alias);
                if (containsWord(lower, phrase))
                    return DayMatch{phrase, nextWeekday(row.number, now, calendar)};
            }
        }
    }
    return std::nullopt;
}

std::optional<TimeMatch> timePhrase(const QString& text, const QRegularExpression& time)
{
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto hour = decimal(match.captured(1));
    // Only the pattern's first match is looked at; an hour above 23 or a minute above 59 means no
    // time from this pattern.
    if (!hour || *hour < 0 || *hour > 23)
        return std::nullopt;
    int minute = 0;
    // Without minutes the time is the full hour: "в 9" is 9:00.
    if (!match.captured(2).isEmpty()) {
        const auto read = decimal(match.captured(2));
        if (!read || *read > 59)
            return std::nullopt;
        minute = *read;
    }
    return TimeMatch{trimSpaces(match.captured(0)), *hour, minute};
}

std::optional<TimeMatch> anyTimePhrase(const QString& text)
{
    // Goes first because timeWithColon knows neither "в" nor "at": it would read "at 18:30"
    // correctly but leave "at" in the title.
    if (auto time = timePhrase(text, timeAfterPreposition))
        return time;
    return timePhrase(text, timeWithColon);
}

// A title whose only date words give a number of minutes or hours from now.
std::optional<Result> minutesFromNow(const QString& t, const QDateTime& now,
                                     const Calendar& calendar, const MinutesMatch& minutes)
{
    const QString c = cleanTitle(removing(t, minutes.phrase));
    // The title left after the cut must be non-empty and free of other date words. "Через 5 минут
    // бег 30 минут" leaves "бег 30 минут", which strayMinutes matches, so no due time is set.
    const bool alone = !c.isEmpty() && !minutesPhrase(c) && !repeatPhrase(c)
                       && !dayPhrase(c, now, calendar) && !anyTimePhrase(c)
                       && !strayMinutes.match(c).hasMatch();
    // An ambiguous title is returned whole. Both ways out give a Result, which is why
    // parseInCalendar dereferences it without a check.
    if (!alone)
        return Result{t, std::nullopt, std::nullopt, std::nullopt};
    // Counts elapsed seconds, not wall-clock time, so two hours stay 7200 seconds across a change
    // of the clocks.
    return Result{c, now.addSecs(minutes.seconds), std::nullopt, minutes.phrase};
}

// Example: "Позвонить маме завтра в 9:30" loses "завтра", then "в 9:30"; the result is "Позвонить
// маме", due tomorrow at 9:30, with "завтра в 9:30" as the matched words.
Result parseInCalendar(const QString& title, const QDateTime& now, const Calendar& calendar)
{
    const QString t = title.trimmed();
    const Result unchanged{t, std::nullopt, std::nullopt, std::nullopt};
    if (characterCount(t) < 3)
        return unchanged;
    if (const auto minutes = minutesPhrase(t))
        return *minutesFromNow(t, now, calendar, *minutes);

    QString rest = t;
    QStringList matched;
    std::optional<QDateTime> due;
    std::optional<Recurrence> recurrence;
    if (const auto repeat = repeatPhrase(rest)) {
        recurrence = repeat->rule;
        due = repeat->firstDay(now, calendar);
        matched.append(repeat->phrase);
        rest = removing(rest, repeat->phrase);
    }
    // A repeat has already set its first day, so a day word beside it is not read and stays in the
    // title.
    if (!due) {
        if (const auto day = dayPhrase(rest, now, calendar)) {
            due = day->date;
            matched.append(day->phrase);
            rest = removing(rest, day->phrase);
        }
    }
    // Searched in what is left, so the words of a repeat or day phrase cannot be taken for a time.
    const auto time = anyTimePhrase(rest);
    if (time)
        matched.append(time->phrase);
    // A time alone means today.
    if (!due && time)
        due = now;
    if (!due)
        return unchanged;
    if (time)
        rest = removing(rest, time->phrase);
    const QString cleaned = cleanTitle(rest);
    // A title made up of date words only, such as "завтра в 9", would end up empty, so it is kept
    // as text without a due time.
    if (cleaned.isEmpty())
        return unchanged;
    // A day without a time is due at 23:59:00, which still falls within that day's end in
    // AppBadge.
    const int hour = time ? time->hour : 23;
    const int minute = time ? time->minute : 59;
    const QDateTime timed = calendar.settingTime(*due, hour, minute, 0).value_or(*due);
    return Result{cleaned, timed, recurrence, matched.join(u' ')};
}

} // namespace due_from_title

DueFromTitle::Result DueFromTitle::parse(const QString& title, const QDateTime& now,
                                         const Calendar& calendar)
{
    using namespace due_from_title;
    const QRegularExpressionMatch marker = moscowMarker.match(title);
    if (!marker.hasMatch())
        return parseInCalendar(title, now, calendar);
    // "по мск": the day and the time are Moscow's (UTC+3).
    Calendar moscow = calendar;
    // A fixed offset of 3 * 3600 seconds, with no clock changes. Only the copy's zone changes, so
    // "today" is Moscow's date too: "завтра в 10 мск" is 07:00 UTC on Moscow's tomorrow.
    moscow.setTimeZone(QTimeZone(10800));
    QString changed = title;
    changed.replace(marker.capturedStart(0), marker.capturedLength(0), QStringLiteral(" "));
    Result result = parseInCalendar(changed, now, moscow);
    // With no due time read, the marker is ordinary text and goes back with the original title.
    if (!result.due)
        return Result{title.trimmed(), std::nullopt, std::nullopt, std::nullopt};
    // The matched words are set wherever a due time is, so after the check above they can be
    // dereferenced.
    result.matched = *result.matched + u' ' + trimSpaces(marker.captured(0));
    return result;
}
