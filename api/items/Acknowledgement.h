#pragma once

#include "api/client/APIError.h"
#include "api/items/AnswerMember.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// The answer of an operation that only confirms the work, e.g.
// Acknowledgement<"ok"> for {"ok": true}. Its callers use nothing of it, so
// any success answer stands, an empty or non-JSON body included. Only an
// explicit false under the key is the service saying the work was not done:
// that fails the operation as an APIError ("not_acknowledged") instead of
// passing for success.
template <AnswerKey Key> struct Acknowledgement {
    static void check(const QByteArray& answer)
    {
        const QJsonDocument document = QJsonDocument::fromJson(answer);
        const QJsonValue confirmed = document.isObject() ? document.object().value(QLatin1String(Key.text))
                                                         : QJsonValue();
        if (confirmed.isBool() && !confirmed.toBool())
            throw ZazorClient::APIError(200, QStringLiteral("not_acknowledged"),
                                        QStringLiteral("The service answered \"%1\": false.")
                                            .arg(QString::fromLatin1(Key.text)));
    }
};
