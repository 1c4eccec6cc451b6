#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

// A text as the finance readers see it: a sequence of user-perceived
// characters (extended grapheme clusters, in NFC so that canonically
// equivalent characters compare equal), each with its lower-case form (the
// first character of the full lower-case mapping, "ё" read as "е"). The
// Unicode rules come from ICU.
class GraphemeText {
public:
    // A table word: its NFC text and its length in characters.
    struct Word {
        QString text;
        qsizetype length = 0;
    };

    // The text as it is (white space kept), only split into characters.
    static GraphemeText plain(const QString& text);
    // The notification form: no-break, thin and figure spaces read as spaces,
    // the minus sign and the en dash as "-", carriage returns as line feeds;
    // white space inside a line is one space, blank lines dropped.
    static GraphemeText normalized(const QString& text);
    static Word word(const QString& text);
    // The text without space separators (Zs) and tabs at its ends; line
    // breaks stay.
    static QString spacesTrimmed(QStringView text);
    // The full Unicode lower-case mapping of the whole text.
    static QString lowerCase(const QString& text);
    // The first `count` user-perceived characters.
    static QString firstCharacters(const QString& text, qsizetype count);
    // The longest run of whole characters from the start within `units`
    // UTF-16 code units; no character is split.
    static QString clipped(const QString& text, qsizetype units);

    qsizetype size() const { return m_bounds.size() - 1; }
    bool isEmpty() const { return size() == 0; }
    bool contains(qsizetype i) const { return i >= 0 && i < size(); }

    // Character i (of the text, not lowered).
    QStringView at(qsizetype i) const;
    // Character i when it is one UTF-16 unit, else a character no table holds.
    QChar unit(qsizetype i) const { return m_units[i]; }
    bool isLetter(qsizetype i) const { return m_letters[i]; }
    bool isDigit(qsizetype i) const { return m_units[i] >= u'0' && m_units[i] <= u'9'; }
    // Characters [from, to) of the text.
    QString slice(qsizetype from, qsizetype to) const;
    // The UTF-16 length of characters [0, count).
    qsizetype unitsBefore(qsizetype count) const { return m_bounds[count]; }
    const QString& text() const { return m_chars; }

    // Whether the word's characters equal the lowered characters at `at`.
    bool lowerMatches(qsizetype at, const Word& word) const;
    // Whether the lowered characters ending at `last` (inclusive) are the word's.
    bool lowerMatchesEndingAt(qsizetype last, const Word& word) const;
    // The first position at or after `from` where the word matches, or -1.
    qsizetype lowerFind(const Word& word, qsizetype from = 0) const;

private:
    void append(QStringView cluster);

    QString m_chars;
    QList<qsizetype> m_bounds{0};
    QString m_lowered;
    QList<qsizetype> m_lowBounds{0};
    QList<QChar> m_units;
    QList<bool> m_letters;
};
