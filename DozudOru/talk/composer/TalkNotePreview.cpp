/*
 * Shows the frames of a recorder as a round picture with a soft shadow. show() hands the recorder
 * a callback that stores each frame and asks for a repaint; paintEvent() draws whatever frame is
 * stored. A recorder is let go through release() before another is taken and when the widget is
 * destroyed, so one recorder at most feeds the circle.
 */
#include "DozudOru/talk/composer/TalkNotePreview.h"

#include "DozudOru/talk/composer/FloatOver.h"
#include "design-system/Theme.h"
#include "platform/media/VideoNoteRecorder.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

namespace talk_note_preview {

constexpr int side = 168;
constexpr int shadow = 8;
constexpr int lift = 178;

}  // namespace talk_note_preview

// The fixed size is 168 + 2 * 8 = 184 on each side. Mouse events pass through to what lies
// beneath.
TalkNotePreview::TalkNotePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.notePreview"));
    // The circle and the room its shadow takes around it.
    setFixedSize(talk_note_preview::side + 2 * talk_note_preview::shadow,
                 talk_note_preview::side + 2 * talk_note_preview::shadow);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TalkNotePreview::~TalkNotePreview()
{
    release();
}

void TalkNotePreview::show(VideoNoteRecorder* recorder)
{
    // A null recorder never returns here, so the circle is hidden even if the recorder has been
    // destroyed meanwhile and recorder_ has become null by itself.
    if (recorder && recorder == recorder_)
        return;
    // Must come before recorder_ is replaced, since it detaches the recorder still held there.
    // Clearing the frame keeps the last picture of one recording from opening the next.
    release();
    frame_ = QImage();
    update();
    recorder_ = recorder;
    if (recorder) {
        // The recorder may outlive the preview.
        recorder->setPreview([self = QPointer<TalkNotePreview>(this)](const QImage& frame) {
            if (!self)
                return;
            self->frame_ = frame;
            self->update();
        });
    }
    setVisible(recorder != nullptr);
}

void TalkNotePreview::placeOver(QWidget* rowTop, QWidget* rowEnd)
{
    QWidget* window = rowEnd->window();
    // Measured in window coordinates, as the two widgets may have different parents. With rowTop
    // at y 500 and rowEnd at y 540 this is 40, and 40 + 178 + 8 = 226 is passed on.
    const int above = rowEnd->mapTo(window, QPoint()).y() - rowTop->mapTo(window, QPoint()).y();
    floatOver(this, rowEnd, above + talk_note_preview::lift + talk_note_preview::shadow);
}

void TalkNotePreview::release()
{
    // The camera stops turning pictures into frames for nobody.
    if (recorder_)
        recorder_->setPreview({});
    recorder_.clear();
}

void TalkNotePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    using namespace talk_note_preview;
    const QRectF round(shadow, shadow, side, side);
    // A soft shadow of black at a third, fading out over its radius.
    QRadialGradient fade(round.center(), side / 2.0 + shadow);
    // The circle's rim as a share of the gradient's radius: 84 / 92, about 0.91. The black stays
    // even up to there and fades over the last 8 points; the disc drawn next covers the even part.
    const double edge = (side / 2.0) / (side / 2.0 + shadow);
    fade.setColorAt(0, QColor(0, 0, 0, 84));
    fade.setColorAt(edge, QColor(0, 0, 0, 84));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawEllipse(round.adjusted(-shadow, -shadow, shadow, shadow));
    QPainterPath circle;
    circle.addEllipse(round);
    painter.fillPath(circle, Theme::surface2().current());
    // Until the first frame arrives the plain disc stands in for the picture.
    if (frame_.isNull())
        return;
    painter.setClipPath(circle);
    // The middle square of the camera's picture fills the circle.
    const int side = std::min(frame_.width(), frame_.height());
    // A frame of 640 by 480 gives a square of 480 starting at x 80, y 0, so the picture is cropped
    // at the sides and not stretched.
    const QRect square((frame_.width() - side) / 2, (frame_.height() - side) / 2, side, side);
    painter.drawImage(circle.boundingRect(), frame_, square);
}
