#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <optional>
#include <type_traits>
#include <utility>

// Enumerations that travel as bare JSON strings keep one table of their wire
// words next to their declaration:
//
//     enum class Decay { none, dust };
//     constexpr std::array<std::pair<Decay, const char*>, 2> wireWords(Decay)
//     {
//         return {{{Decay::none, "none"}, {Decay::dust, "dust"}}};
//     }
//
// The table's order is the enumeration's list of all cases. The functions
// below are found through that table for every such enumeration; JsonWriter
// writes one through `toRaw`, and JsonReader reads one with
// `r.word("decay", fromRaw<Decay>)`.
template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e) { wireWords(e); };

// The wire word of a case.
template <WireEnum E> QString toRaw(E value)
{
    for (const auto& [entry, word] : wireWords(E{})) {
        if (entry == value)
            return QString::fromLatin1(word);
    }
    return {};
}

// The case whose wire word is exactly `text` (case-sensitive), else none.
template <WireEnum E> std::optional<E> fromRaw(const QString& text)
{
    for (const auto& [entry, word] : wireWords(E{})) {
        if (text == QLatin1String(word))
            return entry;
    }
    return std::nullopt;
}

// Every case, in the table's order.
template <WireEnum E> QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : wireWords(E{}))
        cases.append(entry.first);
    return cases;
}
