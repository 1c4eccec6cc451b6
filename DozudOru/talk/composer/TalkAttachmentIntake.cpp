/*
 * Turns paths and dropped URLs into draft items and hands them to the composer model, which alone
 * decides whether there is still room. Photos and movies are wrapped in loaders, functions that
 * read or import the file when the draft calls them. Other files are checked and copied at once,
 * so their refusals become notices straight away. A drop passes through the same path as a chosen
 * file, one file at a time.
 */
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"

#include "DozudOru/calls/videonote/TalkPickedMovie.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/media/TalkMediaPrep.h"
#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

using Components::Schemas::AttachmentKind;

namespace talk_attachment_intake {

// Lets a photo loader report a file that cannot be opened, rather than return empty bytes as if
// they were a picture.
struct ReadFailed : std::exception {
    const char* what() const noexcept override { return "file could not be read"; }
};

QString mimeOf(const QString& path)
{
    // The lookup may use the content as well as the name, so a file without a suffix can still be
    // recognised.
    return QMimeDatabase().mimeTypeForFile(path).name();
}

bool isMovie(const QString& path)
{
    return mimeOf(path).startsWith(QLatin1String("video/"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadFailed();
    return file.readAll();
}

// A copy in the program's private folder that only the user may read; none
// when copying failed.
std::optional<QString> temporaryCopy(const QString& path)
{
    const QString copy = TalkMediaPrep::temporaryFilePath();
    // An empty path means there is nowhere to copy to.
    if (copy.isEmpty())
        return std::nullopt;
    if (!PrivateTemp::copy(path, copy)) {
        // A failed copy may have left part of the file behind, so it is removed.
        QFile::remove(copy);
        return std::nullopt;
    }
    return copy;
}

}  // namespace talk_attachment_intake

using namespace talk_attachment_intake;

TalkAttachmentIntake::TalkAttachmentIntake(TalkComposerModel& composer) : composer_(composer) {}

qint64 TalkAttachmentIntake::limitMb() const
{
    return TalkThreadRules::fileLimitMb(composer_.config());
}

void TalkAttachmentIntake::importPhotos(const QStringList& picks)
{
    // Picks beyond the free places are dropped without a word, unlike a
    // file or a drop that finds the tray full.
    const qsizetype free = std::max<qsizetype>(0, TalkComposerModel::attachmentLimit - composer_.attachments().size());
    const qint64 limit = limitMb();
    // With 8 attachments waiting, 2 places are free and only the first 2 of 5 picks are taken;
    // with none free the loop does not run.
    for (const QString& pick : picks.mid(0, free)) {
        if (isMovie(pick)) {
            // The pick stays the user's: the draft works on its own copy.
            composer_.addAttachment(TalkDraftItem::video(limit, [pick] { return TalkPickedMovie::import(pick).path; }));
        } else {
            // The loader holds its own copy of the path, so it does not depend on the loop
            // variable.
            composer_.addAttachment(TalkDraftItem::photo(limit, [pick] { return readAll(pick); }));
        }
    }
}

void TalkAttachmentIntake::importCapture(const QString& path)
{
    const qint64 limit = limitMb();
    // The suffix is compared in lower case, so "JPG" counts as a photo too.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("jpg")) {
        composer_.addAttachment(TalkDraftItem::photo(limit, [path] {
            // The capture was made for this draft: gone once read, read or not.
            struct Remove {
                QString path;
                // A destructor runs after the bytes are read and also when readAll() throws, so
                // both ways out delete the capture.
                ~Remove() { QFile::remove(path); }
            } remove{path};
            return readAll(path);
        }));
        return;
    }
    // No copy is made: the captured movie itself becomes the draft's file.
    composer_.addAttachment(TalkDraftItem::video(limit, [path] { return path; }));
}

void TalkAttachmentIntake::importFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qint64 limit = limitMb();
    // A folder exists but is no regular file, so it is refused here as well.
    if (!info.exists() || !info.isFile()) {
        composer_.setNotice(L10n::Talk::uploadNotAdded(name));
        return;
    }
    const qint64 size = info.size();
    // Checked before copying, so an oversized file costs no disk space. A file of exactly the
    // limit passes.
    if (size > TalkMediaPrep::limitBytes(limit)) {
        composer_.setNotice(L10n::Talk::uploadTooBig({name, QString::number(limit)}));
        return;
    }
    // The draft gets its own copy, so moving or deleting the original afterwards does not affect
    // it.
    const std::optional<QString> copy = temporaryCopy(path);
    if (!copy) {
        composer_.setNotice(L10n::Talk::uploadNotAdded(name));
        return;
    }
    // The copy now belongs to the item; if the composer is full, addAttachment() discards the
    // item. The type is read from the original path, because the copy has a made-up name.
    composer_.addAttachment(TalkDraftItem::readyFile(*copy, name, mimeOf(path), size));
}

bool TalkAttachmentIntake::acceptDrop(const QList<QUrl>& urls)
{
    if (!TalkThreadRules::takesFiles(composer_.thread(), composer_.config()))
        return false;
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    for (const QString& file : files)
        importFile(file);
    // True means the drop held a local file, even if importFile() refused each one with a notice.
    return !files.isEmpty();
}
