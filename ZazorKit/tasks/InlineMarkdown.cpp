/*
 * Turns inline Markdown into styled text with the delimiter method known from CommonMark. Reader
 * walks the source once and appends nodes: plain text, code, autolinks, and delimiter runs and
 * brackets that may gain a meaning later. A closing bracket with a destination settles the
 * emphasis inside it and links its nodes; the emphasis left over is settled after the last
 * character. Only then are the nodes joined in order, so whatever found no partner comes out as
 * the text it was. Reach answers the look-ahead for link destinations from tables built on demand.
 */
#include "ZazorKit/tasks/InlineMarkdown.h"

#include <QtCore/QRegularExpression>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace inline_markdown {

// New characters are merged only into Text nodes; the other kinds keep their own node because
// later steps change or style it separately.
enum class Kind { Text, Code, Delimiter, Bracket, Autolink };

struct Node {
    Kind kind = Kind::Text;
    QString text;
    quint8 styles = StyledText::Plain;
    std::optional<QUrl> link;
    // Delimiter runs (*, _ or ~) and brackets ("[" or "![").
    QChar delimiter;
    // What is left of the run after pairing, while originalCount keeps the first length for the
    // multiple-of-three rule.
    int count = 0;
    int originalCount = 0;
    bool canOpen = false;
    bool canClose = false;
    bool image = false;
    // Whether a delimiter run or bracket may still find a partner. Clearing it leaves the node's
    // text in the output.
    bool active = false;
};

bool isAsciiPunctuation(QChar c)
{
    return c.unicode() < 128 && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace();
}

// The control characters (category Cc), without a look-up in Unicode's
// tables: their set is fixed.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
}

// Symbols such as "+" or "€" count too, as they decide on which side of a run a word begins.
bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol() || isAsciiPunctuation(c);
}

// How far each step of reading a link destination reaches from each
// position of a text: the text's length where it reaches the end. Each
// table is built in one backward pass when it is first needed; a table has
// a place one past the text's length, so that a step of two from its last
// character stays inside.
class Reach
{
public:
    // Only a reference is kept, so the text must outlive this object and must not change once a
    // table is built.
    explicit Reach(const QString& text) : s(text) {}

    // The end of a bare destination: the first space or control character,
    // or the first ")" that closes no "(" of the destination; backslash
    // escapes of punctuation skipped.
    qsizetype targetEnd(qsizetype x)
    {
        // An empty vector means not built yet; a built one has at least two places, even for an
        // empty text.
        if (targetEnds.empty())
            buildTargetEnds();
        return targetEnds[x];
    }

    // The first ">" or line break: the end of a destination in "<...>".
    qsizetype angleEnd(qsizetype x)
    {
        if (angleEnds.empty())
            angleEnds = firstOf([](QChar c) { return c == u'>' || c == u'\n'; });
        return angleEnds[x];
    }

    // The first character that is neither a space nor a tab.
    qsizetype blankEnd(qsizetype x)
    {
        if (blankEnds.empty())
            blankEnds = firstOf([](QChar c) { return c != u' ' && c != u'\t'; });
        return blankEnds[x];
    }

    // The close of a title opened by `open` ('"', "'" or "("), where a
    // backslash escapes any character.
    qsizetype titleEnd(QChar open, qsizetype x)
    {
        const QChar close = open == u'(' ? QChar(u')') : open;
        // One table for each kind of title, as each ends at a different character.
        std::vector<qsizetype>& ends = titleEnds[open == u'"' ? 0 : open == u'\'' ? 1 : 2];
        if (ends.empty()) {
            ends.assign(s.size() + 2, s.size());
            // A backslash takes the answer from two places on: in a\"b" the quote at 2 is passed
            // over and the title ends at 4. From the last character this reads place n + 1, which
            // is why the table has n + 2 places.
            for (qsizetype y = s.size() - 1; y >= 0; --y)
                ends[y] = s[y] == close ? y : ends[s[y] == u'\\' ? y + 2 : y + 1];
        }
        return ends[x];
    }

private:
    const QString& s;
    std::vector<qsizetype> targetEnds;
    std::vector<qsizetype> angleEnds;
    std::vector<qsizetype> blankEnds;
    std::array<std::vector<qsizetype>, 3> titleEnds;

