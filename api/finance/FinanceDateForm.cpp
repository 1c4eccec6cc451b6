/*
 * Converts points in time between QDateTime and the JSON forms. The two seconds forms share one
 * path and differ only in the epoch that is subtracted on writing and added on reading, while the
 * wire form is handed to the JSON helpers. Both readers by key end in decode, so the value checks
 * are made in one place.
 */
#include "api/finance/FinanceDateForm.h"

#include "api/client/Json.h"

#include <QtCore/QTimeZone>

#include <cmath>

namespace finance_date_form {

// 2001-01-01T00:00:00Z in milliseconds since 1970.
constexpr qint64 referenceEpochMs = 978307200000;

qint64 epochMs(FinanceDateForm form)
{
    return form == FinanceDateForm::unixSeconds ? 0 : referenceEpochMs;
}

// The largest count of seconds either seconds form reads.
constexpr double secondsLimit = 1e11;

QDateTime fromSeconds(double seconds, FinanceDateForm form)
{
    // NaN compares false with the limit and would slip past it, hence the separate finite test.
    // The limit keeps the product below at 1e14 or less, well inside qint64, so llround cannot
    // overflow.
    if (!std::isfinite(seconds) || std::fabs(seconds) > secondsLimit)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("Date seconds out of range: %1").arg(seconds));
    // Rounds to the nearest millisecond: 0.5 in the reference form becomes 978307200500.
    return QDateTime::fromMSecsSinceEpoch(epochMs(form) + std::llround(seconds * 1000.0), Qt::UTC);
}

}  // namespace finance_date_form

QJsonValue FinanceDates::encode(const QDateTime& date, FinanceDateForm form)
{
    if (form == FinanceDateForm::wire)
        return JsonWriter::encode(date);
    // Dividing by 1000.0 keeps the fraction: 1500 ms after the epoch is written as 1.5.
    return double(date.toMSecsSinceEpoch() - finance_date_form::epochMs(form)) / 1000.0;
}

bool FinanceDates::readable(const QDateTime& date)
{
    if (!date.isValid())
        return false;
    // The same date gives counts 978307200 apart in the two forms, so one can be within the limit
    // while the other is beyond it.
    for (const FinanceDateForm form : {FinanceDateForm::unixSeconds, FinanceDateForm::referenceSeconds}) {
        const QJsonValue seconds = encode(date, form);
        if (std::fabs(seconds.toDouble()) > finance_date_form::secondsLimit)
            return false;
    }
    // The wire form writes four-digit years.
    const int year = date.toUTC().date().year();
    return year >= 1 && year <= 9999;
}

QDateTime FinanceDates::decode(const QJsonValue& value, FinanceDateForm form)
{
    if (form == FinanceDateForm::wire)
        return JsonReader::decode<QDateTime>(value);
    if (value.isNull() || value.isUndefined())
        throw JsonDecodingError::valueNotFound(QStringLiteral("Double"));
    if (!value.isDouble())
        throw JsonDecodingError::typeMismatch(QStringLiteral("Double"), value);
    return finance_date_form::fromSeconds(value.toDouble(), form);
}

QDateTime FinanceDates::read(const JsonReader& reader, const char* key, FinanceDateForm form)
{
    const QJsonValue value = reader.json().value(QLatin1String(key));
    if (value.isUndefined())
        throw JsonDecodingError::keyNotFound(QString::fromLatin1(key));
    try {
        return decode(value, form);
    } catch (JsonDecodingError& error) {
        error.prependPath(QString::fromLatin1(key));
        throw;
    }
}

std::optional<QDateTime> FinanceDates::readOptional(const JsonReader& reader, const char* key, FinanceDateForm form)
{
    if (!reader.has(key))
        return std::nullopt;
    return read(reader, key, form);
}
