#include "ZazorKit/tasks/InlineMarkdown.h"

#include <QtCore/QRegularExpression>

#include <map>
#include <tuple>
#include <vector>

namespace inline_markdown {

enum class Kind { Text, Code, Delimiter, Bracket, Autolink };

struct Node {
    Kind kind = Kind::Text;
    QString text;
    quint8 styles = StyledText::Plain;
    std::optional<QUrl> link;
    // Delimiter runs (*, _ or ~) and brackets ("[" or "![").
    QChar delimiter;
    int count = 0;
    int originalCount = 0;
    bool canOpen = false;
    bool canClose = false;
    bool image = false;
    bool active = false;
};

bool isAsciiPunctuation(QChar c)
{
    return c.unicode() < 128 && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace();
}

bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol() || isAsciiPunctuation(c);
}

class Reader
{
public:
    explicit Reader(const QString& source) : s(source) {}

    StyledText read()
    {
        while (i < s.size())
            step();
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

    void step()
    {
        const QChar c = s[i];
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
            closeBracket();
        } else if (c != u'<' || !autolink()) {
            literal(QString(c));
            ++i;
        }
    }

    void literal(const QString& text)
    {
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
        const qsizetype length = runLength(i, u'`');
        for (qsizetype j = i + length; j < s.size();) {
            if (s[j] != u'`') {
                ++j;
                continue;
            }
            const qsizetype closing = runLength(j, u'`');
            if (closing == length) {
                QString content = s.mid(i + length, j - i - length);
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
        literal(s.mid(i, length));
        i += length;
    }

    void delimiterRun()
    {
        const QChar c = s[i];
        const qsizetype length = runLength(i, c);
        const QChar before = i > 0 ? s[i - 1] : QChar(u'\n');
        const QChar after = i + length < s.size() ? s[i + length] : QChar(u'\n');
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
        std::optional<QUrl> url = opener >= 0 ? destination(i + 1, end) : std::nullopt;
        if (!url) {
            if (opener >= 0) {
                nodes[opener].active = false;
                brackets.pop_back();
            }
            literal(QStringLiteral("]"));
            ++i;
            return;
        }
        brackets.pop_back();
        processEmphasis(opener);
        Node& open = nodes[opener];
        const bool image = open.image;
        open.kind = Kind::Text;
        open.text.clear();
        open.active = false;
        if (!image) {
            for (qsizetype j = opener + 1; j < qsizetype(nodes.size()); ++j)
                nodes[j].link = url;
            // Links do not nest: earlier openers can no longer make one.
            std::erase_if(brackets, [this](qsizetype j) { return !nodes[j].image; });
        }
        i = end;
    }

    // The "(destination "title")" after a closing bracket at `from`.
    std::optional<QUrl> destination(qsizetype from, qsizetype& end) const
    {
        if (from >= s.size() || s[from] != u'(')
            return std::nullopt;
        qsizetype j = skipSpace(from + 1);
        QString target;
        if (j < s.size() && s[j] == u'<') {
            const qsizetype close = s.indexOf(u'>', j + 1);
            const qsizetype newline = s.indexOf(u'\n', j + 1);
            if (close < 0 || (newline >= 0 && newline < close))
                return std::nullopt;
            target = s.mid(j + 1, close - j - 1);
            j = close + 1;
        } else {
            int depth = 0;
            for (; j < s.size(); ++j) {
                const QChar c = s[j];
                if (c.isSpace() || c.category() == QChar::Other_Control)
                    break;
                if (c == u'\\' && j + 1 < s.size() && isAsciiPunctuation(s[j + 1])) {
                    target += s[++j];
                    continue;
                }
                if (c == u'(')
                    ++depth;
                if (c == u')' && depth-- == 0)
                    break;
                target += c;
            }
        }
        const qsizetype afterTarget = j;
        j = skipSpace(j);
        if (j < s.size() && j > afterTarget && (s[j] == u'"' || s[j] == u'\'' || s[j] == u'(')) {
            const QChar close = s[j] == u'(' ? QChar(u')') : s[j];
            for (++j; j < s.size() && s[j] != close; ++j) {
                if (s[j] == u'\\')
                    ++j;
            }
            if (j >= s.size())
                return std::nullopt;
            j = skipSpace(j + 1);
        }
        if (j >= s.size() || s[j] != u')')
            return std::nullopt;
        end = j + 1;
        return QUrl(target, QUrl::TolerantMode);
    }

    qsizetype skipSpace(qsizetype j) const
    {
        bool newline = false;
        while (j < s.size() && (s[j] == u' ' || s[j] == u'\t' || (s[j] == u'\n' && !newline))) {
            newline = newline || s[j] == u'\n';
            ++j;
        }
        return j;
    }

    bool autolink()
    {
        static const QRegularExpression uri(
            QStringLiteral("<([A-Za-z][A-Za-z0-9+.\\-]{1,31}:[^\\s<>]*)>"));
        static const QRegularExpression email(QStringLiteral(
            "<([A-Za-z0-9.!#$%&'*+/=?^_`{|}~\\-]+@[A-Za-z0-9](?:[A-Za-z0-9\\-]{0,61}[A-Za-z0-9])?"
            "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9\\-]{0,61}[A-Za-z0-9])?)*)>"));
        const auto options = QRegularExpression::AnchorAtOffsetMatchOption;
        QRegularExpressionMatch match = uri.match(s, i, QRegularExpression::NormalMatch, options);
        QString target;
        if (match.hasMatch()) {
            target = match.captured(1);
        } else {
            match = email.match(s, i, QRegularExpression::NormalMatch, options);
            if (!match.hasMatch())
                return false;
            target = QStringLiteral("mailto:") + match.captured(1);
        }
        Node node;
        node.kind = Kind::Autolink;
        node.text = match.captured(1);
        node.link = QUrl(target, QUrl::TolerantMode);
        nodes.push_back(node);
        i = match.capturedEnd(0);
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
        std::map<std::tuple<char16_t, bool, int>, qsizetype> openersBottom;
        for (qsizetype c = bottom + 1; c < qsizetype(nodes.size()); ++c) {
            Node& closer = nodes[c];
            while (isOpenDelimiter(c) && closer.canClose && closer.count > 0) {
                const auto key = std::make_tuple(closer.delimiter.unicode(), closer.canOpen,
                                                 closer.originalCount % 3);
                const auto found = openersBottom.find(key);
                const qsizetype limit =
                    std::max(bottom, found == openersBottom.end() ? bottom : found->second);
                const qsizetype opener = findOpener(c, limit);
                if (opener < 0) {
                    openersBottom[key] = c - 1;
                    if (!closer.canOpen)
                        closer.active = false;
                    break;
                }
                pair(opener, c);
            }
        }
        for (qsizetype j = bottom + 1; j < qsizetype(nodes.size()); ++j) {
            if (nodes[j].kind == Kind::Delimiter)
                nodes[j].active = false;
        }
    }

    qsizetype findOpener(qsizetype closerIndex, qsizetype limit) const
    {
        const Node& closer = nodes[closerIndex];
        for (qsizetype j = closerIndex - 1; j > limit; --j) {
            const Node& opener = nodes[j];
            if (!isOpenDelimiter(j) || opener.delimiter != closer.delimiter || !opener.canOpen)
                continue;
            if (closer.delimiter == u'~') {
                if (opener.count != closer.count || closer.count > 2)
                    continue;
            } else if ((opener.canClose || closer.canOpen)
                       && (opener.originalCount + closer.originalCount) % 3 == 0
                       && !(opener.originalCount % 3 == 0 && closer.originalCount % 3 == 0)) {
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
        const int use = tilde ? closer.count : (opener.count >= 2 && closer.count >= 2 ? 2 : 1);
        const quint8 style = tilde ? StyledText::Strikethrough
                                   : (use == 2 ? StyledText::Strong : StyledText::Emphasis);
        for (qsizetype j = openerIndex + 1; j < closerIndex; ++j) {
            nodes[j].styles |= style;
            if (nodes[j].kind == Kind::Delimiter)
                nodes[j].active = false;
        }
        opener.count -= use;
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
    return inline_markdown::Reader(markdown).read();
}
