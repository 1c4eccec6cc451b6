#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace MessageFormat {

// One parsed piece of a message: literal text, a placeholder, a plural
// choice with its branches by selector, or the "#" that stands for the count
// of the innermost plural choice.
class Node
{
public:
    enum class Kind { Text, Argument, Plural, Hash };
    using Branches = QMap<QString, QList<Node>>;

    static Node text(QString text);
    static Node argument(QString name);
    static Node plural(QString name, Branches branches);
    static Node hash();

    Kind kind() const { return m_kind; }
    // The literal of a text node.
    const QString& text() const { return m_value; }
    // The placeholder name of an argument or plural node.
    const QString& name() const { return m_value; }
    // The branches of a plural node; always holds "other".
    const Branches& branches() const { return m_branches; }

    // Structural: same kind, equal texts or names, equal branches. Declared
    // out of line because the branches hold nodes themselves.
    bool operator==(const Node& other) const;

private:
    Node(Kind kind, QString value, Branches branches);

    Kind m_kind;
    QString m_value;
    Branches m_branches;
};

} // namespace MessageFormat
