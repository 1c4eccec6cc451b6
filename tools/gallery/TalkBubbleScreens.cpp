/*
 * Registers six talk screens with the gallery, each with a name, its states and a size, and builds
 * the widget for the state asked for. Registration happens during static initialisation and hands
 * over builders that take the state as a string. The bubble screen paints invented messages
 * straight through the bubble painter, with no list view in between. The others construct real
 * widgets over fixtures: the workspace's client and prepared answers, a playback with a motionless
 * player, or bytes made on the spot. That playback is shared between screens, so its builder stops
 * it before use.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkFloatingVideo.h"
#include "DozudOru/talk/bubbles/TalkMessageGrouping.h"
#include "DozudOru/talk/bubbles/TalkPersonSheet.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/talk/bubbles/TalkReportSheet.h"
#include "DozudOru/talk/bubbles/TalkSavedChips.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace talk_bubble_screens {

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkSystem;

// The id that counts as the user's own: a message with this author is painted as mine, and the
// playback widgets receive it too.
const QString me = QStringLiteral("gallery");

// Counts from nine in the morning of the current day, local time, so at(30) is 9:30. Negative
// minutes go back: at(-1440) lies 24 hours before nine today.
QDateTime at(int minutes)
{
    return QDateTime(QDate::currentDate(), QTime(9, 0)).addSecs(minutes * 60);
}

// The id is the author followed by the minutes, so "u2" at minute 2 becomes "u22". Two messages by
// one author at the same minute would share an id, and a reply has to quote exactly this form.
TalkMessage text(const QString& author, const QString& name, int minutes, const QString& body)
{
    TalkMessage made;
    made.id = author + QString::number(minutes);
    made.authorId = author;
    made.authorName = name;
    made.text = body;
    made.createdAt = at(minutes);
    return made;
}

// The defaults suit a landscape picture or video. Callers pass std::nullopt for both sides where
// the file should carry no dimensions.
TalkFile file(const QString& id, const QString& name, AttachmentKind kind, qint64 size, std::optional<qint64> w = 1200,
              std::optional<qint64> h = 800)
{
    TalkFile made;
    made.id = id;
    made.name = name;
    made.kind = kind;
    made.size = size;
    made.width = w;
    made.height = h;
    return made;
}

// A picture for a thumbnail: a soft gradient, as a photo would give.
QImage picture(const QColor& from, const QColor& to)
{
    // A new QImage of this format starts with undefined pixels; the fill below covers the whole
    // rectangle, so none of them survive.
    QImage image(240, 160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 160);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Returns one of two fixed conversations: calls, replies and other text cases, or messages with
// attachments and voice. Positions matter, because contextOf() derives the pin and the read marks
// from the index.
QList<TalkMessage> messages(bool media)
{
    QList<TalkMessage> list;
    if (!media) {
        // A call has no body text; its content is the system payload, here a video call of 420
        // seconds, that is seven minutes.
        TalkMessage call;
        call.id = QStringLiteral("call");
        call.authorId = QStringLiteral("u2");
        call.createdAt = at(0);
        TalkSystem::Case1Payload payload;
        payload.callId = QStringLiteral("c1");
        payload.video = true;
        payload.seconds = 420;
        call.system = TalkSystem(payload);
        list << call;
        // Two messages in a row by the same author, a minute apart, give the grouping a run to
        // work on: contextOf() shows the name only where startsMessageGroup() says a group begins.
        list << text("u2", "Aigerim", 2, "Who takes the kids on Saturday? I can do the morning, but not after lunch.");
        list << text("u2", "Aigerim", 3, "Also — the dentist moved to 11:30.");
        TalkMessage reply = text(me, "Me", 5, "I'll take them after lunch 👍");
        // "u22" is the id text() made for the message of minute 2. Changing that message's author
        // or minute means changing this reference as well.
        reply.replyTo = TalkMessage::ReplyToPayload{QStringLiteral("u22"), QStringLiteral("Aigerim"),
                                                    QStringLiteral("Who takes the kids on Saturday?")};
        reply.editedAt = at(6);
        list << reply;
        TalkMessage forwarded = text(me, "Me", 6, "Parking is free on weekends near the clinic.");
        forwarded.forward = TalkMessage::ForwardPayload{QStringLiteral("Neighbours"), QStringLiteral("Данияр"), at(1)};
        forwarded.itemId = QStringLiteral("i1");
        list << forwarded;
        // The body stays set next to deletedAt, so the picture reveals which of the two the bubble
        // goes by.
        TalkMessage deleted = text("u3", "Данияр", 30, "gone");
        deleted.deletedAt = at(31);
        list << deleted;
        // Carries the user's own id as author although it is an AI answer. The ai payload is what
        // makes contextOf() show an author on it despite that.
        TalkMessage assistant = text(me, "Me", 32, "Saturday: morning — Aigerim, after lunch — you. Dentist at 11:30.");
        assistant.ai = TalkMessage::AiPayload{QStringLiteral("p"), QStringLiteral("m"), std::nullopt};
        list << assistant;
        return list;
    }
    // Two pictures, a video and a document in one message, so the bubble has to lay out thumbnails
    // and a plain file together.
    TalkMessage grid = text("u2", "Aigerim", 0, "From the weekend");
    grid.files = QList<TalkFile>{file("p1", "sea.jpg", AttachmentKind::image, 820000),
                                 file("p2", "hills.jpg", AttachmentKind::image, 640000),
                                 file("v1", "swim.mp4", AttachmentKind::video, 5200000),
                                 file("d1", "Tickets.pdf", AttachmentKind::file, 184000)};
    list << grid;
    // An empty body with a portrait picture, 900 by 1200, where the other pictures are landscape:
    // the bubble's height comes from the attachment alone.
    TalkMessage single = text(me, "Me", 2, QString());
    single.files = QList<TalkFile>{file("p3", "receipt.png", AttachmentKind::image, 90000, 900, 1200)};
    list << single;
    TalkMessage audio = text("u2", "Aigerim", 14, QString());
    audio.files = QList<TalkFile>{file("a1", "song.ogg", AttachmentKind::audio, 3400000)};
    list << audio;
    // A spoken note of 47 seconds with 24 waveform levels between 10 and 100, and a transcript to
    // show below them.
    TalkMessage voice = text("u2", "Aigerim", 15, QString());
    voice.voice = TalkMessage::VoicePayload{file("vo1", "voice.m4a", AttachmentKind::audio, 40000), 47,
                                            QList<qint64>{10, 30, 60, 90, 100, 70, 40, 80, 100, 60, 30, 20, 50, 90, 70,
                                                          40, 20, 10, 30, 60, 80, 50, 30, 20},
                                            false, QStringLiteral("Don't forget the swimming bags, they are by the door.")};
    list << voice;
    // The video counterpart of the voice note: its flag is true, and it has neither waveform nor
    // transcript. Its still picture is found under "poster-vn1".
    TalkMessage note = text(me, "Me", 16, QString());
    note.voice = TalkMessage::VoicePayload{file("vn1", "note.mp4", AttachmentKind::video, 900000), 12, std::nullopt,
                                           true, std::nullopt};
    list << note;
    return list;
}

// The conversation's rows as the list delegate paints them, one under another.
class BubbleColumn : public QWidget {
public:
    // The messages are made once here and stay fixed, so each repaint gives the same picture apart
    // from the theme and the width.
    explicit BubbleColumn(bool media) : messages_(messages(media))
    {
        // The ids match the authorId values in messages(); contextOf() looks authors up by them.
        members_ = {TalkPerson{me, QStringLiteral("Me"), std::nullopt, std::nullopt},
                    TalkPerson{QStringLiteral("u2"), QStringLiteral("Aigerim"), std::nullopt, QStringLiteral("aika")},
                    TalkPerson{QStringLiteral("u3"), QStringLiteral("Данияр"), std::nullopt, std::nullopt}};
        // Pictures are keyed by file id, videos by "poster-" and the file id. The receipt "p3" has
        // no entry, so its lookup yields a null image and the bubble is painted without a loaded
        // picture.
        images_.insert(QStringLiteral("p1"), picture(QColor(70, 140, 200), QColor(200, 230, 250)));
        images_.insert(QStringLiteral("p2"), picture(QColor(90, 150, 80), QColor(220, 230, 170)));
        images_.insert(QStringLiteral("poster-v1"), picture(QColor(40, 90, 160), QColor(120, 200, 220)));
        images_.insert(QStringLiteral("poster-vn1"), picture(QColor(200, 150, 110), QColor(240, 210, 180)));
    }

protected:
    // Stacks the rows from the top by adding up their heights. The widget never asks for a height
    // of its own, so rows that pass its lower edge are cut off; a longer conversation needs a
    // taller gallery size.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::background().current());
        int y = int(Theme::Space::s);
        for (qsizetype i = 0; i < messages_.size(); ++i) {
            // One context serves both measuring and painting. If they differed, say in showAuthor,
            // the painted row could be taller than its rectangle and run into the next one.
            const TalkBubbleContext context = contextOf(i);
            const QSize size = TalkBubble::sizeHint(messages_[i], context, width());
            TalkBubble::paint(painter, QRect(QPoint(0, y), size), messages_[i], context);
            y += size.height();
        }
    }

private:
    // Works out what the painter needs to know about one row from its neighbours and position. The
    // index must be valid for messages_, as it is used unchecked.
    TalkBubbleContext contextOf(qsizetype index) const
    {
        const TalkMessage& message = messages_[index];
        TalkBubbleContext context;
        context.mine = message.authorId == me;
        context.showsAvatarColumn = true;
        // Other people's messages name their author only at the start of a group. The user's own
        // go without, except for AI answers, which the next condition turns on again.
        context.showAuthor = !context.mine && TalkMessageGrouping::startsMessageGroup(index, messages_);
        if (message.ai)
            context.showAuthor = true;
        // An author who is not among the members leaves context.author at its default.
        for (const TalkPerson& member : members_) {
            if (member.id == message.authorId)
                context.author = member;
        }
        context.members = members_;
        // Pins the second row of either set: the question about Saturday, or the receipt.
        context.pinned = index == 1;
        // Alternates the read mark by position. Among the text messages, the own rows 3, 4 and 6
        // get unread, read and read; in the media set, rows 1 and 4 get unread and read. Inserting
        // a message shifts these.
        if (context.mine)
            context.readByPeer = index % 2 == 0;
        context.canTranscribe = true;
        // Captures the widget, so the context must not outlive it; here it lives for one turn of
        // the paint loop. An unknown key gives a null image.
        context.image = [this](const QString& key) { return images_.value(key); };
        return context;
    }

    QList<TalkMessage> messages_;
    QList<TalkPerson> members_;
    QHash<QString, QImage> images_;
};

// A player that plays nothing, for the playback bar's picture.
class StillPlayer : public TalkMediaPlayer {
public:
    void play(double) override {}
    void pause() override {}
    void setRate(double) override {}
    void setVolume(double) override {}
    void seek(double) override {}
    // Together with position() this freezes the bar at 18 of 47 seconds, a little over a third.
    // Since seek() and play() do nothing, the picture does not depend on when it is taken.
    double duration() const override { return 47; }
    double position() const override { return 18; }
    double rate() const override { return 1; }
    bool failed() const override { return false; }
    QImage frame() const override { return picture(QColor(200, 150, 110), QColor(240, 210, 180)); }
};

// A function-local static, created on first use and kept until the program ends, so it outlives
// the widgets that are given a reference to it. The factory ignores its argument and makes a
// StillPlayer each time.
TalkVoicePlayback& stillPlayback()
{
    static TalkVoicePlayback playback([](const QString&) { return std::make_unique<StillPlayer>(); });
    return playback;
}

QWidget* playbackScreen(bool video)
{
    TalkVoicePlayback& playback = stillPlayback();
    // An earlier screen may have left this shared playback on the same id "vn1". Stopping first
    // lets toggle() begin from the same point for both states, instead of acting on what was left.
    playback.stop();
    // The loader returns a few fixed bytes at once and fetches nothing; the player ignores media
    // anyway. Voice and video differ only in the flag passed here.
    playback.toggle(QStringLiteral("vn1"), me, QStringLiteral("Aigerim"), video, QStringLiteral("m4a"),
                    [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("media"); }, nullptr);
    playback.poll();
    auto* screen = new QWidget();
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both widgets are made after the playback has been toggled and polled, and both belong to the
    // screen, which deletes them with itself.
    layout->addWidget(new TalkPlaybackBar(me, true, playback, screen));
    layout->addWidget(new TalkFloatingVideo(me, playback, screen), 0, Qt::AlignRight);
    layout->addStretch(1);
    return screen;
}

TalkMessage reported()
{
    return text("u3", "Данияр", 1, "Buy cheap followers here");
}

// Initialising this constant is what runs the registrations, before any caller has to name the
// screens. It uses nothing declared further down, as namespace constants are initialised in order
// of definition.
const bool registered = [] {
    Gallery::add({QStringLiteral("talk-bubbles"), {QStringLiteral("messages"), QStringLiteral("media")}, QSize(720, 1100),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      return new BubbleColumn(state == QStringLiteral("media"));
                  }});
    // The fixture service knows no reports: a sent one fails.
    Gallery::add({QStringLiteral("talk-report-sheet"), {QStringLiteral("editing"), QStringLiteral("failed")},
                  QSize(400, 360), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto* sheet = new TalkReportSheet(workspace.data().client(), reported());
                      if (state == QStringLiteral("failed"))
                          sheet->send();
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("talk-person-sheet"), {QStringLiteral("write"), QStringLiteral("self")},
                  QSize(360, 320), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const TalkPerson person{QStringLiteral("u2"), QStringLiteral("Aigerim Sarsenova"), std::nullopt,
                                              QStringLiteral("aika")};
                      // The last argument is true for "write" and false for "self"; the person
                      // shown is the same in both.
                      return new TalkPersonSheet(workspace.data().client(), workspace.data().router(), person,
                                                 state == QStringLiteral("write"));
                  }});
    Gallery::add({QStringLiteral("talk-playback-bar"), {QStringLiteral("voice"), QStringLiteral("video")},
                  QSize(560, 160), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      return playbackScreen(state == QStringLiteral("video"));
                  }});
    Gallery::add({QStringLiteral("talk-saved-chips"), {QStringLiteral("chats"), QStringLiteral("empty")},
                  QSize(640, 60), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Stays empty for the "empty" state, which then gets a successful answer
                      // with no chats rather than an error.
                      QJsonArray items;
                      if (state == QStringLiteral("chats")) {
                          const QStringList titles{QStringLiteral("Weekend plan"), QStringLiteral("Рецепт плова"),
                                                   QStringLiteral("A very long title of a chat about the summer house")};
                          for (int i = 0; i < titles.size(); ++i) {
                              // Each chat is a day older than the one before: index 0 is nine this
                              // morning, 1 is 24 hours earlier, 2 is 48. The times go out in UTC,
                              // as ISO text.
                              items.append(QJsonObject{{"id", QStringLiteral("a%1").arg(i)},
                                                       {"title", titles[i]},
                                                       {"origin", "chat"},
                                                       {"lastAt", at(-i * 1440).toUTC().toString(Qt::ISODate)},
                                                       {"createdAt", at(-i * 1440).toUTC().toString(Qt::ISODate)}});
                          }
                      }
                      // Set before the chips are constructed, so that a request made as early as
                      // their constructor already finds its answer.
                      workspace.service().answer(QStringLiteral("GET /api/v1/ai/chats"), 200,
                                                 QJsonDocument(QJsonObject{{"items", items}, {"hasMore", false}})
                                                     .toJson(QJsonDocument::Compact));
                      return new TalkSavedChips(workspace.data().client(), workspace.data().router());
                  }});
    Gallery::add({QStringLiteral("talk-attachment-preview"),
                  {QStringLiteral("text"), QStringLiteral("document"), QStringLiteral("picture"), QStringLiteral("failed"),
                   QStringLiteral("audio")},
                  QSize(600, 500), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // "picture" and "failed" share the last branch and thus the same file; only
                      // the bytes chosen below tell them apart.
                      TalkFile shown = state == QStringLiteral("text")
                          ? file("t1", "shopping.md", AttachmentKind::file, 120, std::nullopt, std::nullopt)
                          : state == QStringLiteral("document")
                          ? file("d1", "Tickets.pdf", AttachmentKind::file, 184000, std::nullopt, std::nullopt)
                          : state == QStringLiteral("audio")
                          ? file("a1", "Lullaby.mp3", AttachmentKind::audio, 2400000, std::nullopt, std::nullopt)
                          : file("p1", "Beach.png", AttachmentKind::image, 52000);
                      // Has to follow the same choice of states as the file above, or name and
                      // type would disagree.
                      shown.mime = state == QStringLiteral("text")       ? QStringLiteral("text/markdown")
                                   : state == QStringLiteral("document") ? QStringLiteral("application/pdf")
                                   : state == QStringLiteral("audio")    ? QStringLiteral("audio/mpeg")
                                                                         : QStringLiteral("image/png");
                      // The states "text", "document" and "audio" keep these bytes; the other two
                      // replace them.
                      QByteArray bytes("# Shopping\n- milk\n- хлеб\n- нан\n");
                      if (state == QStringLiteral("picture")) {
                          bytes.clear();
                          // The buffer writes into bytes through a pointer, so the array must be
                          // emptied first and must outlive the buffer, which ends with this block.
                          QBuffer into(&bytes);
                          into.open(QIODevice::WriteOnly);
                          picture(QColor(90, 150, 200), QColor(240, 210, 160)).save(&into, "PNG");
                      } else if (state == QStringLiteral("failed")) {
                          // Claims to be a PNG by name and type but cannot be decoded, which
                          // brings up the failure display.
                          bytes = "not a picture";
                      }
                      // The bytes are captured by copy because the local variable is gone once the
                      // builder returns, while the preview may call the loader later.
                      return new TalkAttachmentPreview(shown, false, [bytes]() -> QCoro::Task<QByteArray> {
                          co_return bytes;
                      });
                  }});
    return true;
}();

}  // namespace talk_bubble_screens
