#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The answer of the local search: matching items (best first, done items
// last), matching spaces, and people (the local search finds none).
struct SearchResults {
    // Where an item matched: one of its steps (with that step's title), its
    // title or its notes.
    class Match {
    public:
        enum class Kind { step, title, notes };

        static Match step(const QString& title) { return Match(Kind::step, title); }
        static Match title() { return Match(Kind::title, {}); }
        static Match notes() { return Match(Kind::notes, {}); }

        Kind kind() const { return kind_; }
        // The matched step's title; empty for the other kinds.
        const QString& stepTitle() const { return stepTitle_; }

        bool operator==(const Match&) const = default;

    private:
        Match(Kind kind, QString stepTitle) : kind_(kind), stepTitle_(std::move(stepTitle)) {}
        Kind kind_;
        QString stepTitle_;
    };

    struct ItemHit {
        Item item;
        // The stored name of the item's space; "" when it is not stored.
        QString spaceName;
        Match match = Match::title();

        const QString& id() const { return item.id; }
        bool operator==(const ItemHit&) const = default;
    };

    struct SpaceHit {
        Space space;

        const QString& id() const { return space.id; }
        bool operator==(const SpaceHit&) const = default;
    };

    QList<ItemHit> items;
    QList<SpaceHit> spaces;
    QStringList people;

    static const SearchResults& empty();
    bool isEmpty() const { return items.isEmpty() && spaces.isEmpty() && people.isEmpty(); }

    bool operator==(const SearchResults&) const = default;
};
