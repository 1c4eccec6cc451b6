/*
 * Turns a booking page into the values and texts the setup sheet shows, and puts a picked value
 * into the settings to be saved. Nothing is kept between calls, so the result depends on the
 * arguments and the text catalogue alone. An option row goes through Choice: choiceValues takes
 * the page's value from currentValue and builds the row, choiceTitle words each value, and apply
 * writes the picked one into a BookingSettings. In the per-person row 0 means no limit, and these
 * functions must agree on that.
 */
#include "DozudOru/booking/setup/BookingSetupRules.h"

#include "DozudOru/booking/setup/BookingFormat.h"
#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>
#include <limits>

using Components::Schemas::BookingPage;
using Components::Schemas::BookingPreviewMeeting;
using Components::Schemas::BookingSettings;
namespace Sheet = L10n::Booking::Sheet;

BookingSettings BookingSetupRules::baseSettings(const BookingPage& page)
{
    BookingSettings settings;
    settings.capacity = page.capacity;
    // Stays optional on both sides: a page without a length gives settings without one, which
    // stands for the whole slot.
    settings.meetingMinutes = page.meetingMinutes;
    settings.minHoursAhead = page.minHoursAhead;
    settings.maxDaysAhead = page.maxDaysAhead;
    settings.gapMinutes = page.gapMinutes;
    settings.perPersonLimit = page.perPersonLimit.value_or(0);
    settings.meetingMode = page.meetingMode;
    settings.meetingLink = page.meetingLink.value_or(QString());
    return settings;
}

QString BookingSetupRules::saveFailureText(const std::exception_ptr& failure)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found, so the pointer must hold an
        // exception. An APIError with another code leaves its handler without a return and ends at
        // the general text, as any other type does through the catch-all, so no exception from the
        // save gets out of here.
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        if (error.code == QLatin1String("capacity_below_booked"))
            return Sheet::capacityBelow();
        if (error.code == QLatin1String("capacity_over_call"))
            return Sheet::capacityOverCall();
    } catch (...) {
    }
    return L10n::Common::error();
}

QString BookingSetupRules::settingsSummary(const BookingPage& page)
{
    // Tests whether a length is present, not its number; a missing one reads as the whole slot.
    const QString length = page.meetingMinutes ? Sheet::byMinutes(*page.meetingMinutes) : Sheet::byWhole();
    // The mode's text is looked up by a key joined at run time from its raw name, so a new mode
    // needs its own entry under the same prefix.
    return length + QStringLiteral(" · ") + Sheet::people(page.capacity) + QStringLiteral(" · ")
           + L10n::string(QStringLiteral("booking.page.mode.") + toRaw(page.meetingMode));
}

BookingSetupRules::CellLook BookingSetupRules::cellLook(BookingPreviewMeeting::StatePayload state, bool selected)
{
    using State = BookingPreviewMeeting::StatePayload;
    // The values fill CellLook by position: tinted, struckTime, dashed, faded, outlined. A
    // skipped, unselected time gives false, true, true, false, false. Reordering the fields of the
    // struct changes the drawing without a compile error.
    return {state == State::booked, state == State::skipped, state == State::skipped, state == State::busy, selected};
}

QString BookingSetupRules::cellSubtitle(const BookingPreviewMeeting& meeting)
{
    using State = BookingPreviewMeeting::StatePayload;
    switch (meeting.state) {
    case State::free:
        return Sheet::free();
    case State::skipped:
        return Sheet::skipped();
    case State::busy:
        return Sheet::busy();
    case State::booked:
        break;
    }
    // Only a booked time gets here. Two bookings, the second without a name, read as the first
    // name, a comma and a dash; an empty list gives an empty text.
    QStringList names;
    for (const auto& booking : meeting.bookings)
        names.append(booking.name.value_or(QStringLiteral("—")));
    return names.join(QStringLiteral(", "));
}

QString BookingSetupRules::choiceLabel(Choice choice)
{
    switch (choice) {
    case Choice::gap:
        return Sheet::gap();
    case Choice::seats:
        return Sheet::seats();
    case Choice::perPerson:
        return Sheet::limit();
    case Choice::ahead:
        return Sheet::ahead();
    case Choice::horizon:
        return Sheet::horizon();
    }
    return {};
}

