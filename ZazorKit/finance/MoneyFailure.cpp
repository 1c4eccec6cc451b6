/*
 * Builds the message on construction, so what() can later hand out a pointer without any work.
 */
#include "ZazorKit/finance/MoneyFailure.h"

namespace Money {

QString toRaw(Failure::Kind kind)
{
    return ::toRaw(kind);
}

Failure::Failure(Kind kind, QString text)
    : m_kind(kind),
      m_text(std::move(text)),
      m_what((toRaw(kind) + (m_text.isEmpty() ? QString() : QStringLiteral(": ") + m_text)).toStdString())
{
}

}  // namespace Money
