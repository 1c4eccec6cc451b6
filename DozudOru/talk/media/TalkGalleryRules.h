#pragma once

#include "api/schema/Schemas/TalkFile.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What the media gallery decides without widgets: where it starts, how a
// pull looks and when it closes, how zoom steps, and the names of the
// local copies it writes.
namespace TalkGalleryRules {

struct Item {
    QString messageId;
    Components::Schemas::TalkFile file;

    QString id() const { return messageId + QLatin1Char(':') + file.id; }
    bool operator==(const Item&) const = default;
};

constexpr double minScale = 1.0;
constexpr double maxScale = 5.0;
constexpr double closeDistance = 110;
// A press that travels this far before its release is a drag, not a click.
constexpr double dragThreshold = 10;
constexpr double closeSpeedDistance = 900;

int startIndex(int start, int count);
// The black backdrop fades out over 420 points of pull.
double backdropOpacity(double pull);
// The page shrinks to at most 0.88 over 288 points of pull.
double contentScale(double pull);
bool closesOnRelease(double translation, double predicted);
double pinchScale(double magnification);
double doubleClickScale(double scale);
// "talk-gallery-<uuid>." and the name's extension, "mp4" without one.
QString playbackCopyName(const QString& fileName, const QString& uuid);
// The last component of the file's name; "attachment" when it has none.
QString shareName(const QString& fileName);

}  // namespace TalkGalleryRules
