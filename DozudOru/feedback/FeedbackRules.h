#pragma once

#include "api/schema/Schemas/FeedbackContext.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// The pure parts of sending a report: when Send is possible, the context
// the report carries, and the screenshots as they are sent.
namespace FeedbackRules {

// Pictures are decoded with this limit (megabytes of pixels): a picture
// that would take more is refused rather than allocated.
inline constexpr int decodeLimitMB = 256;
inline constexpr int maxShots = 5;
inline constexpr double jpegQuality = 0.85;

// At least three characters as the user sees them, once trimmed.
bool canSend(const QString& text, bool sending);

struct Where {
    QString path;
    QString version;
    std::optional<QString> build;
    QString machine;
    QString system;
    QString locale;
    bool dark = false;
    QSizeF viewport;
};
Components::Schemas::FeedbackContext context(const Where& where);
// "1.4.2 (318)"; a missing part is "?".
QString buildText(const QString& version, const std::optional<QString>& build);
// "x86_64 · iOS Debian GNU/Linux 12 (bookworm)".
QString deviceText(const QString& machine, const QString& system);
// "820×640", the fractions dropped.
QString viewportText(QSizeF size);
// The model a simulator names, else the machine field of this computer's
// uname record; and its system's name.
QString machineName();
QString systemName();

// A picture from the service or the picker, decoded under the limit.
std::optional<QImage> decode(const QByteArray& bytes);
std::optional<QImage> decode(QIODevice& device);
// The picture re-encoded as JPEG at quality 0.85, or none when it is not a
// picture (or too large to decode).
std::optional<QByteArray> screenshot(const QByteArray& bytes);
std::optional<QByteArray> screenshot(QIODevice& device);

}  // namespace FeedbackRules
