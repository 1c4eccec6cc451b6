#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class TalkComposerModel;

// How files reach the composer's attachments: picks of the media picker,
// camera captures, files chosen in the file dialog and files dropped on the
// conversation. Each becomes a draft item that prepares itself; a file that
// cannot be read, is no regular file or is over the chat's size limit is
// refused with a notice naming it. The composer's own limit of ten
// attachments applies to every source.
class TalkAttachmentIntake {
public:
    explicit TalkAttachmentIntake(TalkComposerModel& composer);

    // Picks of the media picker, in order: as many as still fit, the rest
    // left out without a notice. Movies become video drafts, the rest photos.
    void importPhotos(const QStringList& picks);
    // A camera capture: a "jpg" file becomes a photo (the capture is deleted
    // once read), anything else a video.
    void importCapture(const QString& path);
    // A file chosen or dropped: copied to the temporary folder under
    // "talk-draft-<uuid>" and added under its own name.
    void importFile(const QString& path);
    // Files dropped on the conversation; false when the drop is not taken
    // (files are not allowed here, or it held no local file).
    bool acceptDrop(const QList<QUrl>& urls);

private:
    qint64 limitMb() const;

    TalkComposerModel& composer_;
};
