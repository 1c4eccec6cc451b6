/*
 * Brings one model file from the network to disk, going on from whatever the part file already
 * holds. start() settles how many bytes are held and either asks for the rest or goes straight to
 * the proof. The reply's events then drive onData() and onEnd(), which call onHead() first while
 * the answer's status is still unjudged. Bytes gather in buffer_ and reach part_ in pieces, so
 * written_ plus the buffer is the transfer's position. Outcomes pass through finish(), which sets
 * done_; the handlers test that flag again after calls that can end the transfer.
 */
#include "ZazorKit/models/ModelFileDownload.h"

#include "platform/network/HttpTransport.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QRegularExpression>

#include <cerrno>

namespace model_file_download {

// A "Content-Range: bytes first-last/total" answer ("*" for an unknown total).
struct ContentRange {
    qint64 first = 0;
    qint64 last = 0;
    std::optional<qint64> total;
    // Both ends count: "bytes 100-199/500" gives 199 - 100 + 1 = 100.
    qint64 length = 0;
};

std::optional<ContentRange> contentRange(const QByteArray& header)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern admits any number of digits, so a value can still overflow; toLongLong() tells
    // through these flags.
    bool firstRead = false;
    bool lastRead = false;
    ContentRange range{match.captured(1).toLongLong(&firstRead), match.captured(2).toLongLong(&lastRead), {}, 0};
    // The length is counted with checked arithmetic: a last byte near the
    // largest number would otherwise wrap to a small one.
    if (!firstRead || !lastRead || range.last < range.first
        || __builtin_add_overflow(range.last - range.first, qint64(1), &range.length))
        return std::nullopt;
    // Positions start at zero, so a total of 500 allows 499 as the highest last byte. "*" leaves
    // the total empty, and promisesMore() then compares the length alone.
    if (match.captured(3) != QLatin1String("*")) {
        bool totalRead = false;
        range.total = match.captured(3).toLongLong(&totalRead);
        // A range past the end of its own whole is no range.
        if (!totalRead || range.last >= *range.total)
            return std::nullopt;
    }
    return range;
}

// The answer's Content-Length; none when it names no number of bytes.
std::optional<qint64> contentLength(const std::optional<QByteArray>& header)
{
    if (!header)
        return std::nullopt;
    bool read = false;
    const qint64 length = header->trimmed().toLongLong(&read);
    return read && length >= 0 ? std::optional<qint64>(length) : std::nullopt;
}

// The answer promises more bytes than the file has left after `from`.
bool promisesMore(const ContentRange& range, qint64 from, qint64 size)
{
    // With a size of 1000 and 400 bytes held, 600 are left: 400-999/1000 passes, 400-1099/1100
    // does not. A known total that differs from the size is refused too, even a smaller one.
    return range.length > size - from || (range.total && *range.total != size);
}

// Runs on a worker thread and works from its arguments alone. Exceptions become values here, as
// they would otherwise come out of the watcher's result() on the main thread.
std::optional<DeviceModels::Failure> verified(const QString& path, const AiConfig::DeviceModel& model)
{
    try {
        DeviceModels::verifyDownloaded(path, model);
        return std::nullopt;
    } catch (const DeviceModels::Failure& failure) {
        return failure;
    } catch (const std::exception&) {
        return DeviceModels::Failure::network();
    }
}

}  // namespace model_file_download

ModelFileDownload::ModelFileDownload(HttpTransport& network, DeviceModel model, QString folder,
                                     Options options, QObject* parent)
    : QObject(parent), network_(network), model_(std::move(model)), folder_(std::move(folder)),
      options_(std::move(options))
{
}

ModelFileDownload::~ModelFileDownload()
{
    cancel();
}

void ModelFileDownload::start()
{
    if (started_)
        return;
    started_ = true;
    if (DeviceModels::isInstalled(model_, folder_)) {
        finish(std::nullopt);
        return;
    }
    DeviceModels::adoptLegacyPart(model_, folder_);
    part_.setFileName(DeviceModels::partFile(model_, folder_));
    // A missing part file is created empty now, so that a folder that cannot take it ends the
    // transfer before any request.
    if (!part_.exists() && !part_.open(QIODevice::WriteOnly)) {
        finish(writeFailure());
        return;
    }
    part_.close();
    qint64 have = QFileInfo(part_.fileName()).size();
    if (have > model_.sizeBytes) {
        // More than the file holds: not the bytes of this file.
        QFile::resize(part_.fileName(), 0);
        have = 0;
    }
    written_ = have;
    if (!spaceFor(have).fits()) {
        finish(DeviceModels::Failure::noSpace(spaceFor(have)));
        return;
    }
    if (have == model_.sizeBytes) {
        // A transfer that ended before its proof: nothing is left to fetch.
        verify();
        return;
    }
    request(have);
}

