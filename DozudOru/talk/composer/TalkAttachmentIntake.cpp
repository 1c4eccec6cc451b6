#include "DozudOru/talk/composer/TalkAttachmentIntake.h"

#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/media/TalkMediaPrep.h"
#include "l10n/generated/Talk.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

using Components::Schemas::AttachmentKind;

namespace talk_attachment_intake {

struct ReadFailed : std::exception {
    const char* what() const noexcept override { return "file could not be read"; }
};

QString mimeOf(const QString& path)
{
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

// A copy in the temporary folder that only the user may read; none when
// copying failed.
std::optional<QString> temporaryCopy(const QString& path)
{
    const QString copy = TalkMediaPrep::temporaryFilePath();
    if (!QFile::copy(path, copy))
        return std::nullopt;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// Runs on a worker thread: the movie's path, or none when it failed.
std::optional<QString> fetchMovie(std::shared_ptr<const TalkAttachmentIntake::MovieLoader> load)
{
    try {
        return (*load)();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<> prepareMovie(std::shared_ptr<TalkDraftItem> self, quint64 generation, qint64 limitMb,
                           std::shared_ptr<const TalkAttachmentIntake::MovieLoader> load)
{
    // The job is a named local: g++ 12 destroys a temporary made inside a
    // co_await expression twice.
    QFuture<std::optional<QString>> fetching = QtConcurrent::run(&fetchMovie, load);
    const std::optional<QString> path = co_await fetching;
    if (self->cancelled(generation)) {
        if (path)
            QFile::remove(*path);
        co_return;
    }
    if (!path) {
        self->fail(generation, L10n::Talk::uploadNotAdded(self->name()));
        co_return;
    }
    const qint64 size = QFileInfo(*path).size();
    if (size > TalkMediaPrep::limitBytes(limitMb)) {
        QFile::remove(*path);
        self->fail(generation, L10n::Talk::fileTooBig(QString::number(limitMb)));
        co_return;
    }
    self->setPath(*path);
    self->setSize(size);
}

}  // namespace talk_attachment_intake

using namespace talk_attachment_intake;

TalkAttachmentIntake::TalkAttachmentIntake(TalkComposerModel& composer)
    : composer_(composer), videoDraft_(&TalkAttachmentIntake::plainVideo)
{
}

qint64 TalkAttachmentIntake::limitMb() const
{
    return TalkThreadRules::fileLimitMb(composer_.config());
}

std::shared_ptr<TalkDraftItem> TalkAttachmentIntake::plainVideo(qint64 limitMb, MovieLoader load)
{
    auto draft = std::make_shared<TalkDraftItem>(QStringLiteral("video.mp4"), QStringLiteral("video/mp4"),
                                                 AttachmentKind::video);
    auto loader = std::make_shared<const MovieLoader>(std::move(load));
    draft->startWork([limitMb, loader](std::shared_ptr<TalkDraftItem> self, quint64 generation) {
        return prepareMovie(std::move(self), generation, limitMb, loader);
    });
    return draft;
}

void TalkAttachmentIntake::importPhotos(const QStringList& picks)
{
    const qsizetype free = std::max<qsizetype>(0, TalkComposerModel::attachmentLimit - composer_.attachments().size());
    const qint64 limit = limitMb();
    for (const QString& pick : picks.mid(0, free)) {
        if (isMovie(pick)) {
            // The pick stays the user's: the draft works on its own copy.
            composer_.addAttachment(videoDraft_(limit, [pick] {
                const std::optional<QString> copy = temporaryCopy(pick);
                if (!copy)
                    throw ReadFailed();
                return *copy;
            }));
        } else {
            composer_.addAttachment(TalkDraftItem::photo(limit, [pick] { return readAll(pick); }));
        }
    }
}

void TalkAttachmentIntake::importCapture(const QString& path)
{
    const qint64 limit = limitMb();
    if (QFileInfo(path).suffix().toLower() == QLatin1String("jpg")) {
        composer_.addAttachment(TalkDraftItem::photo(limit, [path] {
            // The capture was made for this draft: gone once read, read or not.
            struct Remove {
                QString path;
                ~Remove() { QFile::remove(path); }
            } remove{path};
            return readAll(path);
        }));
        return;
    }
    composer_.addAttachment(videoDraft_(limit, [path] { return path; }));
}

void TalkAttachmentIntake::importFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qint64 limit = limitMb();
    if (!info.exists() || !info.isFile()) {
        composer_.setNotice(L10n::Talk::uploadNotAdded(name));
        return;
    }
    const qint64 size = info.size();
    if (size > TalkMediaPrep::limitBytes(limit)) {
        composer_.setNotice(L10n::Talk::uploadTooBig({name, QString::number(limit)}));
        return;
    }
    const std::optional<QString> copy = temporaryCopy(path);
    if (!copy) {
        composer_.setNotice(L10n::Talk::uploadNotAdded(name));
        return;
    }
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
    return !files.isEmpty();
}
