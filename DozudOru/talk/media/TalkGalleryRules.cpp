/*
 * Pure calculations without stored state: the gallery view feeds them indexes and pull distances
 * and applies the results to its widgets.
 */
#include "DozudOru/talk/media/TalkGalleryRules.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

namespace TalkGalleryRules {

// An empty list gives 0, and a start of 9 among 4 items gives 3.
int startIndex(int start, int count)
{
    return std::min(std::max(start, 0), std::max(count - 1, 0));
}

double backdropOpacity(double pull)
{
    return 1.0 - std::min(std::abs(pull) / 420.0, 1.0);
}

double contentScale(double pull)
{
    return 1.0 - std::min(std::abs(pull) / 2400.0, 0.12);
}

// Either limit is enough, in both directions; a pull of exactly 110 does not close by distance.
bool closesOnRelease(double translation, double predicted)
{
    return std::abs(translation) > closeDistance || std::abs(predicted) > closeSpeedDistance;
}

double pinchScale(double magnification)
{
    return std::clamp(magnification, minScale, maxScale);
}

double doubleClickScale(double scale)
{
    return scale > 1.0 ? 1.0 : 2.0;
}

QString playbackCopyName(const QString& fileName, const QString& uuid)
{
    const QString extension = QFileInfo(fileName).suffix();
    return QStringLiteral("talk-gallery-") + uuid + QLatin1Char('.')
        + (extension.isEmpty() ? QStringLiteral("mp4") : extension);
}

QString shareName(const QString& fileName)
{
    // Dropping the folders turns "a/b.jpg" into "b.jpg"; the dot names would point at a folder.
    const QString last = QFileInfo(fileName).fileName();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..") || last == QLatin1String("/"))
        return QStringLiteral("attachment");
    return last;
}

}  // namespace TalkGalleryRules
