/*
 * Turns running byte counts into a fraction for report: 50 of 200 gives 0.25, 210 of 200 gives
 * 1.0.
 */
#include "api/client/UploadProgress.h"

#include <algorithm>

void ZazorClient::UploadProgress::didSendBodyData(qint64, qint64 totalBytesSent, qint64 totalBytesExpectedToSend) const
{
    if (totalBytesExpectedToSend < 1 || !report)
        return;
    report(std::min(1.0, double(totalBytesSent) / double(totalBytesExpectedToSend)));
}
