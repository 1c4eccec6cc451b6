#pragma once

#include "testing/LoopbackServer.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// A model hub on 127.0.0.1 for tests and benchmarks: it answers the search
// and repository requests with JSON given by the test, serves files made in
// the test from disk, honouring open-ended Range requests with 206, and can
// be told to misbehave on the next file request (drop the connection part
// way, answer a 206 for another range, send nothing for a while, ignore the
// range, answer a status).
class FakeModelHub {
public:
    FakeModelHub();

    LoopbackServer& server() { return server_; }
    // The address of a file served from `diskPath` under `name`.
    QUrl addFile(const QString& name, const QString& diskPath);

    // A JSON answer for a path (api/models, a repository, its tree).
    void answerJson(const QString& path, const QByteArray& body, int status = 200) { json_.insert(path, {status, body}); }

    // What the next file request meets (one each; they reset once used).
    void dropNextAfter(qint64 bytes) { dropAfter_ = bytes; }
    void wrongRangeNext() { wrongRange_ = true; }
    void stallNext(std::chrono::milliseconds pause) { stall_ = pause; }
    void ignoreRangeNext() { ignoreRange_ = true; }
    void answerNext(int status) { status_ = status; }

    // The Range headers of the file requests, in order ("" when none).
    QList<QByteArray> ranges() const { return ranges_; }

private:
    std::optional<LoopbackServer::Response> answer(const LoopbackServer::Request& request);

    LoopbackServer server_;
    QHash<QString, QString> files_;
    QHash<QString, QPair<int, QByteArray>> json_;
    QList<QByteArray> ranges_;
    std::optional<qint64> dropAfter_;
    bool wrongRange_ = false;
    bool ignoreRange_ = false;
    std::optional<std::chrono::milliseconds> stall_;
    std::optional<int> status_;
};
