/*
 * Makes arguments through two factories that leave the other payload empty or 0, so equal values
 * compare equal member by member.
 */
#include "l10n/engine/Argument.h"

#include <utility>

namespace L10n {

Argument::Argument(Kind kind, QString text, qint64 number)
    : m_kind(kind), m_text(std::move(text)), m_number(number)
{
}

Argument Argument::text(QString value)
{
    return Argument(Kind::Text, std::move(value), 0);
}

Argument Argument::number(qint64 value)
{
    return Argument(Kind::Number, QString(), value);
}

} // namespace L10n
