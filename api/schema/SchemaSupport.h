#pragma once

// Helpers of the generated schema sources (and their tests): the words of
// string enumerations, lists and maps of such words, and the comparison and
// hashing of schema records. Not meant for the records' users, and kept out
// of the generated headers so that including a record stays cheap.
//
// Equality of records, member by member, stops at the first difference:
// - texts are equal when canonically equivalent (a precomposed letter equals
//   its decomposition; letter case and spaces count);
// - doubles by IEEE equality (NaN unequal to itself, +0 equal to -0);
// - an absent optional never equals a present one;
// - lists pairwise in order, a list shared with itself equal at once;
// - maps by their entries, whatever their order.
// Hashes agree with this equality.

#include "api/client/Json.h"
#include "api/schema/SchemaRecord.h"

#include <QtCore/QHashFunctions>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Components::Schemas::Support {

// ---- words of string enumerations -----------------------------------------

// The word at `index` as text.
QString wordText(WordTable table, int index);

// The index of the word of a required or optional field, read by the reader's
// rules; a text outside the table fails with dataCorrupted at the field.
// An optional field that is absent or null gives -1.
int readWord(const JsonReader& reader, const char* key, WordTable table);
int readOptionalWord(const JsonReader& reader, const char* key, WordTable table);

template <class E> E word(const JsonReader& reader, const char* key)
{
    return E(readWord(reader, key, wordsOf(E())));
}

template <class E> std::optional<E> optionalWord(const JsonReader& reader, const char* key)
{
    const int index = readOptionalWord(reader, key, wordsOf(E()));
    return index < 0 ? std::nullopt : std::optional<E>(E(index));
}

// ---- lists of records, choices and words -------------------------------------
// The client's reader grows a list element by element, which costs much code
// for every element type; these lists are sized once and filled in place.

// Calls `decode` for each element of a list field's array; a failure names
// the field's key and the element's index.
void decodeElements(const QJsonArray& array, const char* key, void* elements,
                    void (*decode)(void* elements, qsizetype index, const QJsonValue& value));

// The index of the word `value` holds: null fails with valueNotFound, another
// kind than a string with typeMismatch, a text outside the table with dataCorrupted.
int wordOf(const QJsonValue& value, WordTable table);

template <class T> QList<T> listOf(const QJsonArray& array, const char* key)
{
    QList<T> elements(array.size());
    // Freshly allocated and not shared, so writing in place is safe.
    T* data = const_cast<T*>(elements.constData());
    decodeElements(array, key, data, [](void* elements, qsizetype index, const QJsonValue& value) {
        if constexpr (std::is_enum_v<T>)
            static_cast<T*>(elements)[index] = T(wordOf(value, wordsOf(T())));
        else
            static_cast<T*>(elements)[index] = T::fromJson(value);
    });
    return elements;
}

// A required or optional list field of records, choices or words.
template <class T> QList<T> list(const JsonReader& reader, const char* key)
{
    return listOf<T>(reader.get<QJsonArray>(key), key);
}

template <class T> std::optional<QList<T>> optionalList(const JsonReader& reader, const char* key)
{
    const std::optional<QJsonArray> array = reader.get<std::optional<QJsonArray>>(key);
    if (!array)
        return std::nullopt;
    return listOf<T>(*array, key);
}

// ---- equality -----------------------------------------------------------------

bool textEqual(const QString& a, const QString& b);

inline bool equal(const QString& a, const QString& b) { return textEqual(a, b); }
inline bool equal(bool a, bool b) { return a == b; }
inline bool equal(qint64 a, qint64 b) { return a == b; }
inline bool equal(double a, double b) { return a == b; }
inline bool equal(const QDateTime& a, const QDateTime& b) { return a == b; }
inline bool equal(const QJsonValue& a, const QJsonValue& b) { return a == b; }
template <class T> bool equal(const std::optional<T>& a, const std::optional<T>& b);
template <class T> bool equal(const QList<T>& a, const QList<T>& b);
template <class T> bool equal(const QMap<QString, T>& a, const QMap<QString, T>& b);
// Enumerations, and records by their own operator==.
template <class T> bool equal(const T& a, const T& b) { return a == b; }

template <class T> bool equal(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || equal(*a, *b);
}

template <class T> bool equal(const QList<T>& a, const QList<T>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.isEmpty() || a.isSharedWith(b))
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!equal(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

// The key of `map` that equals `key` as text, or end.
template <class T> typename QMap<QString, T>::const_iterator findText(const QMap<QString, T>& map, const QString& key)
{
    const auto exact = map.constFind(key);
    if (exact != map.constEnd())
        return exact;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (textEqual(it.key(), key))
            return it;
    }
    return map.constEnd();
}

template <class T> bool equal(const QMap<QString, T>& a, const QMap<QString, T>& b)
{
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        const auto other = findText(b, it.key());
        if (other == b.constEnd() || !equal(it.value(), other.value()))
            return false;
    }
    return true;
}

// ---- hashing --------------------------------------------------------------------

inline size_t combine(size_t seed, size_t hash) { return seed ^ (hash + 0x9e3779b9 + (seed << 6) + (seed >> 2)); }

size_t textHash(const QString& text, size_t seed);

inline size_t hash(const QString& value, size_t seed) { return textHash(value, seed); }
inline size_t hash(bool value, size_t seed) { return combine(seed, value ? 1 : 2); }
inline size_t hash(qint64 value, size_t seed) { return combine(seed, ::qHash(value)); }
// +0 and -0 are equal, so they hash alike.
inline size_t hash(double value, size_t seed) { return combine(seed, ::qHash(value == 0.0 ? 0.0 : value)); }
inline size_t hash(const QDateTime& value, size_t seed) { return combine(seed, ::qHash(value)); }
inline size_t hash(const QJsonValue& value, size_t seed) { return combine(seed, ::qHash(value)); }
template <class T> size_t hash(const std::optional<T>& value, size_t seed);
template <class T> size_t hash(const QList<T>& value, size_t seed);
template <class T> size_t hash(const QMap<QString, T>& value, size_t seed);
template <class T> size_t hash(const T& value, size_t seed)
{
    if constexpr (std::is_enum_v<T>)
        return combine(seed, size_t(value) + 1);
    else
        return qHash(value, seed);
}

template <class T> size_t hash(const std::optional<T>& value, size_t seed)
{
    return value ? hash(*value, combine(seed, 1)) : combine(seed, 0);
}

template <class T> size_t hash(const QList<T>& value, size_t seed)
{
    seed = combine(seed, size_t(value.size()));
    for (const T& element : value)
        seed = hash(element, seed);
    return seed;
}

// Entries hash independently and add up, so their order does not count.
template <class T> size_t hash(const QMap<QString, T>& value, size_t seed)
{
    size_t sum = 0;
    for (auto it = value.constBegin(); it != value.constEnd(); ++it)
        sum += hash(it.value(), textHash(it.key(), 0));
    return combine(combine(seed, size_t(value.size())), sum);
}

}  // namespace Components::Schemas::Support
