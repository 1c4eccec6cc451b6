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

// Parses a message in one forward pass; throws SyntaxError at the first
// violation. The empty message gives no nodes.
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
