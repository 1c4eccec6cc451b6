/*
 * Builds MessageFormat nodes from UTF-8 literals, so a test can write an expected parse result as
 * one nested expression.
 */
#pragma once

#include "l10n/engine/MessageFormatNode.h"

#include <initializer_list>
#include <utility>

#include <QtCore/QString>

// Short spellings of parsed nodes for the tests' tables.
namespace message_nodes {

inline MessageFormat::Node text(const char* literal)
{
    return MessageFormat::Node::text(QString::fromUtf8(literal));
}

inline MessageFormat::Node arg(const char* name)
{
    return MessageFormat::Node::argument(QString::fromUtf8(name));
}

inline MessageFormat::Node hash()
{
    return MessageFormat::Node::hash();
}

// A branch holds a list of nodes, which may include further plural nodes; a choice within a choice
// is therefore written by nesting the calls.
inline MessageFormat::Node plural(const char* name,
                                  std::initializer_list<std::pair<const char*, QList<MessageFormat::Node>>> branches)
{
    MessageFormat::Node::Branches map;
    for (const auto& [selector, nodes] : branches)
        map.insert(QString::fromUtf8(selector), nodes);
    return MessageFormat::Node::plural(QString::fromUtf8(name), map);
}

} // namespace message_nodes
