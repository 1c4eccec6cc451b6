/*
 * Writes parsed nodes as text by walking them in order. For a plural node render picks a branch by
 * the count and calls itself on it with that count as hash, so "#" shows the count of the nearest
 * enclosing choice. pluralCategory supplies the selector when no exact one matches.
 */
#include "l10n/engine/LanguageSubtag.h"
#include "l10n/engine/MessageFormat.h"

namespace MessageFormat {
namespace message_format_renderer {

using namespace Qt::StringLiterals;

QString placeholder(const QString& name)
{
    return u'{' + name + u'}';
}

// Tries the exact selector, then the category, then "other": in Russian a count of 1 looks for
// "=1", "one" and "other" in turn. The result points into `branches` and must not outlive them; it
// is null only when "other" is absent too.
const QList<Node>* chooseBranch(const Node::Branches& branches, const QString& language, qint64 count)
{
    auto found = branches.constFind(u'=' + QString::number(count));
    if (found == branches.constEnd())
        found = branches.constFind(pluralCategory(language, count));
    if (found == branches.constEnd())
        found = branches.constFind(u"other"_s);
    return found == branches.constEnd() ? nullptr : &found.value();
}

} // namespace message_format_renderer

QString render(const QList<Node>& nodes, const QString& language, const L10n::Arguments& arguments,
               std::optional<qint64> hash)
{
    using namespace message_format_renderer;
    QString out;
    for (const Node& node : nodes) {
        switch (node.kind()) {
        case Node::Kind::Text:
            out += node.text();
            break;
        case Node::Kind::Argument: {
            const auto found = arguments.constFind(node.name());
            if (found == arguments.constEnd())
                out += placeholder(node.name());
            else if (found->kind() == L10n::Argument::Kind::Number)
                out += QString::number(found->numberValue());
            else
                out += found->textValue();
            break;
        }
        case Node::Kind::Plural: {
            const auto found = arguments.constFind(node.name());
            if (found == arguments.constEnd() || found->kind() != L10n::Argument::Kind::Number) {
                out += placeholder(node.name());
                break;
            }
            const qint64 count = found->numberValue();
            if (const QList<Node>* branch = chooseBranch(node.branches(), language, count))
                out += render(*branch, language, arguments, count);
            break;
        }
        case Node::Kind::Hash:
            // With no enclosing choice there is no count, so the sign is written back.
            out += hash ? QString::number(*hash) : u"#"_s;
            break;
        }
    }
    return out;
}

QString pluralCategory(const QString& language, qint64 count)
{
    using namespace Qt::StringLiterals;
    const QString primary = primaryLanguageSubtag(language);
    // The magnitude as an unsigned number, so that the most negative count
    // has one too (it ends in 8: "many" in Russian).
    const quint64 magnitude = count < 0 ? 0 - static_cast<quint64>(count) : static_cast<quint64>(count);
    if (primary == u"ru" || primary == u"be" || primary == u"uk") {
        // The last two digits override the last one for 11 to 14: 21 gives "one" but 11 "many", 22
        // gives "few" but 12 "many".
        const quint64 lastDigit = magnitude % 10;
        const quint64 lastTwo = magnitude % 100;
        if (lastDigit == 1 && lastTwo != 11)
            return u"one"_s;
        if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
            return u"few"_s;
        return u"many"_s;
    }
    // The sign is already gone, so -1 gives "one" as 1 does.
    return magnitude == 1 ? u"one"_s : u"other"_s;
}

} // namespace MessageFormat
