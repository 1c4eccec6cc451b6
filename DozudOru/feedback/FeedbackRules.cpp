/*
 * Builds what a feedback report carries, from plain values and without any widget. context() takes
 * a filled Where and assembles the report's context through buildText, deviceText and
 * viewportText, while machineName and systemName read the running system for values such a Where
 * can hold. screenshot() runs a picture through decode(), flattens it onto white and encodes it as
 * JPEG. Unreadable input gives an empty optional, not an exception.
 */
#include "DozudOru/feedback/FeedbackRules.h"

#include <QtCore/QBuffer>
#include <QtCore/QSysInfo>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <sys/utsname.h>

#include <cmath>

namespace FeedbackRules {

using Components::Schemas::FeedbackContext;
using Components::Schemas::Surface;

bool canSend(const QString& text, bool sending)
{
    if (sending)
        return false;
    const QString trimmed = text.trimmed();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // Counting stops at the third boundary, so a long text costs no more than a short one. "  ok "
    // trims to two graphemes and is refused; an emoji joined from several code points counts as
    // one.
    while (count < 3 && graphemes.toNextBoundary() != -1 && graphemes.position() > 0)
        ++count;
    return count >= 3;
}

FeedbackContext context(const Where& where)
{
    FeedbackContext context;
    // The service files every report of this client under "ios", and its
    // device line names the system the same way.
    context.surface = Surface::ios;
    context.path = where.path;
    context.build = buildText(where.version, where.build);
    context.device = deviceText(where.machine, where.system);
    context.locale = where.locale;
    context.theme = where.dark ? FeedbackContext::ThemePayload::dark : FeedbackContext::ThemePayload::light;
    context.viewport = viewportText(where.viewport);
    return context;
}

QString buildText(const QString& version, const std::optional<QString>& build)
{
    // The two parts fall back separately: no version with build "318" gives "? (318)", and an
    // absent or empty build gives "?" in the brackets.
    const QString first = version.isEmpty() ? QStringLiteral("?") : version;
    const QString second = build && !build->isEmpty() ? *build : QStringLiteral("?");
    return first + QStringLiteral(" (") + second + QLatin1Char(')');
}

QString deviceText(const QString& machine, const QString& system)
{
    return machine + QStringLiteral(" \u00B7 iOS ") + system;
}

QString viewportText(QSizeF size)
{
    // Truncated, not rounded: 820.9 by 640.5 gives 820×640.
    return QString::number(qint64(std::trunc(size.width()))) + QChar(0x00D7)
           + QString::number(qint64(std::trunc(size.height())));
}

QString machineName()
{
    // A process that runs under a device simulator is told the model it plays.
    if (qEnvironmentVariableIsSet("SIMULATOR_MODEL_IDENTIFIER"))
        return qEnvironmentVariable("SIMULATOR_MODEL_IDENTIFIER");
    struct utsname record {};
    if (uname(&record) != 0)
        return QSysInfo::currentCpuArchitecture();
    // The length is bounded by the array, so a field without a terminating zero is not read past
    // its end.
    return QString::fromUtf8(record.machine, int(qstrnlen(record.machine, sizeof record.machine)));
}

QString systemName()
{
    return QSysInfo::prettyProductName();
}

std::optional<QImage> decode(const QByteArray& bytes)
{
    QBuffer buffer;
    // The data must be set before open(): QBuffer ignores setData on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer);
}

std::optional<QImage> decode(QIODevice& device)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    // The allocation limit is static in QImageReader and so shared by the process. It is lowered
    // or raised just for this read and put back before the result is looked at, on failure too.
    const int previous = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(decodeLimitMB);
    QImage image = reader.read();
    QImageReader::setAllocationLimit(previous);
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QByteArray> screenshot(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return screenshot(buffer);
}

std::optional<QByteArray> screenshot(QIODevice& device)
{
    const std::optional<QImage> image = decode(device);
    if (!image)
        return std::nullopt;
    // JPEG has no transparency: what was see-through turns white.
    QImage flat(image->size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before the encoder reads the image it painted on.
        QPainter painter(&flat);
        painter.drawImage(0, 0, *image);
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    // The writer takes quality on a 0 to 100 scale: 0.85 becomes 85.
    writer.setQuality(int(jpegQuality * 100));
    if (!writer.write(flat))
        return std::nullopt;
    return jpeg;
}

}  // namespace FeedbackRules
