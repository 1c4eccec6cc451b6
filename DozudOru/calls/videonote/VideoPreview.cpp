/*
 * Shows one video with a play control, a mute button and a failure line, driving a player that
 * exists only between appear() and disappear(). A timer calls poll(), which reads the player's
 * rate, position and failure and turns them into playing_ and failed_; refresh() and paintEvent()
 * show those flags. A press on play or pause acts on the player first and updates the flags at
 * once, so the control answers before the next tick. The mute choice is kept in muted_ and handed
 * to each player that makePlayer() creates.
 */
#include "DozudOru/calls/videonote/VideoPreview.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/talk/bubbles/TalkQtMediaPlayer.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/BlurredShadow.h"
#include "l10n/generated/ProductMedia.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

namespace video_preview {

constexpr double cornerRadius = 16;
constexpr int controlSize = 48;
constexpr int inset = 8;
// The control's shadow: black at a third, blurred over 3 points, not moved.
constexpr double shadowRadius = 3;
const QColor shadowColour(0, 0, 0, 84);
// How close to its end a stopped video counts as finished.
constexpr double endSlack = 0.05;

}  // namespace video_preview

VideoPreview::Factory VideoPreview::qtFactory()
{
    return [](const QUrl& source) -> std::unique_ptr<TalkMediaPlayer> {
        return std::make_unique<TalkQtMediaPlayer>(source);
    };
}

VideoPreview::VideoPreview(QUrl url, bool autoPlay, QWidget* parent, Factory factory)
    : Screen(parent), url_(std::move(url)), autoPlay_(autoPlay), factory_(std::move(factory))
{
    setObjectName(QStringLiteral("videoPreview"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    mute_ = new TalkCallRoundButton(QStringLiteral("videoPreview.mute"), QSize(40, 40), this);
    // Dark under its white symbol, whatever the picture behind it.
    const QString shade = QStringLiteral("#000000");
    mute_->setFill(DynamicColor(shade, shade, 0.5));
    connect(mute_, &QAbstractButton::clicked, this, &VideoPreview::toggleMute);
    poll_.setInterval(pollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &VideoPreview::poll);
    // Leaving the foreground pauses; coming back does not resume.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && player_) {
            player_->pause();
            // Clearing playing_ here, not at the next tick, keeps poll() from taking this pause
            // for the end of the video when it falls within endSlack of it.
            setPlaying(false);
        }
    });
    refresh();
}

VideoPreview::~VideoPreview() = default;

void VideoPreview::appear()
{
    // Set afresh at each appearance, so a mute choice made during an earlier showing is not
    // carried over. It must come before makePlayer(), which derives the new player's volume from
    // it.
    muted_ = autoPlay_;
    makePlayer();
    if (autoPlay_)
        player_->play(1.0);
    poll();
    poll_.start();
}

void VideoPreview::disappear()
{
    poll_.stop();
    if (player_)
        player_->pause();
    // Without a player, poll() and togglePlay() return early, so a late press does nothing until
    // the next appear().
    player_.reset();
    setPlaying(false);
}

