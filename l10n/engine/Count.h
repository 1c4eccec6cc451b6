#pragma once

#include "l10n/engine/Argument.h"
#include "l10n/engine/TextValue.h"

namespace L10n {

// A number field of a catalogue accessor's argument record: a signed 64-bit
// count that chooses plural forms. It has no default so that a record field
// left out of a designated initialiser does not compile.
class Count
{
public:
    template <PlainInteger T>
    Count(T number) : m_value(static_cast<qint64>(number))
    {
    }

    qint64 value() const { return m_value; }
    Argument argument() const { return Argument::number(m_value); }

private:
    qint64 m_value;
};

} // namespace L10n