    template <class Predicate>
    std::vector<qsizetype> firstOf(Predicate matches) const
    {
        std::vector<qsizetype> ends(s.size() + 2, s.size());
        // Going backward, a place either matches itself or takes over the answer of its right
        // neighbour, which is already known.
        for (qsizetype x = s.size() - 1; x >= 0; --x)
            ends[x] = matches(s[x]) ? x : ends[x + 1];
        return ends;
    }

    void buildTargetEnds()
    {
        const qsizetype n = s.size();
        targetEnds.assign(n + 2, n);
        for (qsizetype x = n - 1; x >= 0; --x) {
            const QChar c = s[x];
            qsizetype& end = targetEnds[x];
            if (c.isSpace() || isControl(c) || c == u')') {
                end = x;
            } else if (c == u'\\' && x + 1 < n && isAsciiPunctuation(s[x + 1])) {
                end = targetEnds[x + 2];
            } else if (c == u'(') {
                // Past the ")" that closes this "(", if one does.
                const qsizetype inner = targetEnds[x + 1];
                // In a(b)c) the "(" at 1 finds its partner at 3 and takes the answer from 4, so
                // the destination ends at 5. If the inner part stops at a space or the end
                // instead, the whole destination stops there.
                end = inner < n && s[inner] == u')' ? targetEnds[inner + 1] : inner;
            } else {
                end = targetEnds[x + 1];
            }
        }
    }
};

// Holds the position in the source, the nodes made so far and the stack of open brackets. The
// steps share them, so each must move `i` past what it has consumed. An object reads its source
// once.
class Reader
{
public:
    explicit Reader(const QString& source) : s(source) {}

    StyledText read()
    {
        while (i < s.size())
            step();
        // A bottom of -1 stands before the first node, so every run still active takes part.
        processEmphasis(-1);
        StyledText result;
        for (const Node& node : nodes)
            result.append(node.text, node.styles, node.link);
        return result;
    }

private:
    const QString& s;
    qsizetype i = 0;
    std::vector<Node> nodes;
    // Bracket nodes that may still open a link or an image, innermost last.
    std::vector<qsizetype> brackets;
    Reach reach{s};

    void step()
    {
        const QChar c = s[i];
        // Escapes come first, so that an escaped character can never start a construct. A
        // backslash before anything else is ordinary text.
        if (c == u'\\' && i + 1 < s.size() && isAsciiPunctuation(s[i + 1])) {
            literal(QString(s[i + 1]));
            i += 2;
        } else if (c == u'`') {
            codeSpan();
        } else if (c == u'*' || c == u'_' || c == u'~') {
            delimiterRun();
        } else if (c == u'!' && i + 1 < s.size() && s[i + 1] == u'[') {
            bracket(true);
        } else if (c == u'[') {
            bracket(false);
        } else if (c == u']') {
            // Autolinks are tried only at "<"; on success autolink has moved `i` itself, on
            // failure the "<" becomes text.
            closeBracket();
        } else if (c != u'<' || !autolink()) {
            literal(QString(c));
            ++i;
        }
    }

    void literal(const QString& text)
    {
        // A linked node is not extended, or text following a link would become part of it.
        if (!nodes.empty() && nodes.back().kind == Kind::Text && !nodes.back().link) {
            nodes.back().text += text;
            return;
        }
        Node node;
        node.text = text;
        nodes.push_back(node);
    }

    qsizetype runLength(qsizetype from, QChar c) const
    {
        qsizetype end = from;
        while (end < s.size() && s[end] == c)
            ++end;
        return end - from;
    }

