#pragma once

// What every generated header of namespace Components::Schemas needs: the
// value types its members use and the words of its string enumerations.
// Kept free of the coding machinery, which only the generated sources see.

#include <QtCore/QDateTime>
#include <QtCore/QHashFunctions>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>
#include <type_traits>
#include <variant>

namespace Components::Schemas {

// The words of a string enumeration (or of a record's CodingKeys), in case
// order, as UTF-8. Every enumeration E declares `WordTable wordsOf(E)` and
// `QString toRaw(E)` next to it.
struct WordTable {
    const char* const* words;
    int count;
};

namespace Support {
// The index of the word that equals `raw` as text (canonical equivalence), or -1.
int wordIndex(QStringView raw, WordTable table);
}  // namespace Support

// The case whose word equals `raw` as text, or none.
template <class E> std::optional<E> fromRaw(QStringView raw)
{
    const int index = Support::wordIndex(raw, wordsOf(E()));
    return index < 0 ? std::nullopt : std::optional<E>(E(index));
}

// Every case, in declaration order.
template <class E> QList<E> allCases()
{
    const int count = wordsOf(E()).count;
    QList<E> cases;
    cases.reserve(count);
    for (int i = 0; i < count; ++i)
        cases.append(E(i));
    return cases;
}

// String enumerations and coding keys hash by their case, so that they can
// key a QHash or fill a QSet.
template <class E>
    requires std::is_enum_v<E> && requires(E value) { wordsOf(value); }
size_t qHash(E value, size_t seed = 0) noexcept
{
    return ::qHash(int(value), seed);
}

}  // namespace Components::Schemas
