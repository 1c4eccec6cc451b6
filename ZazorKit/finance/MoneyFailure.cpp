#include "ZazorKit/finance/MoneyFailure.h"

namespace Money {

QString toRaw(Failure::Kind kind)
{
    switch (kind) {
    case Failure::Kind::assetInvalid:
        return QStringLiteral("assetInvalid");
    case Failure::Kind::amountInvalid:
        return QStringLiteral("amountInvalid");
    case Failure::Kind::amountPrecision:
        return QStringLiteral("amountPrecision");
    case Failure::Kind::rateInvalid:
        return QStringLiteral("rateInvalid");
    case Failure::Kind::rateFromZero:
        return QStringLiteral("rateFromZero");
    case Failure::Kind::overflow:
        return QStringLiteral("overflow");
    }
    return {};
}

Failure::Failure(Kind kind, QString text)
    : m_kind(kind),
      m_text(std::move(text)),
      m_what((toRaw(kind) + (m_text.isEmpty() ? QString() : QStringLiteral(": ") + m_text)).toStdString())
{
}

}  // namespace Money
