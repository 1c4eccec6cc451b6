#pragma once

#include "api/client/Json.h"
#include "api/records/WireWords.h"

#include <optional>
#include <type_traits>
#include <utility>

// One field of a partial update: give it a value, leave it alone, or clear
// it. In the enclosing JSON object a field that is left alone has no key, a
// cleared one is null and a set one holds its value.
template <class T> class Patch {
public:
    enum class Case { set, unchanged, clear };

    // A patch that leaves the field alone.
    Patch() = default;

    static Patch set(T value) { return Patch(Case::set, std::move(value)); }
    static Patch unchanged() { return Patch(); }
    static Patch clear() { return Patch(Case::clear, std::nullopt); }

    Case which() const { return case_; }
    bool isSet() const { return case_ == Case::set; }
    bool isUnchanged() const { return case_ == Case::unchanged; }
    bool isClear() const { return case_ == Case::clear; }
    // The value of a `set` patch, none otherwise.
    const std::optional<T>& value() const { return value_; }

    bool operator==(const Patch&) const = default;

    // Adds the field under `key` to `writer`: no key, null, or the value.
    void writeTo(JsonWriter& writer, const char* key) const
    {
        if (case_ == Case::clear)
            writer.setNull(key);
        else if (case_ == Case::set)
            writer.set(key, *value_);
    }

    // Reads the field under `key`: absent leaves, null clears, any other
    // value must read as T and sets.
    static Patch readFrom(const JsonReader& reader, const char* key)
    {
        const QJsonValue raw = reader.json().value(QLatin1String(key));
        if (raw.isUndefined())
            return unchanged();
        if (raw.isNull())
            return clear();
        if constexpr (std::is_enum_v<T>)
            return set(reader.word(key, fromRaw<T>));
        else
            return set(reader.get<T>(key));
    }

private:
    Patch(Case which, std::optional<T> value) : case_(which), value_(std::move(value)) {}

    Case case_ = Case::unchanged;
    std::optional<T> value_;
};
