/*
 * Adds the chat's media library, the video notes and the video preview to the gallery. The library
 * is fed by JSON messages and PNG files that are registered as service answers before the screen
 * is built. The two video screens use players that hold a fixed frame and position, so a picture
 * of them comes out the same each time. The states of the video notes share one static playback
 * object, which is therefore stopped before each use.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/videonote/TalkVideoNote.h"
#include "DozudOru/calls/videonote/VideoPreview.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace talk_library_screens {

// A soft two-colour picture standing in for a photo or a video frame.
QImage picture(int index, QSize size = {320, 240})
{
    // The index wraps round after four pairs, so pictures 1 and 5 look alike. It must not be
    // negative, as the remainder would then be negative too and point outside the table.
    static const QColor colours[][2] = {{{120, 170, 210}, {230, 200, 160}},
                                        {{90, 140, 110}, {220, 230, 180}},
                                        {{200, 120, 110}, {250, 220, 190}},
                                        {{110, 100, 170}, {200, 190, 240}}};
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Runs from corner to corner at whatever size is asked for, so the square frames of the
    // players and the wider photos share one look.
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, colours[index % 4][0]);
    fill.setColorAt(1, colours[index % 4][1]);
    painter.fillRect(image.rect(), fill);
    return image;
}

// Encodes in memory: the buffer writes straight into bytes, which is declared first so that it
// outlives the buffer. A null image cannot be saved and gives an empty array.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The JSON of one attachment. The kind "image" gets a real image type; the others, "audio" among
// them, get the general binary type, so the kind is what tells them apart.
QJsonObject file(const QString& id, const QString& name, const QString& kind, qint64 size)
{
    return {{"id", id}, {"name", name}, {"mime", kind == "image" ? "image/png" : "application/octet-stream"},
            {"kind", kind}, {"size", size}};
}

// Builds a message whose id, author and time derive from its arguments. The name "Me" maps to the
// user "gallery" and other names to "u2", so authorName alone separates the other people. The day
// stays within 3 to 22, valid in every month, and the hour within 9 to 16: seq 8 in month 2 gives
// 11 February 2026, 09:15 UTC.
QJsonObject message(int seq, const QString& author, int month, const QJsonObject& extra)
{
    QJsonObject made{{"id", QStringLiteral("m%1").arg(seq)},
                     {"threadId", "t1"},
                     {"seq", seq},
                     {"authorId", author == QLatin1String("Me") ? "gallery" : "u2"},
                     {"authorName", author},
                     {"createdAt", QDateTime(QDate(2026, month, 3 + seq % 20), QTime(9 + seq % 8, 15), QTimeZone::utc())
                                       .toString(Qt::ISODate)}};
    // Merged last, so a key in extra replaces the one set above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        made.insert(it.key(), it.value());
    return made;
}

// The messages of a chat for one category, oldest first as the service
// sends them.
QJsonArray messages(const QString& category, GalleryService& service)
{
    // Stays empty for a name that matches no branch, which is what the state "one-call" relies on.
    QJsonArray items;
    if (category == QStringLiteral("media")) {
        // Messages 1 to 3 fall in January and 4 to 8 in February, so the list spans two months.
        // Numbers 3 and 6 are by "Me".
        for (int seq = 1; seq <= 8; ++seq) {
            const QString id = QStringLiteral("f%1").arg(seq);
            // Besides building the list, this registers the bytes of each picture. The path has to
            // agree with the ids in the message: seq 3 gives m3 and f3.
            service.answer(QStringLiteral("GET /api/v1/talk/messages/m%1/files/%2").arg(seq).arg(id), 200,
                           png(picture(seq)));
            items.append(message(seq, seq % 3 ? "Aigerim" : "Me", seq < 4 ? 1 : 2,
                                 {{"files", QJsonArray{file(id, id + ".png", "image", 48000)}}}));
        }
    } else if (category == QStringLiteral("voice")) {
        // The lengths come to 18, 29 and 40 seconds.
        for (int seq = 1; seq <= 3; ++seq) {
            QJsonObject voice{{"file", file(QStringLiteral("v%1").arg(seq), "voice.m4a", "audio", 24000)},
                              {"seconds", 7 + seq * 11}};
            // Two with a waveform, one with its transcript.
            if (seq != 3) {
                QJsonArray wave;
                // Bars range from 20 to 99. For seq 1 they begin 31, 68, 25; as 37 and 80 share no
                // factor, no height recurs within the 40 bars.
                for (int bar = 0; bar < 40; ++bar)
                    wave.append(20 + (bar * 37 + seq * 11) % 80);
                voice.insert("waveform", wave);
            }
            if (seq == 1)
                voice.insert("transcript", "Bring the chairs for the rehearsal on Saturday, and the music stand.");
            items.append(message(seq, seq == 2 ? "Me" : "Данияр", 2, {{"voice", voice}}));
        }
    } else if (category == QStringLiteral("files")) {
        items.append(message(1, "Aigerim", 1, {{"files", QJsonArray{file("d1", "Budget 2026.xlsx", "file", 182000)}}}));
        items.append(message(2, "Me", 2, {{"files", QJsonArray{file("d2", "Lecture notes.pdf", "file", 2400000)}}}));
        // An audio file sent as an attachment sits under "files" like any other, while a recorded
        // voice message carries the "voice" key instead.
        items.append(message(3, "Данияр", 2, {{"files", QJsonArray{file("a1", "Rehearsal.mp3", "audio", 5100000)}}}));
    }
    return items;
}

QWidget* library(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    // "empty" is the media category without messages, and not a category of its own.
    const QString category = state == QStringLiteral("empty") ? QStringLiteral("media") : state;
    const QJsonArray items = state == QStringLiteral("empty") ? QJsonArray() : messages(category, service);
    // Both answers are set before the screen exists, as it may ask for them on construction.
    // hasMore is false, so this one page is the whole list.
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/messages"), 200,
                   QJsonDocument(QJsonObject{{"items", items}, {"hasMore", false}}).toJson(QJsonDocument::Compact));
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/recordings"), 200, R"({"items":[],"transcribe":true})");
    // The optional is spelled out because the two branches of the conditional need a common type,
    // and a QString and std::nullopt have none.
    auto* screen = new TalkLibraryScreen(workspace.data(), QStringLiteral("t1"),
                                         state == QStringLiteral("one-call") ? std::optional<QString>(QStringLiteral("c1"))
                                                                             : std::nullopt);
    // The remaining states, "media", "empty" and "one-call", leave the screen on the category it
    // starts with.
    if (category == QStringLiteral("voice"))
        screen->setCategory(Components::Schemas::TalkMediaCategory::voice);
    else if (category == QStringLiteral("files"))
        screen->setCategory(Components::Schemas::TalkMediaCategory::files);
    return screen;
}

// A player that plays nothing and shows one picture.
class StillPlayer : public TalkMediaPlayer {
public:
    explicit StillPlayer(int index) : index_(index) {}
    // The controls do nothing, so no call from a widget can move the player away from the values
    // below.
    void play(double) override {}
    void pause() override {}
    void setRate(double) override {}
    void setVolume(double) override {}
    void seek(double) override {}
    // Position 8 of 12 puts progress at two thirds, fixed.
    double duration() const override { return 12; }
    double position() const override { return 8; }
    // A rate of 1 reads as running although the position stands still. The preview's player
    // overrides it with 0 to appear paused.
    double rate() const override { return 1; }
    bool failed() const override { return false; }
    // Drawn anew on each call, and square, unlike the default size of picture().
    QImage frame() const override { return picture(index_, {240, 240}); }

private:
    int index_;
};

// Created on first use and then kept until the program ends, so what one state starts is still
// there for the next. Its players show picture 2, whereas the notes' own players use 0 and 1,
// which makes it visible which of them supplies the frame.
TalkVoicePlayback& stillPlayback()
{
    static TalkVoicePlayback playback([](const QString&) { return std::make_unique<StillPlayer>(2); });
    return playback;
}

QWidget* videoNotes(GalleryWorkspace&, const QString& state)
{
    TalkVoicePlayback& playback = stillPlayback();
    // Without this, a note started by the state "playing" would still be on when "looping" is
    // built.
    playback.stop();
    if (state == QStringLiteral("playing")) {
        // The id has to be that of the first note below, since it is how the note and the shared
        // playback refer to the same recording. The loader returns its bytes at once, without any
        // request.
        playback.toggle(QStringLiteral("vn1"), QString(), QStringLiteral("Aigerim"), true, QStringLiteral("mp4"),
                        [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("media"); }, nullptr);
        playback.poll();
    }
    auto* screen = new QWidget();
    auto* row = new QHBoxLayout(screen);
    // The outer lambda may capture by reference, because it is used just within this function. The
    // inner ones are kept by the widget and take copies of loads and index.
    const auto note = [&](const QString& id, const QString& badge, int index, bool loads) {
        // An exception thrown inside the coroutine does not leave this call; the task holds it and
        // throws it again to whoever awaits it. That is how a note meets a failed download.
        TalkVideoNote::Source source{id, QStringLiteral("file-") + id, [loads]() -> QCoro::Task<QByteArray> {
                                         if (!loads)
                                             throw std::runtime_error("offline");
                                         co_return QByteArray("video");
                                     }};
        return new TalkVideoNote(
            std::move(source), playback, true, [] {}, badge, screen,
            [index](const QString&) { return std::make_unique<StillPlayer>(index); },
            [index](QString) -> QCoro::Task<QImage> { co_return picture(index, {240, 240}); });
    };
    // The first note loads and the second fails, in both states, so the two looks are seen next to
    // each other.
    row->addWidget(note(QStringLiteral("vn1"), QStringLiteral("14:05"), 0, true));
    row->addWidget(note(QStringLiteral("vn2"), QStringLiteral("14:07"), 1, false));
    return screen;
}

QWidget* videoPreview(GalleryWorkspace&, const QString& state)
{
    const bool failed = state == QStringLiteral("failed");
    // Adds the two cases the preview needs: paused, with rate 0 and a frame, and broken, where
    // failed() is true and the frame is a null image.
    class Player final : public StillPlayer {
    public:
        Player(bool broken) : StillPlayer(3), broken_(broken) {}
        double rate() const override { return 0; }
        bool failed() const override { return broken_; }
        QImage frame() const override { return broken_ ? QImage() : StillPlayer::frame(); }

    private:
        bool broken_;
    };
    // The factory ignores the URL, so the player it makes opens nothing.
    return new VideoPreview(QUrl(QStringLiteral("https://service.test/cdn/intro.mp4")), false, nullptr,
                            [failed](const QUrl&) { return std::make_unique<Player>(failed); });
}

// The initialiser is run for its calls to Gallery::add. The screen functions are passed by address
// and share one signature: a workspace and a state in, a new widget out.
const bool registered = [] {
    Gallery::add({QStringLiteral("talk-library"),
                  {QStringLiteral("media"), QStringLiteral("voice"), QStringLiteral("files"), QStringLiteral("empty"),
                   QStringLiteral("one-call")},
                  QSize(480, 640), &library});
    Gallery::add({QStringLiteral("talk-video-note"), {QStringLiteral("looping"), QStringLiteral("playing")},
                  QSize(720, 320), &videoNotes});
    Gallery::add({QStringLiteral("video-preview"), {QStringLiteral("paused"), QStringLiteral("failed")}, QSize(480, 270),
                  &videoPreview});
    return true;
}();

}  // namespace talk_library_screens
