#pragma once

#include "store/ItemFacts.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What one commit did to one item row: its columns before (none when the
// row is new) and after (none when it went). A row written several times in
// one commit appears once, from its first state to its last.
struct ItemChange {
    QString id;
    std::optional<ItemFacts> before;
    std::optional<ItemFacts> after;

    bool isDeletion() const { return !after; }
    bool operator==(const ItemChange&) const = default;
};

// The item changes of one commit, in the order the rows were first written.
using ItemChanges = QList<ItemChange>;
