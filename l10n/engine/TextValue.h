#pragma once

#include "l10n/engine/Argument.h"

#include <concepts>
#include <type_traits>

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace L10n {

template <typename T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>
    && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t>
    && !std::same_as<T, char32_t>;

// A value given to a text placeholder of a catalogue accessor: anything that
// describes itself as text. Strings are taken as they are, whole numbers as
// their plain decimal digits (they never choose plural forms). Fractions are
// left out on purpose: they need the formatting locale, so callers format
// them first.
class TextValue
{
public:
    TextValue(const QString& text) : m_text(text) {}
    TextValue(QString&& text) : m_text(std::move(text)) {}
    TextValue(QStringView text) : m_text(text.toString()) {}
    TextValue(QLatin1StringView text) : m_text(text) {}
    TextValue(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}
    TextValue(const char16_t* utf16) : m_text(QString::fromUtf16(utf16)) {}
    TextValue(QChar character) : m_text(character) {}
    template <PlainInteger T>
    TextValue(T number) : m_text(QString::number(number))
    {
    }

    const QString& text() const { return m_text; }
    Argument argument() const { return Argument::text(m_text); }

private:
    QString m_text;
};

} // namespace L10n
