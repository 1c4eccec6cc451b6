#pragma once

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/library/TalkLibraryRules.h"
#include "DozudOru/talk/media/TalkGalleryView.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

class TalkCalls;

// The files of one category of one chat, paged backwards from the newest
// message, 30 messages a page. One page loads at a time; a failed page
// keeps what was loaded and waits for a retry.
class TalkLibraryFiles : public QObject {
    Q_OBJECT
public:
    using Category = TalkLibraryRules::Category;
    using Entry = TalkLibraryRules::Entry;

    // What the list reaches of the rest of the application.
    struct Context {
        std::function<ZazorClient()> client;
        // The signed-in user's id, empty without one.
        QString owner;
        // Whether a call is in progress: voice messages then do not play.
        std::function<bool()> inCall;
        TalkVoicePlayback* playback = nullptr;
        // Tells when a call begins or ends.
        TalkCalls* calls = nullptr;
    };

    static constexpr int pageSize = 30;

    TalkLibraryFiles(Context context, QString threadId, Category category, QObject* parent = nullptr);

    const QString& threadId() const { return threadId_; }
    Category category() const { return category_; }
    const QList<Components::Schemas::TalkMessage>& rows() const { return rows_; }
    bool more() const { return more_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    const std::optional<TalkGalleryRequest>& gallery() const { return gallery_; }

    QList<Entry> entries() const;
    QList<TalkLibraryRules::Section> sections() const;
    // Nothing to show and nothing more to ask for.
    bool showsEmpty() const;
    // The load-more indicator at the bottom.
    bool showsMore() const { return !failed_ && more_ && !rows_.isEmpty(); }

    // Loads the next older page; a second call while one runs does nothing.
    QCoro::Task<> load();
    // Opens the gallery on that file with every loaded photo and video.
    void openGallery(const QString& messageId, const Components::Schemas::TalkFile& file);
    void closeGallery();
    // Plays or pauses a voice entry in the shared player; nothing during a call.
    void play(const Entry& entry);
    // The loader of an entry's bytes, through the account's file cache.
    TalkVoicePlayback::Loader loader(const Entry& entry) const;

Q_SIGNALS:
    void changed();

private:
    Context context_;
    QString threadId_;
    Category category_;
    QList<Components::Schemas::TalkMessage> rows_;
    bool more_ = true;
    bool busy_ = false;
    bool failed_ = false;
    std::optional<TalkGalleryRequest> gallery_;
};
