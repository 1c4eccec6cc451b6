/*
 * Writes parsed message nodes as readable text, so a failed GoogleTest comparison shows the tree,
 * for example plural(n, other: [# ]).
 */
#pragma once

#include "l10n/engine/MessageFormatNode.h"
#include "testing/QtPrinters.h"

#include <ostream>

#include <QtCore/QString>

// Readable failure messages for parsed nodes (texts: testing/QtPrinters.h).

namespace MessageFormat {

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// namespace of Node.
inline void PrintTo(const Node& node, std::ostream* out)
{
    switch (node.kind()) {
    case Node::Kind::Text:
        *out << "text(\"" << node.text().toStdString() << "\")";
        break;
    case Node::Kind::Argument:
        *out << "arg(" << node.name().toStdString() << ")";
        break;
    case Node::Kind::Hash:
        *out << "#";
        break;
    case Node::Kind::Plural:
        *out << "plural(" << node.name().toStdString();
        for (auto it = node.branches().cbegin(); it != node.branches().cend(); ++it) {
            *out << ", " << it.key().toStdString() << ": [";
            for (const Node& child : it.value()) {
                // Branches can hold further choices, so printing recurses to the depth of the
                // message.
                PrintTo(child, out);
                *out << ' ';
            }
            *out << ']';
        }
        *out << ')';
        break;
    }
}

} // namespace MessageFormat