    void codeSpan()
    {
        // Only a run of the same length closes the span, so ``a`b`` holds a`b. Other runs are
        // stepped over whole, and nothing inside is read as markup.
        const qsizetype length = runLength(i, u'`');
        for (qsizetype j = i + length; j < s.size();) {
            if (s[j] != u'`') {
                ++j;
                continue;
            }
            const qsizetype closing = runLength(j, u'`');
            if (closing == length) {
                QString content = s.mid(i + length, j - i - length);
                // One space is removed from both ends, which lets code begin or end with a
                // backtick: `` `a` `` gives `a`. Content made of spaces alone is kept.
                if (content.size() >= 2 && content.front() == u' ' && content.back() == u' '
                    && !content.trimmed().isEmpty())
                    content = content.mid(1, content.size() - 2);
                Node node;
                node.kind = Kind::Code;
                node.text = content;
                node.styles = StyledText::Code;
                nodes.push_back(node);
                i = j + closing;
                return;
            }
            j += closing;
        }
        // Without a closing run the whole opening run becomes text at once; a part of it must not
        // be tried as a shorter opener.
        literal(s.mid(i, length));
        i += length;
    }

    void delimiterRun()
    {
        const QChar c = s[i];
        const qsizetype length = runLength(i, c);
        // The ends of the text count as line breaks, and so as space.
        const QChar before = i > 0 ? s[i - 1] : QChar(u'\n');
        const QChar after = i + length < s.size() ? s[i + length] : QChar(u'\n');
        // A run can begin emphasis when it touches what follows: not before a space, and before
        // punctuation only if space or punctuation also precedes it. `right` is the mirror image.
        const bool left = !after.isSpace()
                          && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
        const bool right = !before.isSpace()
                           && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
        Node node;
        node.kind = Kind::Delimiter;
        node.text = s.mid(i, length);
        node.delimiter = c;
        node.count = node.originalCount = int(length);
        if (c == u'_') {
            // Underscores are stricter, so those within words stay text: in snake_case the run
            // touches letters on both sides and can neither open nor close.
            node.canOpen = left && (!right || isPunctuation(before));
            node.canClose = right && (!left || isPunctuation(after));
        } else {
            node.canOpen = left;
            node.canClose = right;
        }
        node.active = true;
        nodes.push_back(node);
        i += length;
    }

    void bracket(bool image)
    {
        Node node;
        node.kind = Kind::Bracket;
        node.text = image ? QStringLiteral("![") : QStringLiteral("[");
        node.image = image;
        node.active = true;
        // Taken before the node is appended, so the size is its index. An index stays valid when
        // the vector grows, which a pointer would not.
        brackets.push_back(qsizetype(nodes.size()));
        nodes.push_back(node);
        i += node.text.size();
    }

    void closeBracket()
    {
        while (!brackets.empty() && !nodes[brackets.back()].active)
            brackets.pop_back();
        const qsizetype opener = brackets.empty() ? -1 : brackets.back();
        qsizetype end = 0;
        // `end` is set only when a destination was read, and is used only then.
        std::optional<QUrl> url = opener >= 0 ? destination(i + 1, end) : std::nullopt;
        if (!url) {
            if (opener >= 0) {
                // A failed closer uses up its opener, so a later "]" cannot pair with it; both
                // brackets remain text.
                nodes[opener].active = false;
                brackets.pop_back();
            }
            literal(QStringLiteral("]"));
            ++i;
            return;
        }
        brackets.pop_back();
        // Runs inside the brackets are settled now and made inactive, so emphasis cannot cross the
        // link's edge: in *[a*](u) both stars stay text.
        processEmphasis(opener);
        Node& open = nodes[opener];
        const bool image = open.image;
        // The opener node stays in place as empty text, because removing it would shift the
        // indexes kept in `brackets`.
        open.kind = Kind::Text;
        open.text.clear();
        open.active = false;
        // An image leaves only its description as text and drops the address; it may also stand
        // inside a link, so outer openers stay usable.
        if (!image) {
            for (qsizetype j = opener + 1; j < qsizetype(nodes.size()); ++j)
                nodes[j].link = url;
            // Links do not nest: earlier openers can no longer make one.
            std::erase_if(brackets, [this](qsizetype j) { return !nodes[j].image; });
        }
        i = end;
    }

