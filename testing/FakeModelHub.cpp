/*
 * Serves registered files over a loopback server, whole or from an offset, and plays faults that a
 * test has set up. Prepared JSON answers are looked up first, then files, and the rest gets 404.
 * The faults are taken with std::exchange, so each spoils one answer and a retry is served
 * normally unless another is set.
 */
#include "testing/FakeModelHub.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace fake_model_hub {

// Understands only an open-ended range: "bytes=100-" gives 100, while "bytes=0-99" counts as no
// range and gets the whole file.
std::optional<qint64> rangeFrom(const std::optional<QByteArray>& header)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d+)-$"));
    if (!header)
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(*header));
    return match.hasMatch() ? std::optional<qint64>(match.captured(1).toLongLong()) : std::nullopt;
}

}  // namespace fake_model_hub

FakeModelHub::FakeModelHub()
{
    // The handler holds `this`, so the hub has to stay in place while the server can still call
    // it.
    server_.setHandler([this](const LoopbackServer::Request& request) { return answer(request); });
}

QUrl FakeModelHub::addFile(const QString& name, const QString& diskPath)
{
    // The key has the leading slash because it is compared with the request's path.
    files_.insert(QStringLiteral("/files/") + name, diskPath);
    return server_.baseUrl().resolved(QUrl(QStringLiteral("files/") + name));
}

std::optional<LoopbackServer::Response> FakeModelHub::answer(const LoopbackServer::Request& request)
{
    if (const auto json = json_.constFind(request.path()); json != json_.cend())
        return LoopbackServer::Response::json(json->first, json->second);
    const auto file = files_.constFind(request.path());
    if (file == files_.cend())
        return LoopbackServer::Response::text(404, "not found");
    const std::optional<QByteArray> rangeHeader = request.header("Range");
    // Noted before any fault is played, so failed attempts appear in the record too; a request
    // without a Range header leaves an empty entry.
    ranges_.append(rangeHeader.value_or(QByteArray()));
    // A scripted status returns before the other faults are taken, so those stay set for the next
    // file request.
    if (const std::optional<int> status = std::exchange(status_, std::nullopt))
        return LoopbackServer::Response::text(*status, "scripted");
    const qint64 size = QFileInfo(*file).size();
    const std::optional<qint64> asked = fake_model_hub::rangeFrom(rangeHeader);
    if (const auto pause = std::exchange(stall_, std::nullopt)) {
        // The head at once, the first byte only after the pause.
        LoopbackServer::Response stalled;
        if (asked) {
            stalled.status = 206;
            stalled.headers.append({QByteArray("Content-Range"), "bytes " + QByteArray::number(*asked) + '-'
                                                                     + QByteArray::number(size - 1) + '/'
                                                                     + QByteArray::number(size)});
        }
        stalled.chunks.append(LoopbackServer::Chunk{QByteArray("x"), *pause});
        return stalled;
    }
    // Used up by this request even if it asked for no range.
    const bool ignored = std::exchange(ignoreRange_, false);
    LoopbackServer::Response response;
    // The body starts as the whole file, the answer when no range applies; the lines below narrow
    // it for a partial one.
    response.file = LoopbackServer::Response::FileBody{*file, 0, size, std::exchange(dropAfter_, std::nullopt)};
    if (!asked || ignored)
        return response;
    const qint64 from = asked.value();
    // In a file of 10 bytes, an offset of 9 still gets the last byte, while 10 has nothing left to
    // send and gets 416.
    if (from >= size)
        return LoopbackServer::Response::text(416, "range not satisfiable");
    // A wrong range starts at 0 whatever was asked.
    const qint64 start = std::exchange(wrongRange_, false) ? 0 : from;
    // For 10 bytes asked from 4, the body is 6 bytes at offset 4 with "bytes 4-9/10". With the
    // wrong range set, it is still a 206 but says "bytes 0-9/10", so a client can notice only by
    // comparing the header with its request.
    response.status = 206;
    response.file->offset = start;
    response.file->length = size - start;
    response.headers.append({QByteArray("Content-Range"), "bytes " + QByteArray::number(start) + '-'
                                                              + QByteArray::number(size - 1) + '/'
                                                              + QByteArray::number(size)});
    return response;
}
