#pragma once

#include "api/client/ZazorClient.h"

// Reports the fraction of an upload's body sent so far.
class ZazorClient::UploadProgress {
public:
    explicit UploadProgress(std::function<void(double)> report) : report(std::move(report)) {}

    // The upload's sent-bytes notification: the bytes of the last step, the
    // total so far and the expected total. Nothing is reported while the
    // total is unknown or zero; the fraction never exceeds 1.
    void didSendBodyData(qint64 bytesSent, qint64 totalBytesSent, qint64 totalBytesExpectedToSend) const;

    const std::function<void(double)> report;
};
