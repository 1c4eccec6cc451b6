/*
 * Paints a round video message and runs its muted preview. loadPreview() writes the clip to a
 * temporary file and loops it silently in player_; disappear() releases both. playbackChanged()
 * follows the shared playback: while that has this message, the own loop is paused and the shared
 * player's frames may be painted instead. picture() makes this choice for paintEvent(), and a
 * timer polls for the end of the loop. A click only calls play_.
 */
#include "DozudOru/calls/videonote/TalkVideoNote.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/media/TalkMediaPrep.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QFile>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace talk_video_note {

// Time between two looks at the muted loop, and so roughly the longest it rests on its last frame
// before it restarts.
constexpr int loopCheckMilliseconds = 120;
// How close to its end a stopped loop counts as finished.
constexpr double endSlack = 0.05;

// The picture filling the square, cropped to its shape.
void drawFilled(QPainter& painter, const QRectF& box, const QImage& image)
{
    // Expanding makes the image cover the box and stick out on one axis. A 1600 x 900 image in a
    // 90 x 90 box at the origin becomes 160 x 90 and starts at x = -35; the caller's clip cuts off
    // the rest.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                             scaled.width(), scaled.height()),
                      image);
}

}  // namespace talk_video_note

// Takes the smallest of width - 120 (not below 0), 70 % of the width and maxDiameter. At width 300
// the first two are 180 and 210, so the margin decides; above 400 the 70 % is the smaller of the
// two.
int TalkVideoNote::diameter(int width)
{
    const double side = std::min(std::max(width - 120.0, 0.0), std::min(0.7 * width, double(maxDiameter)));
    return int(side);
}

TalkVideoNote::PosterMaker TalkVideoNote::defaultPosterMaker()
{
    return [](QString file) { return TalkMediaPrep::sharedTranscoder()->frame(file, 0, TalkMediaPrep::posterMaxPixels); };
}

