/*
 * Keeps a UTF-8 copy for what(), made from m_description, which must be declared first.
 */
#include "l10n/engine/MessageFormatSyntaxError.h"

#include <utility>

namespace MessageFormat {

SyntaxError::SyntaxError(QString description)
    : m_description(std::move(description)), m_utf8(m_description.toUtf8())
{
}

} // namespace MessageFormat
