#include "api/client/ZazorClient.h"

namespace zazor_client_dates {

// Reads exactly `count` digits at `pos`, advancing it.
bool digits(const QString& text, qsizetype& pos, int count, int& out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(pos + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool literal(const QString& text, qsizetype& pos, char c)
{
    if (pos >= text.size() || text.at(pos) != QLatin1Char(c))
        return false;
    ++pos;
    return true;
}

// The fraction of a second after ".", cut to milliseconds; `millis` stays 0
// when there is none.
bool fraction(const QString& text, qsizetype& pos, int& millis)
{
    if (!literal(text, pos, '.'))
        return true;
    const qsizetype start = pos;
    int scale = 100;
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
        millis += (text.at(pos).unicode() - '0') * scale;
        scale /= 10;
        ++pos;
    }
    return pos > start;
}

// "Z", "+hhmm" or "-hhmm" (also "+hh:mm"; only that when `colon` is set), as
// seconds east of UTC.
bool zone(const QString& text, qsizetype& pos, int& offsetSeconds, bool colon)
{
    if (literal(text, pos, 'Z')) {
        offsetSeconds = 0;
        return true;
    }
    int sign = 0;
    if (literal(text, pos, '+'))
        sign = 1;
    else if (literal(text, pos, '-'))
        sign = -1;
    else
        return false;
    int hours = 0;
    int minutes = 0;
    if (!digits(text, pos, 2, hours))
        return false;
    if (!literal(text, pos, ':') && colon)
        return false;
    if (!digits(text, pos, 2, minutes) || hours > 23 || minutes > 59)
        return false;
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

constexpr qint64 msPerDay = 86400000;

struct Civil {
    qint64 year;
    qint64 month;
    qint64 day;
};

// The Gregorian date of a day counted from 1970-01-01 (the civil-from-days
// rule of H. Hinnant's date algorithms).
Civil civilFromDays(qint64 days)
{
    const qint64 z = days + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    const qint64 month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, dayOfYear - (153 * shifted + 2) / 5 + 1};
}

std::optional<QDateTime> decode(const QString& text, bool zoneColon)
{
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0, offset = 0;
    const bool read = digits(text, pos, 4, year) && literal(text, pos, '-') && digits(text, pos, 2, month)
        && literal(text, pos, '-') && digits(text, pos, 2, day) && literal(text, pos, 'T')
        && digits(text, pos, 2, hour) && literal(text, pos, ':') && digits(text, pos, 2, minute)
        && literal(text, pos, ':') && digits(text, pos, 2, second) && fraction(text, pos, millis)
        && zone(text, pos, offset, zoneColon) && pos == text.size();
    if (!read || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // The text gives the wall time at `offset`; UTC is that minus the offset.
    return QDateTime(date, QTime(hour, minute, second, millis), Qt::UTC).addSecs(-offset);
}

}  // namespace zazor_client_dates

std::optional<QDateTime> ZazorClient::decodeDate(const QString& text)
{
    return zazor_client_dates::decode(text, false);
}

std::optional<QDateTime> ZazorClient::decodeInternetDate(const QString& text)
{
    return zazor_client_dates::decode(text, true);
}

QString ZazorClient::encodeDate(const QDateTime& date)
{
    using namespace zazor_client_dates;
    const qint64 ms = date.toMSecsSinceEpoch();
    const qint64 days = ms / msPerDay - (ms % msPerDay < 0 ? 1 : 0);
    const Civil day = civilFromDays(days);
    if (!date.isValid() || day.year < 1 || day.year > 9999)
        return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char('Z');
    // Written digit by digit: a pattern is read anew at every call, and the
    // calendar writes a date into the key of each of its rows.
    const qint64 inDay = ms - days * msPerDay;
    char16_t text[24];
    qsizetype at = 0;
    const auto put = [&](qint64 value, int width, char16_t after) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
        at += width;
        text[at++] = after;
    };
    put(day.year, 4, u'-');
    put(day.month, 2, u'-');
    put(day.day, 2, u'T');
    put(inDay / 3600000, 2, u':');
    put(inDay / 60000 % 60, 2, u':');
    put(inDay / 1000 % 60, 2, u'.');
    put(inDay % 1000, 3, u'Z');
    return QString(reinterpret_cast<const QChar*>(text), at);
}
