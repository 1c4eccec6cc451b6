/*
 * Builds message nodes through named factories, each of which fixes the kind and fills only the
 * members that kind uses. One value member serves as the literal of a text node and as the name of
 * the others.
 */
#include "l10n/engine/MessageFormatNode.h"

#include <utility>

namespace MessageFormat {

Node::Node(Kind kind, QString value, Branches branches)
    : m_kind(kind), m_value(std::move(value)), m_branches(std::move(branches))
{
}

Node Node::text(QString text)
{
    return Node(Kind::Text, std::move(text), {});
}

Node Node::argument(QString name)
{
    return Node(Kind::Argument, std::move(name), {});
}

Node Node::plural(QString name, Branches branches)
{
    return Node(Kind::Plural, std::move(name), std::move(branches));
}

Node Node::hash()
{
    return Node(Kind::Hash, QString(), {});
}

bool Node::operator==(const Node& other) const
{
    return m_kind == other.m_kind && m_value == other.m_value && m_branches == other.m_branches;
}

} // namespace MessageFormat