    // The "(destination "title")" after a closing bracket at `from`. Where
    // each part ends is read from `reach`, not scanned for: every closing
    // bracket of a text may look ahead to its end.
    std::optional<QUrl> destination(qsizetype from, qsizetype& end)
    {
        // The "(" must follow the bracket directly, so "[a] (b)" is no link.
        if (from >= s.size() || s[from] != u'(')
            return std::nullopt;
        const qsizetype targetStart = skipSpace(from + 1);
        const bool angled = targetStart < s.size() && s[targetStart] == u'<';
        qsizetype j = 0;
        if (angled) {
            j = reach.angleEnd(targetStart + 1);
            if (j >= s.size() || s[j] != u'>')
                return std::nullopt;
            ++j;
        } else {
            j = reach.targetEnd(targetStart);
        }
        const qsizetype afterTarget = j;
        j = skipSpace(j);
        // A title needs blank space between it and the destination.
        if (j < s.size() && j > afterTarget && (s[j] == u'"' || s[j] == u'\'' || s[j] == u'(')) {
            j = reach.titleEnd(s[j], j + 1);
            if (j >= s.size())
                return std::nullopt;
            j = skipSpace(j + 1);
        }
        if (j >= s.size() || s[j] != u')')
            return std::nullopt;
        end = j + 1;
        // `afterTarget` is one past the ">", so 2 is taken off for the two angle brackets: with
        // <u> at 5 it is 8, and one character is read from 6.
        const QString target = angled ? s.mid(targetStart + 1, afterTarget - targetStart - 2)
                                      : unescaped(targetStart, afterTarget);
        return QUrl(target, QUrl::TolerantMode);
    }

    // The characters [from, to) with backslash escapes of punctuation undone.
    QString unescaped(qsizetype from, qsizetype to) const
    {
        QString text;
        for (qsizetype j = from; j < to; ++j) {
            if (s[j] == u'\\' && j + 1 < to && isAsciiPunctuation(s[j + 1]))
                ++j;
            text += s[j];
        }
        return text;
    }

    // Spaces and tabs with at most one line break among them.
    qsizetype skipSpace(qsizetype j)
    {
        j = reach.blankEnd(j);
        // A second line break is not skipped, so the caller finds it where it expects a title or
        // ")" and gives up.
        if (j < s.size() && s[j] == u'\n')
            j = reach.blankEnd(j + 1);
        return j;
    }

    // An autolink "<...>". Its patterns match nothing that holds "<" or ">"
    // inside, so they run only on the text up to the first of these after
    // the "<": each character is matched at most once, however many "<" the
    // text has.
    bool autolink()
    {
        qsizetype close = i + 1;
        while (close < s.size() && s[close] != u'<' && s[close] != u'>')
            ++close;
        if (close >= s.size() || s[close] != u'>')
            return false;
        // The candidate ends at its only ">", so a match anchored at its start covers all of it.
        const QString candidate = s.mid(i, close + 1 - i);
        static const QRegularExpression uri(
            QStringLiteral("<([A-Za-z][A-Za-z0-9+.\\-]{1,31}:[^\\s<>]*)>"));
        static const QRegularExpression email(QStringLiteral(
            "<([A-Za-z0-9.!#$%&'*+/=?^_`{|}~\\-]+@[A-Za-z0-9](?:[A-Za-z0-9\\-]{0,61}[A-Za-z0-9])?"
            "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9\\-]{0,61}[A-Za-z0-9])?)*)>"));
        const auto options = QRegularExpression::AnchorAtOffsetMatchOption;
        QRegularExpressionMatch match = uri.match(candidate, 0, QRegularExpression::NormalMatch, options);
        QString target;
        if (match.hasMatch()) {
            target = match.captured(1);
        } else {
            match = email.match(candidate, 0, QRegularExpression::NormalMatch, options);
            if (!match.hasMatch())
                return false;
            // Only the link gets the scheme; the text shown stays the bare address.
            target = QStringLiteral("mailto:") + match.captured(1);
        }
        Node node;
        node.kind = Kind::Autolink;
        node.text = match.captured(1);
        node.link = QUrl(target, QUrl::TolerantMode);
        nodes.push_back(node);
        i += match.capturedEnd(0);
        return true;
    }

    bool isOpenDelimiter(qsizetype j) const
    {
        return nodes[j].kind == Kind::Delimiter && nodes[j].active;
    }