TalkVideoNote::TalkVideoNote(Source source, TalkVoicePlayback& playback, bool showActiveVideo, std::function<void()> play,
                             QString badge, QWidget* parent, TalkMediaPlayer::Factory factory, PosterMaker posterMaker)
    : Screen(parent),
      source_(std::move(source)),
      playback_(playback),
      showActiveVideo_(showActiveVideo),
      play_(std::move(play)),
      badge_(std::move(badge)),
      factory_(std::move(factory)),
      posterMaker_(std::move(posterMaker))
{
    using namespace talk_video_note;
    setObjectName(QStringLiteral("talk.videoNote"));
    setAccessibleName(L10n::Talk::videoNote());
    setAccessibleDescription(badge_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    // Set before the playbackChanged() call below, which therefore sees no switch and only
    // attaches to the shared player and repaints.
    wasActive_ = active();
    loop_.setInterval(loopCheckMilliseconds);
    connect(&loop_, &QTimer::timeout, this, &TalkVideoNote::keepLooping);
    connect(&playback_, &TalkVoicePlayback::changed, this, &TalkVideoNote::playbackChanged);
    addAppearanceTask(QStringLiteral("preview"), [this](TaskGuard) { return loadPreview(); });
    setTaskId(QStringLiteral("preview"), source_.fileId);
    playbackChanged();
}

// Without this a note destroyed while its preview is loaded would leave the temporary clip on
// disk.
TalkVideoNote::~TalkVideoNote()
{
    disappear();
}

bool TalkVideoNote::active() const
{
    return playback_.id() == source_.messageId;
}

// The shared player comes first, so the active message shows the picture that belongs to the
// running sound. With none, paintEvent() is left with the poster or the symbol.
TalkVideoNote::Picture TalkVideoNote::picture() const
{
    if (active() && showActiveVideo_ && playback_.player())
        return Picture::shared;
    if (local_ && player_ && !reduceMotion_)
        return Picture::own;
    return Picture::none;
}

bool TalkVideoNote::looping() const
{
    return player_ && player_->rate() > 0;
}

void TalkVideoNote::setFileId(const QString& fileId)
{
    if (source_.fileId == fileId)
        return;
    // A load still waiting for the old file compares its own copy of the id with this one and
    // drops its bytes.
    source_.fileId = fileId;
    setTaskId(QStringLiteral("preview"), fileId);
}

void TalkVideoNote::setShowActiveVideo(bool show)
{
    if (showActiveVideo_ == show)
        return;
    showActiveVideo_ = show;
    update();
}

void TalkVideoNote::setPoster(const QImage& poster)
{
    // Only fills an empty place: a poster already held stays, and a null image is ignored.
    if (!poster_.isNull() || poster.isNull())
        return;
    poster_ = poster;
    update();
}

void TalkVideoNote::setReduceMotion(bool reduce)
{
    if (reduceMotion_ == reduce)
        return;
    reduceMotion_ = reduce;
    // Turning it on halts a running loop. Turning it off resumes the loop unless this message is
    // active in the shared playback; without a player startOwn() does nothing.
    if (reduce && player_) {
        player_->pause();
        loop_.stop();
    } else if (!active()) {
        startOwn();
    }
    update();
}

QSize TalkVideoNote::sizeHint() const
{
    return {maxDiameter + 120, maxDiameter};
}

// The widget can be destroyed at either wait, so `self` is tested after both before a member is
// touched. A failed load or write ends quietly, and the note keeps its poster or symbol.
QCoro::Task<> TalkVideoNote::loadPreview()
{
    using namespace talk_video_note;
    if (local_)
        co_return;
    const QPointer<TalkVideoNote> self(this);
    const QString fileId = source_.fileId;
    QByteArray bytes;
    try {
        bytes = co_await source_.load();
    } catch (const std::exception&) {
        co_return;
    }
    // Gone, hidden or moved to another file meanwhile: the bytes are dropped.
    if (!self || !isAppeared() || local_ || source_.fileId != fileId)
        co_return;
    const QString path = PrivateTemp::newPath(QStringLiteral("talk-note-"), QStringLiteral(".mp4"));
    if (path.isEmpty() || !PrivateTemp::write(path, bytes)) {
        QFile::remove(path);
        co_return;
    }
    // Set only once the file is complete. From here until disappear() another run returns at its
    // first check, so the clip is not fetched twice.
    local_ = path;
    player_ = factory_(path);
    player_->setVolume(0);
    connect(player_.get(), &TalkMediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    // If the message is already active the loop stays still; playbackChanged() starts it when the
    // playback moves on.
    if (!active())
        startOwn();
    update();
    if (!poster_.isNull())
        co_return;
    // The still is asked for last, so that the loop need not wait for it.
    const QImage still = co_await posterMaker_(path);
    if (self && !still.isNull()) {
        poster_ = still;
        update();
    }
}

// Does not test active() itself: each caller has made sure that the shared playback is not on this
// message.
void TalkVideoNote::startOwn()
{
    if (!player_ || reduceMotion_)
        return;
    player_->play(1.0);
    loop_.start();
}

void TalkVideoNote::keepLooping()
{
    using namespace talk_video_note;
    // A loop that reached its end starts again from the first frame.
    if (!player_ || player_->rate() > 0)
        return;
    // A rate of 0 alone may also be a pause or a start still pending, so the position decides:
    // with a length of 10.0, 9.96 counts as the end and 9.90 does not. A length of 0 is passed
    // over.
    const double length = player_->duration();
    if (length > 0 && player_->position() >= length - endSlack) {
        player_->seek(0);
        player_->play(1.0);
    }
}

// changed() also comes for news that does not concern this note, so the loop is touched only when
// the message becomes active or stops being so. The shared player is compared separately, as it
// can be replaced without such a switch.
void TalkVideoNote::playbackChanged()
{
    const bool nowActive = active();
    if (nowActive != wasActive_) {
        wasActive_ = nowActive;
        if (nowActive && player_) {
            player_->pause();
            loop_.stop();
        } else if (!nowActive) {
            startOwn();
        }
    }
    if (sharedPlayer_ != playback_.player()) {
        // Otherwise frames of the old player would go on repainting this note.
        if (sharedPlayer_)
            disconnect(sharedPlayer_, nullptr, this, nullptr);
        sharedPlayer_ = playback_.player();
        if (sharedPlayer_)
            connect(sharedPlayer_, &TalkMediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    }
    update();
}

// The player goes before the file, because some systems refuse to delete a file that is still
// open. Clearing local_ lets the next loadPreview() fetch the clip again; poster_ is kept, so the
// note has a still at once. Calling it twice is harmless.
void TalkVideoNote::disappear()
{
    loop_.stop();
    if (player_) {
        player_->pause();
        player_.reset();
    }
    if (local_) {
        QFile::remove(*local_);
        local_.reset();
    }
    update();
}

QRectF TalkVideoNote::circle() const
{
    // In a layout the height is diameter(width); a host may give the note
    // just the square its bubble keeps for it.
    const double side = std::min(width(), height());
    // Centres the circle: a note 400 wide and 280 high gets a side of 280, starting 60 from the
    // left.
    return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
}

void TalkVideoNote::paintEvent(QPaintEvent*)
{
    using namespace talk_video_note;
    const QRectF box = circle();
    if (box.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath round;
    round.addEllipse(box);
    // The clip holds only up to restore(); the ring, the marker and the badge are drawn without
    // it.
    painter.save();
    painter.setClipPath(round);
    painter.fillPath(round, Theme::surface2().current());
    if (!poster_.isNull()) {
        drawFilled(painter, box, poster_);
    } else {
        const double side = box.width() / 5;
        SymbolTable::paint(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), u"video",
                           Theme::textMuted().current());
    }
    // The moving frame goes over the poster, so until a player delivers its first frame the still
    // shows through and the circle does not flash empty.
    const Picture shown = picture();
    const QImage frame = shown == Picture::shared ? playback_.player()->frame()
                         : shown == Picture::own  ? player_->frame()
                                                  : QImage();
    if (!frame.isNull())
        drawFilled(painter, box, frame);
    painter.restore();

    if (shown == Picture::shared) {
        // The ring of progress, from the top, clockwise.
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // The inset keeps the 2 wide pen inside the circle.
        const QRectF ring = box.adjusted(2, 2, -2, -2);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. So 90 * 16
        // is the top and a negative span runs clockwise: progress 0.25 gives -1440, a quarter
        // turn.
        painter.drawArc(ring, 90 * 16, -int(std::clamp(playback_.progress(), 0.0, 1.0) * 360 * 16));
    } else if (shown == Picture::own) {
        // The muted marker at the top centre.
        const double mark = TypeScale::size(TypeScale::Style::caption) + 14;
        const QRectF marker(box.center().x() - mark / 2, box.top() + 6, mark, mark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawEllipse(marker);
        SymbolTable::paint(painter, marker.adjusted(7, 7, -7, -7), u"speaker.slash.fill", Qt::white);
    }
    if (!badge_.isEmpty()) {
        const QFont font = TypeScale::font(TypeScale::Style::caption2);
        const QFontMetricsF metrics(font);
        // Leaves 6 beside the text on each side and 3 above and below; the corner radius of half
        // the height rounds the ends fully.
        const QSizeF size(metrics.horizontalAdvance(badge_) + 12, metrics.height() + 6);
        const QRectF capsule(box.right() - 18 - size.width(), box.bottom() - 18 - size.height(), size.width(),
                             size.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 178));
        painter.drawRoundedRect(capsule, size.height() / 2, size.height() / 2);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(capsule, Qt::AlignCenter, badge_);
    }
}

void TalkVideoNote::mousePressEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that accepted the press. Other buttons are ignored here
    // and so pass on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TalkVideoNote::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the widget cancels the click. The test uses the whole rectangle, not the
    // painted circle.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && play_)
        play_();
}
