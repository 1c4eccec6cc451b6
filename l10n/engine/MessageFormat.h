#pragma once

#include "l10n/engine/Argument.h"
#include "l10n/engine/MessageFormatNode.h"
#include "l10n/engine/MessageFormatSyntaxError.h"

#include <optional>

#include <QtCore/QList>
#include <QtCore/QString>

// The message syntax of the interface texts: literal text, "{name}"
// placeholders and "{name, plural, one {...} other {...}}" choices, with
// apostrophe quoting as in the ICU message format.
namespace MessageFormat {

// The longest message parse() reads, in UTF-16 code units, and the deepest
// nesting of plural choices it accepts. Both bound the work and the stack
// that one text may take: override texts come from the service, and each is
// parsed at every lookup.
inline constexpr qsizetype maxLength = 16384;
inline constexpr int maxNesting = 8;

// Parses a message in one forward pass; throws SyntaxError at the first
// violation, and for a message longer than maxLength or with choices nested
// deeper than maxNesting. The empty message gives no nodes. Rendering
// recurses once per nested choice, so parsed nodes render within that depth.
QList<Node> parse(const QString& message);

// Writes the nodes with the given arguments and the plural rules of the
// language. `hash` is the count that "#" stands for inside a plural branch.
// Never fails: a missing argument, or a text where a count is needed, is
// written back as "{name}".
QString render(const QList<Node>& nodes, const QString& language, const L10n::Arguments& arguments,
               std::optional<qint64> hash = std::nullopt);

// "one", "few" or "many" for Russian, Belarusian and Ukrainian; "one" or
// "other" for every other language.
QString pluralCategory(const QString& language, qint64 count);

} // namespace MessageFormat
