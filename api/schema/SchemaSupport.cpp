/*
 * Turns enumeration words into table indexes and back, and compares and hashes texts by canonical
 * equivalence, trying cheap checks before it normalises. A decoding error gains its position on
 * the way out: the function that knows the key or the index prepends it.
 */
#include "api/schema/SchemaSupport.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QUtf8StringView>

namespace Components::Schemas::Support {

namespace schema_support {

JsonDecodingError wordError(const QString& text)
{
    return JsonDecodingError::unknownWord(text);
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

}  // namespace schema_support

// The index must lie within the table; the -1 of a failed lookup must not be passed on.
QString wordText(WordTable table, int index)
{
    return QString::fromUtf8(table.words[index]);
}

// Callers cast the result to the enumeration, so the table must follow the case order, starting at
// 0.
int wordIndex(QStringView raw, WordTable table)
{
    const char* const* words = table.words;
    const int count = table.count;
    for (int i = 0; i < count; ++i) {
        if (QAnyStringView::equal(raw, QUtf8StringView(words[i])))
            return i;
    }
    // A text that is not byte-for-byte a word may still be one in another
    // normal form; pure ASCII has no other form.
    if (schema_support::isAscii(raw))
        return -1;
    // For example, "e" followed by U+0301 fails the first pass against a word spelled with U+00E9
    // and matches it here.
    const QString text = raw.toString();
    for (int i = 0; i < count; ++i) {
        if (textEqual(text, QString::fromUtf8(words[i])))
            return i;
    }
    return -1;
}

int readWord(const JsonReader& reader, const char* key, WordTable table)
{
    const QString text = reader.string(key);
    const int index = wordIndex(text, table);
    if (index < 0) {
        JsonDecodingError error = schema_support::wordError(text);
        error.prependPath(QString::fromLatin1(key));
        throw error;
    }
    return index;
}

// A present but unknown word still throws, so -1 stands for a field without a value.
int readOptionalWord(const JsonReader& reader, const char* key, WordTable table)
{
    return reader.has(key) ? readWord(reader, key, table) : -1;
}

// The error leaves without a position, since no key is known here; decodeElements adds it for list
// elements.
int wordOf(const QJsonValue& value, WordTable table)
{
    QString text;
    JsonReader::decodePlain(value, text);
    const int index = wordIndex(text, table);
    if (index < 0)
        throw schema_support::wordError(text);
    return index;
}

void decodeElements(const QJsonArray& array, const char* key, void* elements,
                    void (*decode)(void* elements, qsizetype index, const QJsonValue& value))
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            decode(elements, i, array.at(i));
        } catch (JsonDecodingError& error) {
            // Index first, then key, because each call puts its part in front: a failure at "name"
            // in element 2 of "items" becomes items, 2, name.
            error.prependIndex(i);
            error.prependPath(QString::fromLatin1(key));
            throw;
        }
    }
}

bool textEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    // ASCII characters have no decomposition, so two ASCII texts that differ
    // are not equivalent; otherwise their normal forms decide.
    if (schema_support::isAscii(a) && schema_support::isAscii(b))
        return false;
    // Also reached when just one text is ASCII: the Kelvin sign U+212A normalises to the letter K,
    // so the two are equal.
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Composition leaves ASCII unchanged, so skipping it there still gives equivalent texts the same
// hash.
size_t textHash(const QString& text, size_t seed)
{
    if (schema_support::isAscii(text))
        return combine(seed, ::qHash(text));
    return combine(seed, ::qHash(text.normalized(QString::NormalizationForm_C)));
}

}  // namespace Components::Schemas::Support
