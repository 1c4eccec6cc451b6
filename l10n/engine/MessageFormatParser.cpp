/*
 * Turns a message into nodes by recursive descent over its code points. parseRun gathers literal
 * text and hands each opening brace to parseArgument; for a plural that calls parsePluralBranches,
 * which calls parseRun again for each branch body. They share one position, so each must leave it
 * where its caller expects it. A violation leaves as a SyntaxError, so a caller never gets a
 * partial list.
 */
#include "l10n/engine/MessageFormat.h"

#include <string>

#include <QtCore/QChar>

namespace MessageFormat {
namespace message_format_parser {

using namespace Qt::StringLiterals;

// Spaces and tabs are trimmed around names, types and selectors; line breaks
// are not.
bool isSpaceOrTab(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

std::u32string trimmed(const std::u32string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

QString toQString(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

bool isAsciiLetterOrUnderscore(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
}

bool isValidName(const std::u32string& name)
{
    if (name.empty() || !isAsciiLetterOrUnderscore(name.front()))
        return false;
    for (char32_t c : name) {
        if (!isAsciiLetterOrUnderscore(c) && !(c >= U'0' && c <= U'9'))
            return false;
    }
    return true;
}

// An exact selector is "=" with at least one decimal digit, so "=0" and "=12" pass and a bare "="
// does not. Otherwise only the six plural keywords are accepted.
bool isValidSelector(const std::u32string& selector)
{
    if (selector.size() >= 2 && selector.front() == U'=') {
        for (std::size_t i = 1; i < selector.size(); ++i) {
            if (QChar::category(selector[i]) != QChar::Number_DecimalDigit)
                return false;
        }
        return true;
    }
    return selector == U"zero" || selector == U"one" || selector == U"two" || selector == U"few"
        || selector == U"many" || selector == U"other";
}

QString quoted(const std::u32string& text)
{
    return u"«"_s + toQString(text) + u"»"_s;
}

// A single forward pass over the Unicode scalar values of a message; the
// only look-ahead is the character after an apostrophe.
class Parser
{
public:
    // Positions count code points from here on, while maxLength counts UTF-16 units: an emoji
    // outside the basic plane is one step of m_pos but two units of length.
    explicit Parser(const QString& message) : m_text(message.toStdU32String()) {}

    QList<Node> parseMessage() { return parseRun(false); }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    char32_t current() const { return m_text[m_pos]; }

    // Literal text with placeholders, plural choices and, inside a branch,
    // "#". A branch body ends at its closing brace, which it leaves in
    // place; the top level ends only at the end of the message.
    QList<Node> parseRun(bool inBranch)
    {
        QList<Node> nodes;
        std::u32string buffer;
        // Literal characters gather in one buffer and become a single text node when another node
        // or the end of the run comes; an empty buffer adds nothing.
        const auto flush = [&] {
            if (!buffer.empty()) {
                nodes.append(Node::text(toQString(buffer)));
                buffer.clear();
            }
        };
        while (!atEnd()) {
            const char32_t c = current();
            if (c == U'{') {
                flush();
                ++m_pos;
                nodes.append(parseArgument());
            } else if (c == U'}') {
                // The brace stays unread so that parsePluralBranches can tell a closed branch from
                // a message that ended inside one.
                if (inBranch)
                    break;
                throw SyntaxError(u"лишняя «}» в позиции "_s + QString::number(m_pos));
            } else if (c == U'#' && inBranch) {
                // Only a branch has a count to show; at the top level "#" falls through to the
                // literal case.
                flush();
                nodes.append(Node::hash());
                ++m_pos;
            } else if (c == U'\'' && m_pos + 1 < m_text.size()) {
                readApostrophe(buffer, inBranch);
            } else {
                buffer.push_back(c);
                ++m_pos;
            }
        }
        flush();
        return nodes;
    }

    // The character after the apostrophe decides: "''" gives one apostrophe, "'{" opens a quoted
    // section, and the mark in "don't" is plain text. "'#" quotes only inside a branch, since
    // elsewhere "#" has no special meaning. The caller must make sure that a next character
    // exists.
    void readApostrophe(std::u32string& buffer, bool inBranch)
    {
        const char32_t next = m_text[m_pos + 1];
        if (next == U'\'') {
            buffer.push_back(U'\'');
            m_pos += 2;
        } else if (next == U'{' || next == U'}' || (next == U'#' && inBranch)) {
            // Only the apostrophe is skipped, so the brace or "#" after it becomes the first
            // literal of the section.
            ++m_pos;
            readQuotedSection(buffer);
        } else {
            buffer.push_back(U'\'');
            ++m_pos;
        }
    }

    // Everything up to the next single apostrophe is literal; a message that
    // ends inside the section simply ends it.
    void readQuotedSection(std::u32string& buffer)
    {
        while (!atEnd()) {
            const char32_t c = current();
            if (c == U'\'') {
                // A doubled apostrophe gives one and keeps the section open: "'{a''b}'" reads as
                // "{a'b}".
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == U'\'') {
                    buffer.push_back(U'\'');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            buffer.push_back(c);
            ++m_pos;
        }
    }

    // Stops on the delimiter without consuming it, or at the end of the message, so the caller has
    // to check which of the two happened.
    std::u32string readUntil(char32_t first, char32_t second)
    {
        std::u32string piece;
        while (!atEnd() && current() != first && current() != second) {
            piece.push_back(current());
            ++m_pos;
        }
        return trimmed(piece);
    }

    // After an opening brace: "{name}" or "{name, plural, ...}".
    Node parseArgument()
    {
        const std::u32string name = readUntil(U',', U'}');
        if (!isValidName(name))
            throw SyntaxError(u"плохое имя аргумента "_s + quoted(name));
        // The name is checked before the end, so a lone "{" reports a bad name and "{count" an
        // unclosed argument.
        if (atEnd())
            throw SyntaxError(u"аргумент "_s + quoted(name) + u" не закрыт"_s);
        const char32_t delimiter = current();
        ++m_pos;
        if (delimiter == U'}')
            return Node::argument(toQString(name));

        const std::u32string type = readUntil(U',', U'}');
        if (type != U"plural") {
            throw SyntaxError(u"неизвестный тип "_s + quoted(type) + u" у "_s + quoted(name)
                              + u": поддержан только plural"_s);
        }
        // Both "{n, plural}" and a message that ends right after "plural" stop here.
        if (atEnd() || current() != U',')
            throw SyntaxError(u"у plural "_s + quoted(name) + u" нет вариантов"_s);
        ++m_pos;
        // m_depth counts the choices already open, so the check must come before the descent: with
        // a limit of 8, the eighth choice is read and the ninth throws.
        if (m_depth == maxNesting) {
            throw SyntaxError(u"plural "_s + quoted(name) + u" вложен глубже "_s + QString::number(maxNesting)
                              + u" уровней"_s);
        }
        ++m_depth;
        Node choice = parsePluralBranches(name);
        // A throw skips this step, which leaves nothing to restore: parse makes a new Parser for
        // each message.
        --m_depth;
        return choice;
    }

    Node parsePluralBranches(const std::u32string& name)
    {
        const auto notClosed = [&] { return SyntaxError(u"plural "_s + quoted(name) + u" не закрыт"_s); };
        Node::Branches branches;
        if (atEnd())
            throw notClosed();
        for (;;) {
            // Line breaks are skipped here too; trimmed would leave them on the selector, which
            // would then be refused.
            while (!atEnd() && QChar::isSpace(current()))
                ++m_pos;
            if (!atEnd() && current() == U'}') {
                ++m_pos;
                if (!branches.contains(u"other"_s)) {
                    throw SyntaxError(u"у plural "_s + quoted(name)
                                      + u" нет обязательного варианта other"_s);
                }
                return Node::plural(toQString(name), branches);
            }
            // Only an opening brace ends a selector, hence the same delimiter twice.
            const std::u32string selector = readUntil(U'{', U'{');
            if (!isValidSelector(selector))
                throw SyntaxError(u"плохой вариант "_s + quoted(selector) + u" у "_s + quoted(name));
            if (atEnd())
                throw SyntaxError(u"у варианта "_s + quoted(selector) + u" нет текста"_s);
            ++m_pos;
            QList<Node> body = parseRun(true);
            // A repeated selector replaces the earlier branch, as the map holds one body per key.
            branches.insert(toQString(selector), body);
            if (atEnd())
                throw SyntaxError(u"вариант "_s + quoted(selector) + u" не закрыт"_s);
            ++m_pos;
            // The brace just passed closed the branch only; the choice still needs its own.
            if (atEnd())
                throw notClosed();
        }
    }

    std::u32string m_text;
    std::size_t m_pos = 0;
    // Plural choices open around the current position.
    int m_depth = 0;
};

} // namespace message_format_parser

QList<Node> parse(const QString& message)
{
    using namespace Qt::StringLiterals;
    // Checked before the parser makes its UTF-32 copy, so an overlong message costs no conversion.
    if (message.size() > maxLength)
        throw SyntaxError(u"сообщение длиннее "_s + QString::number(maxLength) + u" знаков"_s);
    return message_format_parser::Parser(message).parseMessage();
}

} // namespace MessageFormat
