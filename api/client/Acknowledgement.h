#pragma once

#include "api/client/AnswerMember.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QJsonValue>

// Fails the operation as an APIError ("not_acknowledged") when the service
// confirmed `key` with false: it says the work was not done, which must not
// pass for success.
void requireConfirmed(bool confirmed, QAnyStringView key);

// The answer of an operation that only confirms the work: an object with one
// required Boolean, e.g. Acknowledgement<"ok"> for {"ok": true}. An answer
// without it (an empty body, {}, a proxy's or a captive portal's page) fails
// to decode like any answer without its record, so that it is never taken
// for the work done; a false fails as above.
template <AnswerKey Key> struct Acknowledgement {
    static Acknowledgement fromJson(const QJsonValue& json)
    {
        requireConfirmed(JsonReader(json, QStringLiteral("Response")).boolean(Key.text), QLatin1StringView(Key.text));
        return {};
    }
};
