/*
 * Queues captures in the snapshot file and takes them out once they are handled. Each change to
 * the queue loads and saves within one WidgetFiles::coordinate call. The same validity test guards
 * append and answers isWellFormed, so a caller can recheck a stored capture, perhaps under a
 * different title limit.
 */
#include "ZazorKit/exchange/WidgetCaptures.h"

#include "ZazorKit/exchange/WidgetFiles.h"
#include "platform/files/PrivateFile.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

namespace widget_captures {

bool isObjectId(const QString& text)
{
    if (text.size() != 24)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

bool isUuidText(const QString& text)
{
    // The length shuts out other spellings QUuid can read, such as the 38 characters with braces.
    // The nil UUID is refused too.
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

bool isValid(const WidgetCapture& capture, int titleLimit)
{
    // Blankness is judged on the trimmed title, but the length on the title as stored, outer
    // spaces included.
    return !capture.title.trimmed().isEmpty() && capture.title.size() <= titleLimit
        && isObjectId(capture.itemId) && isUuidText(capture.id);
}

}  // namespace widget_captures

namespace WidgetCaptures {

const char* Failure::what() const noexcept
{
    switch (kind_) {
    case Kind::invalidText: return "the captured text is empty or too long";
    case Kind::full: return "too many captures are waiting";
    case Kind::staleOwner: return "the capture belongs to another owner or space";
    }
    return "capture failure";
}

void append(const WidgetCapture& capture, const std::optional<QString>& folder, int titleLimit)
{
    WidgetFiles::coordinate<void>(folder, [&capture, titleLimit](const QString& granted) {
        std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
        // A missing snapshot, or one without an owner or a capture space, also counts as stale,
        // since there is nothing to match the capture against.
        if (!snapshot || !snapshot->ownerId || *snapshot->ownerId != capture.ownerId || !snapshot->captureSpaceId
            || *snapshot->captureSpaceId != capture.spaceId)
            throw Failure(Failure::Kind::staleOwner);
        if (!widget_captures::isValid(capture, titleLimit))
            throw Failure(Failure::Kind::invalidText);
        QList<WidgetCapture> stored = snapshot->captures.value_or(QList<WidgetCapture>());
        // Duplicates are looked for before the limit is tested, so repeating a stored capture
        // succeeds even when the queue is full.
        for (const WidgetCapture& s : stored) {
            if (s.id == capture.id)
                return;
        }
        // With 31 waiting, this one becomes the 32nd; with 32 it is refused and the file stays as
        // it was.
        if (stored.size() >= maxStored)
            throw Failure(Failure::Kind::full);
        stored.append(capture);
        snapshot->captures = stored;
        WidgetFiles::save(*snapshot, granted);
    });
}

bool isWellFormed(const WidgetCapture& capture, int titleLimit)
{
    return widget_captures::isValid(capture, titleLimit);
}

QString setAside(const WidgetCapture& capture, const std::optional<QString>& folder)
{
    const QString path = WidgetFiles::coordinate<QString>(folder, [&capture](const QString& granted) {
        // The id names the file: a capture set aside again overwrites itself.
        const QString name = setAsidePrefix + QString::fromLatin1(QUrl::toPercentEncoding(capture.id)) + QStringLiteral(".json");
        // A slash in the id has become %2F in the name, so the path stays directly inside the
        // folder.
        const QString kept = QDir(granted).filePath(name);
        const QByteArray bytes = QJsonDocument(capture.toJson().toObject()).toJson(QJsonDocument::Indented);
        if (std::optional<FileFailure> failure = PrivateFile::save(kept, bytes))
            throw std::move(*failure);
        return kept;
    });
    // Taken out only after the file is written: a stop between the two steps leaves the capture in
    // both places, and a repeat overwrites the file. The call stands outside the block above
    // because acknowledge enters coordinate itself.
    acknowledge(capture, folder);
    return path;
}

void acknowledge(const WidgetCapture& capture, const std::optional<QString>& folder)
{
    WidgetFiles::coordinate<void>(folder, [&capture](const QString& granted) {
        std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
        // Only the owner must match, not the space, so a capture can still be removed after the
        // snapshot's capture space has changed.
        if (!snapshot || !snapshot->ownerId || *snapshot->ownerId != capture.ownerId)
            return;
        if (snapshot->captures)
            snapshot->captures->removeIf([&](const WidgetCapture& s) { return s.id == capture.id; });
        WidgetFiles::save(*snapshot, granted);
    });
}

}  // namespace WidgetCaptures