    // Pairs the delimiter runs after `bottom` into emphasis, strong emphasis
    // and strikethrough, innermost first; unpaired runs stay text.
    void processEmphasis(qsizetype bottom)
    {
        // For each kind of closer, the last node already searched in vain, so that later closers
        // of that kind do not walk the same nodes again.
        std::map<std::tuple<char16_t, bool, int>, qsizetype> openersBottom;
        for (qsizetype c = bottom + 1; c < qsizetype(nodes.size()); ++c) {
            Node& closer = nodes[c];
            // One run may pair more than once: ***a*** pairs two characters as strong emphasis,
            // then the remaining one as emphasis.
            while (isOpenDelimiter(c) && closer.canClose && closer.count > 0) {
                const auto key = std::make_tuple(closer.delimiter.unicode(), closer.canOpen,
                                                 closer.originalCount % 3);
                const auto found = openersBottom.find(key);
                const qsizetype limit =
                    std::max(bottom, found == openersBottom.end() ? bottom : found->second);
                const qsizetype opener = findOpener(c, limit);
                if (opener < 0) {
                    openersBottom[key] = c - 1;
                    // A run that can also open stays active, as a later closer may still pair with
                    // it.
                    if (!closer.canOpen)
                        closer.active = false;
                    break;
                }
                pair(opener, c);
            }
        }
        // What was left unpaired must not be picked up by a later call that starts further out.
        for (qsizetype j = bottom + 1; j < qsizetype(nodes.size()); ++j) {
            if (nodes[j].kind == Kind::Delimiter)
                nodes[j].active = false;
        }
    }

    qsizetype findOpener(qsizetype closerIndex, qsizetype limit) const
    {
        const Node& closer = nodes[closerIndex];
        // The nearest opener wins, which makes the innermost pairs form first; `limit` itself is
        // excluded.
        for (qsizetype j = closerIndex - 1; j > limit; --j) {
            const Node& opener = nodes[j];
            if (!isOpenDelimiter(j) || opener.delimiter != closer.delimiter || !opener.canOpen)
                continue;
            if (closer.delimiter == u'~') {
                // Tildes pair only as whole runs of equal length, one or two; ~~~a~~~ stays text.
                if (opener.count != closer.count || closer.count > 2)
                    continue;
            } else if ((opener.canClose || closer.canOpen)
                       && (opener.originalCount + closer.originalCount) % 3 == 0
                       && !(opener.originalCount % 3 == 0 && closer.originalCount % 3 == 0)) {
                // In *a**b* the middle run could open or close, and 1 + 2 is a multiple of 3, so
                // it pairs with neither star. The outer stars pair and ** stays as text inside.
                continue;
            }
            return j;
        }
        return -1;
    }

    void pair(qsizetype openerIndex, qsizetype closerIndex)
    {
        Node& opener = nodes[openerIndex];
        Node& closer = nodes[closerIndex];
        const bool tilde = closer.delimiter == u'~';
        // Two characters are used whenever both runs have them, so strong emphasis comes before
        // single emphasis.
        const int use = tilde ? closer.count : (opener.count >= 2 && closer.count >= 2 ? 2 : 1);
        const quint8 style = tilde ? StyledText::Strikethrough
                                   : (use == 2 ? StyledText::Strong : StyledText::Emphasis);
        // Styles add up as pairs nest. Runs in between become inactive so that pairs cannot
        // overlap: in **a *b** the single star stays as strong text.
        for (qsizetype j = openerIndex + 1; j < closerIndex; ++j) {
            nodes[j].styles |= style;
            if (nodes[j].kind == Kind::Delimiter)
                nodes[j].active = false;
        }
        opener.count -= use;
        // The characters used are those next to the content, so ***a** leaves one star in front of
        // the strong text.
        opener.text.chop(use);
        closer.count -= use;
        closer.text.remove(0, use);
        if (opener.count == 0)
            opener.active = false;
        if (closer.count == 0)
            closer.active = false;
    }
};

} // namespace inline_markdown

StyledText InlineMarkdown::read(const QString& markdown)
{
    // The reader exists only within this expression, so its references to `markdown` stay valid
    // for as long as it needs them.
    return inline_markdown::Reader(markdown).read();
}
