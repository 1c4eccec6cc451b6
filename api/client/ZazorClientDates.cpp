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

// "Z", "+hhmm" or "-hhmm" (also "+hh:mm"), as seconds east of UTC.
bool zone(const QString& text, qsizetype& pos, int& offsetSeconds)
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
    literal(text, pos, ':');
    if (!digits(text, pos, 2, minutes) || hours > 23 || minutes > 59)
        return false;
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace zazor_client_dates

std::optional<QDateTime> ZazorClient::decodeDate(const QString& text)
{
    using namespace zazor_client_dates;
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0, offset = 0;
    const bool read = digits(text, pos, 4, year) && literal(text, pos, '-') && digits(text, pos, 2, month)
        && literal(text, pos, '-') && digits(text, pos, 2, day) && literal(text, pos, 'T')
        && digits(text, pos, 2, hour) && literal(text, pos, ':') && digits(text, pos, 2, minute)
        && literal(text, pos, ':') && digits(text, pos, 2, second) && fraction(text, pos, millis)
        && zone(text, pos, offset) && pos == text.size();
    if (!read || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // The text gives the wall time at `offset`; UTC is that minus the offset.
    return QDateTime(date, QTime(hour, minute, second, millis), Qt::UTC).addSecs(-offset);
}

QString ZazorClient::encodeDate(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char('Z');
}