void ModelFileDownload::cancel()
{
    if (done_)
        return;
    // A proof still running is not stopped by this; its watcher finds done_ set and ignores the
    // result.
    done_ = true;
    dropReply();
    if (part_.isOpen()) {
        // Less than a full piece may be waiting in the buffer; once written, it counts towards the
        // next transfer's Range.
        writePiece();
        part_.close();
    }
}

void ModelFileDownload::request(qint64 from)
{
    asked_ = from;
    headSeen_ = false;
    HttpRequest request;
    request.url = model_.url;
    request.timeout = options_.idleTimeout;
    // A part of 3000 bytes holds positions 0 to 2999 and asks for "bytes=3000-". From zero the
    // header is left out, which asks for the whole file.
    if (from > 0)
        request.headers.append({QByteArray("Range"), "bytes=" + QByteArray::number(from) + "-"});
    // Bounds what waits in memory while the disk catches up.
    request.readBufferSize = 4 * options_.pieceBytes;
    reply_ = network_.start(std::move(request));
    reply_->events.data = [this] { onData(); };
    reply_->events.finished = [this] { onEnd(); };
}

// Judges the status and headers once per request, before any of the body is taken. It can end the
// transfer, pass it to verify() or replace reply_ with a new request; part_ is open afterwards
// only when the body is to be stored.
void ModelFileDownload::onHead()
{
    headSeen_ = true;
    const int status = reply_->status();
    if (status == 0)
        return;  // no HTTP answer: the exchange's failure tells at its end
    if (status == 416 && asked_ == model_.sizeBytes) {
        dropReply();
        verify();
        return;
    }
    const std::optional<qint64> length = model_file_download::contentLength(reply_->header("Content-Length"));
    const std::optional<model_file_download::ContentRange> range =
        status == 206 ? model_file_download::contentRange(reply_->header("Content-Range").value_or(QByteArray()))
                      : std::nullopt;
    // A 200 carries the file from its first byte, whatever was asked; a 206 fits only when it
    // begins at the byte asked for. With a size of 1000 and 400 asked, a 206 may bring 600 bytes
    // and a 200 may bring 1000.
    const bool follows = status == 200 || (range && range->first == asked_);
    const qint64 rest = model_.sizeBytes - (status == 206 ? asked_ : 0);
    if (follows && ((length && *length > rest)
                    || (range && model_file_download::promisesMore(*range, asked_, model_.sizeBytes)))) {
        oversized();
        return;
    }
    if (status == 206) {
        // A 206 with a missing or unreadable Content-Range lands here as well, since the range is
        // then empty.
        if (!follows) {
            // The server sent another part than the one asked for: what it
            // sends cannot follow the bytes held, so start over, once.
            if (restarted_) {
                finish(DeviceModels::Failure::http(status));
                return;
            }
            restarted_ = true;
            dropReply();
            QFile::resize(part_.fileName(), 0);
            written_ = 0;
            request(0);
            return;
        }
        // Unbuffered, so that a full disk shows in writePiece()'s own write() and not at some
        // later flush.
        if (!part_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            finish(writeFailure());
            return;
        }
        written_ = asked_;
        return;
    }
    if (status == 200) {
        // The body starts at byte zero, so the bytes held are dropped and not appended to.
        if (!part_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            finish(writeFailure());
            return;
        }
        written_ = 0;
        // start() counted the bytes then held as already stored; with the part emptied, the whole
        // file has to fit.
        if (!spaceFor(0).fits())
            finish(DeviceModels::Failure::noSpace(spaceFor(0)));
        return;
    }
    finish(DeviceModels::Failure::http(status));
}

void ModelFileDownload::onData()
{
    if (done_ || !reply_)
        return;
    if (!headSeen_) {
        onHead();
        if (done_ || !reply_ || !part_.isOpen())
            return;
    }
    const bool first = received() == asked_ && buffer_.isEmpty();
    if (buffer_.capacity() < options_.pieceBytes)
        buffer_.reserve(options_.pieceBytes);
    buffer_.append(reply_->readAll());
    // Bytes in hand count too, so a surplus is noticed before it is written, even when the headers
    // gave no length.
    if (received() > model_.sizeBytes) {
        oversized();
        return;
    }
    if (first && !buffer_.isEmpty())
        Q_EMIT flowing();
    if (buffer_.size() >= options_.pieceBytes && !writePiece())
        finish(writeFailure());
}

