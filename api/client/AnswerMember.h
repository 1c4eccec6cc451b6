#pragma once

#include "api/client/JsonReader.h"

#include <algorithm>
#include <cstddef>

// The name of an answer's member, usable as a template argument.
template <std::size_t N> struct AnswerKey {
    char text[N];
    constexpr AnswerKey(const char (&key)[N]) { std::copy_n(key, N, text); }
};

// A private answer of an operation: an object of which the operation keeps
// one required member, e.g. AnswerMember<"items", QList<AiKey>> or the
// acknowledgement AnswerMember<"ok", bool>, whose value is read but not acted upon.
template <AnswerKey Key, class T> struct AnswerMember {
    T value;

    static AnswerMember fromJson(const QJsonValue& json)
    {
        const JsonReader r(json, QStringLiteral("Response"));
        return {r.get<T>(Key.text)};
    }
};