void VideoPreview::makePlayer()
{
    // Assigning destroys an earlier player and its signal connection with it, so a retry needs no
    // disconnect.
    player_ = factory_(url_);
    player_->setVolume(muted_ ? 0 : 1);
    connect(player_.get(), &TalkMediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

void VideoPreview::togglePlay()
{
    if (!player_)
        return;
    if (playing_) {
        player_->pause();
        setPlaying(false);
        return;
    }
    // A failed player is replaced, not restarted. The new one gets the current mute state, and the
    // poll() below reads failed_ again from it, so the failure line returns if it has failed
    // already.
    if (failed_) {
        makePlayer();
        failed_ = false;
    }
    player_->play(1.0);
    poll();
}

void VideoPreview::toggleMute()
{
    muted_ = !muted_;
    if (player_)
        player_->setVolume(muted_ ? 0 : 1);
    refresh();
}

void VideoPreview::poll()
{
    using namespace video_preview;
    if (!player_)
        return;
    // Read before setPlaying() below overwrites it: the end counts only on the step from running
    // to stopped. A pause by the user has already cleared playing_, so pausing close to the end
    // does not rewind.
    const bool wasPlaying = playing_;
    failed_ = player_->failed();
    const bool running = player_->rate() > 0;
    // With a length of 10, a stop at 9.96 is past the 9.95 mark and rewinds, while one at 9.5
    // stays where it is. The test for a length above 0 matters while the duration reads 0:
    // position 0 would otherwise count as the end, being more than -0.05.
    const double length = player_->duration();
    // The end shows the first frame again, paused.
    if (wasPlaying && !running && length > 0 && player_->position() >= length - endSlack)
        player_->seek(0);
    setPlaying(running);
    refresh();
}

void VideoPreview::setPlaying(bool playing)
{
    if (playing_ == playing)
        return;
    playing_ = playing;
    refresh();
}

void VideoPreview::refresh()
{
    const QString label = playing_ ? L10n::ProductMedia::pause() : L10n::ProductMedia::play();
    setAccessibleName(label);
    mute_->setSymbol(muted_ ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill"));
    const QString muteLabel = muted_ ? L10n::ProductMedia::unmute() : L10n::ProductMedia::mute();
    mute_->setAccessibleName(muteLabel);
    mute_->setToolTip(muteLabel);
    update();
}

void VideoPreview::resizeEvent(QResizeEvent*)
{
    using namespace video_preview;
    mute_->move(width() - inset - mute_->width(), height() - inset - mute_->height());
}

void VideoPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        togglePlay();
}

// Drawn once for each symbol and screen scale: blurring it again for every
// frame of the video would cost a frame's time for a picture that stays.
const QPixmap& VideoPreview::controlPicture(qreal scale)
{
    using namespace video_preview;
    const QString symbol = playing_ ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill");
    if (controlPicture_.isNull() || controlSymbol_ != symbol || controlPicture_.devicePixelRatio() != scale) {
        // Leaves room for the blur on each side: 48 + 2 × 3 = 54 points, which is 108 pixels at a
        // scale of 2. The ratio is set before painting so that the painter works in points.
        const double side = controlSize + 2 * shadowRadius;
        QPixmap picture((QSizeF(side, side) * scale).toSize());
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        const QRectF control(shadowRadius, shadowRadius, controlSize, controlSize);
        BlurredShadow::paint(painter, QRectF(0, 0, side, side), shadowColour, shadowRadius, QPointF(0, 0),
                             [control, symbol](QPainter& p) { SymbolTable::paint(p, control, symbol, Qt::white); });
        controlPicture_ = picture;
        controlSymbol_ = symbol;
    }
    return controlPicture_;
}

void VideoPreview::paintEvent(QPaintEvent*)
{
    using namespace video_preview;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.setClipPath(frame);
    painter.fillPath(frame, Qt::black);
    const QImage picture = player_ ? player_->frame() : QImage();
    if (!picture.isNull()) {
        // The whole picture stays visible, with black bars where the shapes differ. In a 480 × 270
        // widget a 1080 × 1920 picture becomes about 152 × 270 and starts about 164 from the left.
        const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture);
    }
    // The big control, over a soft shadow so that it reads on light video.
    const QRectF control(width() / 2.0 - controlSize / 2.0, height() / 2.0 - controlSize / 2.0, controlSize, controlSize);
    painter.drawPixmap(control.adjusted(-shadowRadius, -shadowRadius, shadowRadius, shadowRadius).topLeft(),
                       controlPicture(painter.device()->devicePixelRatioF()));
    // The failure text is a layer of its own, centred over the frame.
    if (failed_) {
        const QFont font = TypeScale::font(TypeScale::Style::footnote);
        const QString text = L10n::ProductMedia::failed();
        const QFontMetricsF metrics(font);
        const QSizeF box(metrics.horizontalAdvance(text) + 2 * inset, metrics.height() + 2 * inset);
        const QRectF line(width() / 2.0 - box.width() / 2, height() / 2.0 - box.height() / 2, box.width(), box.height());
        painter.fillRect(line, QColor(0, 0, 0, 178));
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(line, Qt::AlignCenter, text);
    }
}
