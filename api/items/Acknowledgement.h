#pragma once

#include "api/client/APIError.h"
#include "api/items/AnswerMember.h"

// The answer of an operation that only confirms the work: an object with one
// required Boolean, e.g. Acknowledgement<"ok"> for {"ok": true}. A false
// confirmation is the service saying the work was not done, so it fails the
// operation as an APIError ("not_acknowledged") instead of passing for success.
template <AnswerKey Key> struct Acknowledgement {
    static Acknowledgement fromJson(const QJsonValue& json)
    {
        const JsonReader r(json, QStringLiteral("Response"));
        if (!r.boolean(Key.text))
            throw ZazorClient::APIError(200, QStringLiteral("not_acknowledged"),
                                        QStringLiteral("The service answered \"%1\": false.")
                                            .arg(QString::fromLatin1(Key.text)));
        return {};
    }
};
