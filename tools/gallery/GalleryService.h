#pragma once

#include "api/client/ZazorClient.h"
#include "platform/async/SharedOutcome.h"

#include <QtCore/QHash>

// The service as a screen of the gallery meets it: fixed answers by method
// and path, on the device. "hold" keeps every request waiting (the loading
// state of a screen); anything unknown is answered 404.
class GalleryService {
public:
    void answer(const QString& methodAndPath, int status, const QByteArray& body);
    void answerItems(const QString& methodAndPath, const QJsonArray& items);
    // An answer for requests whose body holds `needle` (one endpoint that
    // several actions share); it goes before the plain answer of the path.
    void answerWhenBodyHas(const QString& methodAndPath, const QByteArray& needle, int status, const QByteArray& body);
    void hold() { holding_ = true; }

    ZazorClient::LocalTransport transport();

private:
    QHash<QString, ZazorClient::Response> answers_;
    QHash<QString, QList<QPair<QByteArray, ZazorClient::Response>>> bodyAnswers_;
    bool holding_ = false;
    SharedOutcome<bool> never_;
};
