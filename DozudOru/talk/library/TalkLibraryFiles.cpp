/*
 * Holds the messages of one chat and category fetched so far, newest first, and works out entries,
 * sections and the gallery from them on request. load() adds one older page at a time, and
 * changed() tells a view to read everything again.
 */
#include "DozudOru/talk/library/TalkLibraryFiles.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "api/talk/TalkFileStore.h"
#include "api/schema/Schemas/TalkMessagePage.h"

#include <QtCore/QPointer>

#include <algorithm>

using Components::Schemas::TalkMessagePage;

TalkLibraryFiles::TalkLibraryFiles(Context context, QString threadId, Category category, QObject* parent)
    : QObject(parent), context_(std::move(context)), threadId_(std::move(threadId)), category_(category)
{
}

QList<TalkLibraryFiles::Entry> TalkLibraryFiles::entries() const
{
    return TalkLibraryRules::entries(rows_, category_);
}

QList<TalkLibraryRules::Section> TalkLibraryFiles::sections() const
{
    return TalkLibraryRules::sections(entries());
}

bool TalkLibraryFiles::showsEmpty() const
{
    // While an older page may still hold entries the list is not empty yet.
    return !more_ && !failed_ && entries().isEmpty();
}

QCoro::Task<> TalkLibraryFiles::load()
{
    // One request at a time: a second one would start from the same last row and add the same page
    // twice.
    if (busy_)
        co_return;
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    // The last row is the oldest, so its seq marks where the next page begins. With rows ending at
    // 41 the request passes 41; the first load passes none.
    const std::optional<qint64> before = rows_.isEmpty() ? std::nullopt : std::optional<qint64>(rows_.last().seq);
    const QPointer<TalkLibraryFiles> self(this);
    const ZazorClient client = context_.client();
    std::optional<TalkMessagePage> page;
    try {
        page = co_await client.talkMessages(threadId_, before, std::nullopt, pageSize, category_);
    } catch (const std::exception&) {
        page.reset();
    }
    // The list went away meanwhile: nothing to show the answer in.
    if (!self)
        co_return;
    if (page) {
        // A page comes oldest first; the rows run newest first.
        std::reverse_copy(page->items.cbegin(), page->items.cend(), std::back_inserter(rows_));
        // An empty page ends the loading whatever hasMore says, because the last row would not
        // move and the same request would repeat.
        more_ = page->hasMore && !page->items.isEmpty();
    } else {
        // The rows and more_ stay as they were, so the next load() asks for the same page again.
        failed_ = true;
    }
    busy_ = false;
    Q_EMIT changed();
}

void TalkLibraryFiles::openGallery(const QString& messageId, const Components::Schemas::TalkFile& file)
{
    QList<TalkGalleryRules::Item> items;
    std::optional<int> start;
    for (const Entry& entry : entries()) {
        // Message and file id must both match, and the first match counts. Without one the gallery
        // opens at index 0.
        if (!start && entry.message.id == messageId && entry.file.id == file.id)
            start = int(items.size());
        items.append({entry.message.id, entry.file});
    }
    gallery_.emplace(items, start.value_or(0));
    Q_EMIT changed();
}

void TalkLibraryFiles::closeGallery()
{
    if (!gallery_)
        return;
    gallery_.reset();
    Q_EMIT changed();
}

TalkVoicePlayback::Loader TalkLibraryFiles::loader(const Entry& entry) const
{
    // Copies the client function and the ids instead of keeping this or the entry, so the loader
    // can run after both are gone.
    return [client = context_.client, messageId = entry.message.id,
            fileId = entry.file.id](TalkVoicePlayback::Cancellation cancellation) {
        return TalkFileStore::cachedTalkFile(client(), messageId, fileId, std::move(cancellation));
    };
}

void TalkLibraryFiles::play(const Entry& entry)
{
    if (context_.inCall && context_.inCall())
        return;
    context_.playback->toggle(entry.message.id, context_.owner, entry.message.authorName, false,
                              QStringLiteral("m4a"), loader(entry), [] {});
}