qint64 BookingSetupRules::currentValue(Choice choice, const BookingPage& page)
{
    switch (choice) {
    case Choice::gap:
        return page.gapMinutes;
    case Choice::seats:
        return page.capacity;
    case Choice::perPerson:
        // A missing limit becomes 0, the value choiceTitle words as unlimited and baseSettings
        // also uses.
        return page.perPersonLimit.value_or(0);
    case Choice::ahead:
        return page.minHoursAhead;
    case Choice::horizon:
        return page.maxDaysAhead;
    }
    return 0;
}

QList<qint64> BookingSetupRules::choiceValues(Choice choice, const BookingPage& page)
{
    // Built once, on the first call. The order written here is the order of the row, so the
    // per-person 0 stands last on purpose.
    static const QHash<Choice, QList<qint64>> fixed{{Choice::gap, {0, 5, 10, 15}},
                                                    {Choice::seats, {1, 2, 4, 8}},
                                                    {Choice::perPerson, {1, 2, 3, 0}},
                                                    {Choice::ahead, {0, 2, 12, 24}},
                                                    {Choice::horizon, {7, 14, 30, 90}}};
    // A value of the page that is not offered joins the row, which is then
    // sorted as a whole.
    QList<qint64> values = BookingFormat::choices(fixed.value(choice), currentValue(choice, page));
    // "No limit" (0) ends the per-person row whatever joined it.
    if (choice == Choice::perPerson)
        std::stable_sort(values.begin(), values.end(),
                         [](qint64 a, qint64 b) { return a != 0 && (b == 0 || a < b); });
    // With a page limit of 5 the per-person row comes back from the first sort as 0, 1, 2, 3, 5
    // and leaves here as 1, 2, 3, 5, 0. The comparison never puts 0 before another value, and two
    // zeros count as equal, which keeps it a valid sort order.
    return values;
}

QString BookingSetupRules::choiceTitle(Choice choice, qint64 value)
{
    switch (choice) {
    case Choice::gap:
        return value == 0 ? Sheet::noGap() : L10n::Booking::Page::minutes(value);
    case Choice::seats:
        return QString::number(value);
    case Choice::perPerson:
        return value == 0 ? Sheet::unlimited() : QString::number(value);
    case Choice::ahead:
        if (value == 0)
            return Sheet::aheadNow();
        // Just 24 has a wording in days; a value that joined from the page, such as 48, is worded
        // in hours.
        return value == 24 ? Sheet::day() : Sheet::hours(value);
    case Choice::horizon:
        switch (value) {
        case 7:
            return Sheet::week();
        case 14:
            return Sheet::weeks2();
        case 30:
            return Sheet::month();
        case 90:
            return Sheet::months3();
        // A horizon that joined from the page has no phrase of its own: 60 shows as the bare
        // number.
        default:
            return QString::number(value);
        }
    }
    return {};
}

void BookingSetupRules::apply(Choice choice, qint64 value, BookingSettings& settings)
{
    // Changes one field and leaves the rest as the caller filled them. It mirrors currentValue, so
    // both switches must tie a choice to the same field, or a row would show one value and save
    // another.
    switch (choice) {
    case Choice::gap:
        settings.gapMinutes = value;
        break;
    case Choice::seats:
        settings.capacity = value;
        break;
    case Choice::perPerson:
        settings.perPersonLimit = value;
        break;
    case Choice::ahead:
        settings.minHoursAhead = value;
        break;
    case Choice::horizon:
        settings.maxDaysAhead = value;
        break;
    }
}

QList<qint64> BookingSetupRules::lengths()
{
    // The chips appear in this order. The closing 0 is a marker for the chip row, which turns it
    // into a missing length before saving.
    return {15, 20, 30, 45, 60, 0};
}

bool BookingSetupRules::scriptLink(const QString& link)
{
    // Leading white space, letter case and spaces before the colon make no difference, so "
    // JavaScript :" matches. The word has to open the link: "data:" further inside an address does
    // not match.
    static const QRegularExpression script(QStringLiteral("^\\s*(javascript|data|vbscript)\\s*:"),
                                           QRegularExpression::CaseInsensitiveOption);
    return script.match(link).hasMatch();
}
