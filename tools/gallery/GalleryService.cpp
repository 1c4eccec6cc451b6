/*
 * Answers requests from tables filled beforehand. The key is the method, a space and the path, as
 * in "GET /api/v1/goals"; the query is no part of it. A needle found in the body wins, then the
 * plain answer, then 404.
 */
#include "tools/gallery/GalleryService.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

void GalleryService::answer(const QString& methodAndPath, int status, const QByteArray& body)
{
    answers_.insert(methodAndPath, ZazorClient::Response{status, body});
}

void GalleryService::answerItems(const QString& methodAndPath, const QJsonArray& items)
{
    answer(methodAndPath, 200, QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson());
}

void GalleryService::answerWhenBodyHas(const QString& methodAndPath, const QByteArray& needle, int status,
                                       const QByteArray& body)
{
    bodyAnswers_[methodAndPath].append({needle, ZazorClient::Response{status, body}});
}

ZazorClient::LocalTransport GalleryService::transport()
{
    // Reads the tables through `this` on each request, so answers set later still count, and the
    // service must outlive the transport.
    return [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
        const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.path();
        if (holding_) {
            // Nothing in this class settles never_, so a held request stays here.
            const SharedOutcome<bool> waiting = never_;
            co_await waiting;
        }
        const QByteArray sent = request.body.value_or(QByteArray());
        for (const auto& [needle, response] : bodyAnswers_.value(key)) {
            if (sent.contains(needle))
                co_return response;
        }
        co_return answers_.value(key, ZazorClient::Response{404, R"({"error":{"code":"not_found","message":"Not found"}})"});
    };
}
