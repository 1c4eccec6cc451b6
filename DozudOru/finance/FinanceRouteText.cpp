/*
 * Turns a route record into the texts of its card: a total, a line and details for each leg, and a
 * footer. The totals arrive as text in minor units and are parsed here, while the amounts of the
 * legs go to the formatter as they came. Optional figures are left out when absent, and the pieces
 * that remain are joined with a dot.
 */
#include "DozudOru/finance/FinanceRouteText.h"

#include "DozudOru/finance/FinanceText.h"
#include "l10n/generated/Finance.h"

// Named apart from the finance screen's route installer (FinanceRoute).
using RouteRecord = Components::Schemas::FinanceRoute;

namespace finance_route_text {

const QString dot = QStringLiteral(" · ");

Money::Amount orZero(const QString& text)
{
    return Money::minor(text).value_or(0);
}

QString labelled(const QString& label, const QString& amount)
{
    return label + QStringLiteral(": ") + amount;
}

}  // namespace finance_route_text

Money::Amount FinanceRouteText::total(const RouteRecord& route)
{
    const Money::Amount fees = finance_route_text::orZero(route.totalFeesInBase);
    const Money::Amount loss = finance_route_text::orZero(route.totalRateLossInBase);
    try {
        return Money::add(fees, loss);
    } catch (...) {
        // Two amounts leave the range only when both have the same sign, so the sign of the loss
        // alone tells which end was passed: a loss of 1 on top of fees at the maximum gives the
        // maximum.
        return loss > 0 ? Money::maxAmount : Money::minAmount;
    }
}

QString FinanceRouteText::totalText(const RouteRecord& route)
{
    return finance_route_text::labelled(L10n::Finance::Routes::total(),
                                        FinanceText::formatFinanceMinor(total(route), route.base));
}

QString FinanceRouteText::legLine(const RouteRecord::LegsPayloadPayload& leg)
{
    return FinanceText::formatFinanceAmount(leg.sent.amount, leg.sent.asset) + QStringLiteral(" → ") +
           FinanceText::formatFinanceAmount(leg.received.amount, leg.received.asset);
}

QString FinanceRouteText::legDetails(const RouteRecord::LegsPayloadPayload& leg, const QString& base)
{
    using finance_route_text::labelled;
    QStringList pieces{FinanceText::formatFinanceDay(leg.at)};
    if (leg.rate)
        pieces.append(L10n::Finance::Routes::dealRate(*leg.rate));
    // A reference rate of 1 says nothing and is dropped. The test is on the text, so only exactly
    // "1" counts.
    if (leg.referenceRate && *leg.referenceRate != u"1")
        pieces.append(L10n::Finance::Routes::refRate(*leg.referenceRate));
    if (leg.rateLossInBase)
        pieces.append(labelled(L10n::Finance::Routes::rateLoss(), FinanceText::formatFinanceAmount(*leg.rateLossInBase, base)));
    if (leg.feeInBase)
        pieces.append(labelled(L10n::Finance::Routes::fees(), FinanceText::formatFinanceAmount(*leg.feeInBase, base)));
    return pieces.join(finance_route_text::dot);
}

QString FinanceRouteText::footer(const RouteRecord& route)
{
    using finance_route_text::labelled;
    const Money::Amount loss = finance_route_text::orZero(route.totalRateLossInBase);
    QString rateLine = labelled(L10n::Finance::Routes::rateLoss(), FinanceText::formatFinanceMinor(loss, route.base));
    // A negative loss means the rate worked in the user's favour: a loss of -250 keeps its sign
    // and gets the word for a gain in brackets.
    if (loss < 0)
        rateLine += QStringLiteral(" (") + L10n::Finance::Routes::gain() + QStringLiteral(")");
    QStringList pieces{labelled(L10n::Finance::Routes::fees(),
                                FinanceText::formatFinanceMinor(finance_route_text::orZero(route.totalFeesInBase), route.base)),
                       rateLine};
    for (const auto& leg : route.legs) {
        // One approximate leg is enough for the mark, which appears once however many there are.
        if (leg.approximate) {
            pieces.append(L10n::Finance::Routes::approximate());
            break;
        }
    }
    if (route.unknownLegs > 0)
        pieces.append(L10n::Finance::Routes::unknown(QString::number(route.unknownLegs)));
    return pieces.join(finance_route_text::dot);
}
