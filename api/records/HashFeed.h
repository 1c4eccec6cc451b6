#pragma once

#include <QtCore/QHashFunctions>

#include <optional>

// Feeds a record's fields into one hash value in a fixed order. An optional
// field is fed as a presence marker (0 absent, 1 present) followed by its
// value when present, so that an absent value and a present zero differ.
class HashFeed {
public:
    explicit HashFeed(size_t seed = 0) : hash_(seed) {}

    template <class T> HashFeed& add(const T& value)
    {
        hash_ = qHashMulti(hash_, value);
        return *this;
    }
    // A floating-point value whose negative zero hashes like zero, as the two
    // compare equal.
    HashFeed& add(double value)
    {
        hash_ = qHashMulti(hash_, value == 0.0 ? 0.0 : value);
        return *this;
    }
    template <class T> HashFeed& add(const std::optional<T>& value)
    {
        add(int(value.has_value()));
        if (value)
            add(*value);
        return *this;
    }

    size_t value() const { return hash_; }

private:
    size_t hash_;
};
