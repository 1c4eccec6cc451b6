#pragma once

#include "ZazorKit/models/DeviceModels.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <chrono>
#include <functional>
#include <optional>

class HttpExchange;
class HttpTransport;

// One transfer of a model's file into the models folder: the bytes go to
// the ".part" file, a restart asks for the rest with an open-ended Range
// from its length, the finished file is proven by size and SHA-256 off the
// main thread and then takes its final name. Main thread; one transfer per
// model at a time (the caller keeps that).
//
// A transfer never takes more than the model's size: an answer that
// promises more, or sends more, ends it as a damaged file.
//
// The only time-out is one of idleness: a transfer that receives nothing for
// `idleTimeout` fails with network, however long the whole takes.
class ModelFileDownload : public QObject {
    Q_OBJECT
public:
    using DeviceModel = AiConfig::DeviceModel;

    struct Options {
        std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
        // Bytes written to the ".part" file at once.
        qint64 pieceBytes = 1024 * 1024;
        // Free space of the folder's volume; none reads the volume.
        std::function<std::optional<qint64>(const QString& folder)> availableBytes;
    };

    ModelFileDownload(HttpTransport& network, DeviceModel model, QString folder, Options options,
                      QObject* parent = nullptr);
    ~ModelFileDownload() override;

    // Starts once; the outcome comes through finished(), never from inside
    // this call.
    void start();
    // Stops without an outcome; the bytes received stay for a resume.
    void cancel();

    const DeviceModel& model() const { return model_; }
    // The bytes in the ".part" file and in hand.
    qint64 received() const { return written_ + qint64(buffer_.size()); }

Q_SIGNALS:
    // The first bytes arrived after every start or restart.
    void flowing();
    void progressed(qint64 receivedBytes, double fraction);
    // The whole file is in; its digest is being computed.
    void verifying();
    // No failure: the file is installed under DeviceModels::file().
    void finished(std::optional<DeviceModels::Failure> failure);

private:
    void request(qint64 from);
    void onHead();
    void onData();
    void onEnd();
    bool writePiece();
    void verify();
    // More than the model's size arrived, or was promised: checksum.
    void oversized();
    void finish(std::optional<DeviceModels::Failure> failure);
    DeviceModels::Space spaceFor(qint64 downloaded) const;
    // A write failed: a full disk or another file error.
    DeviceModels::Failure writeFailure() const;
    void dropReply();

    HttpTransport& network_;
    DeviceModel model_;
    QString folder_;
    Options options_;
    QPointer<HttpExchange> reply_;
    QFile part_;
    QByteArray buffer_;
    qint64 asked_ = 0;
    qint64 written_ = 0;
    bool headSeen_ = false;
    bool restarted_ = false;
    bool started_ = false;
    bool done_ = false;
};