void ModelFileDownload::onEnd()
{
    if (done_ || !reply_)
        return;
    // An exchange can end without a data event, as when no connection is made; its status is then
    // judged here.
    if (!headSeen_) {
        onHead();
        if (done_ || !reply_)
            return;
    }
    buffer_.append(reply_->readAll());
    if (received() > model_.sizeBytes) {
        oversized();
        return;
    }
    // Read first, because dropReply() empties reply_.
    const NetworkFailure error = reply_->failure();
    dropReply();
    // What is in hand is written even after a network failure, so that a resume can use it. A
    // failed write is reported ahead of that failure.
    const bool kept = !part_.isOpen() || writePiece();
    const bool failedWrite = !kept;
    // Worked out before close(), which could change the errno that writeFailure() reads.
    const std::optional<DeviceModels::Failure> writeError =
        failedWrite ? std::optional<DeviceModels::Failure>(writeFailure()) : std::nullopt;
    part_.close();
    if (writeError) {
        finish(writeError);
        return;
    }
    if (error != NetworkFailure::none) {
        finish(DeviceModels::Failure::network());
        return;
    }
    verify();
}

bool ModelFileDownload::writePiece()
{
    if (buffer_.isEmpty())
        return true;
    // Cleared so that an older error is not taken for this write's.
    errno = 0;
    const qint64 wrote = part_.write(buffer_);
    if (wrote != buffer_.size())
        return false;
    written_ += wrote;
    // Keeps the allocated memory for the next piece, which clear() would release.
    buffer_.resize(0);
    const double fraction = std::min(double(written_) / double(std::max<qint64>(model_.sizeBytes, 1)), 1.0);
    Q_EMIT progressed(written_, fraction);
    return true;
}

void ModelFileDownload::verify()
{
    Q_EMIT verifying();
    auto* watcher = new QFutureWatcher<std::optional<DeviceModels::Failure>>(this);
    // Connected before setFuture(), so that a proof that ends quickly is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (done_)
            return;
        const std::optional<DeviceModels::Failure> failure = watcher->result();
        const QString part = DeviceModels::partFile(model_, folder_);
        if (failure) {
            // Wrong bytes cannot be resumed from, so they go; after other failures the part stays
            // for another try.
            if (failure->kind == DeviceModels::Failure::Kind::checksum)
                QFile::remove(part);
            finish(failure);
            return;
        }
        const QString final = DeviceModels::file(model_, folder_);
        // QFile::rename() does not replace an existing file.
        QFile::remove(final);
        if (!QFile::rename(part, final)) {
            finish(DeviceModels::Failure::network());
            return;
        }
        Q_EMIT progressed(model_.sizeBytes, 1.0);
        finish(std::nullopt);
    });
    watcher->setFuture(QtConcurrent::run(model_file_download::verified, DeviceModels::partFile(model_, folder_), model_));
}

void ModelFileDownload::oversized()
{
    // Not this file: nothing of it is kept, and no more of it is read.
    dropReply();
    buffer_.clear();
    part_.close();
    QFile::remove(part_.fileName());
    written_ = 0;
    finish(DeviceModels::Failure::checksum());
}

void ModelFileDownload::finish(std::optional<DeviceModels::Failure> failure)
{
    if (done_)
        return;
    done_ = true;
    dropReply();
    part_.close();
    // Never from inside start() or a reply's own signal.
    QMetaObject::invokeMethod(this, [this, failure] { Q_EMIT finished(failure); }, Qt::QueuedConnection);
}

DeviceModels::Space ModelFileDownload::spaceFor(qint64 downloaded) const
{
    if (options_.availableBytes)
        return DeviceModels::Space(model_.sizeBytes, downloaded, options_.availableBytes(folder_));
    return DeviceModels::space(model_, folder_, downloaded);
}

// Reads errno, so it belongs right after the failed call. A full disk or quota is reported as zero
// bytes free, since a quota can run out while the volume has room.
DeviceModels::Failure ModelFileDownload::writeFailure() const
{
    if (errno == ENOSPC || errno == EDQUOT)
        return DeviceModels::Failure::noSpace(DeviceModels::Space(model_.sizeBytes, written_, 0));
    const DeviceModels::Space space = spaceFor(written_);
    return space.fits() ? DeviceModels::Failure::network() : DeviceModels::Failure::noSpace(space);
}

void ModelFileDownload::dropReply()
{
    if (!reply_)
        return;
    HttpExchange* reply = reply_;
    reply_ = nullptr;
    // Nothing of it may reach this transfer any more, abort() included.
    reply->events = {};
    if (!reply->isFinished())
        reply->abort();
    // Not deleted at once, as this can run inside one of the reply's own callbacks.
    reply->deleteLater();
}
