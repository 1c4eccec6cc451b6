#include "DozudOru/talk/composer/TalkNotePreview.h"

#include "design-system/Theme.h"
#include "platform/media/VideoNoteRecorder.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

TalkNotePreview::TalkNotePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.notePreview"));
    setFixedSize(168, 168);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TalkNotePreview::~TalkNotePreview()
{
    release();
}

void TalkNotePreview::show(VideoNoteRecorder* recorder)
{
    if (recorder && recorder == recorder_)
        return;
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
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    painter.fillPath(circle, Theme::surface2().current());
    if (frame_.isNull())
        return;
    painter.setClipPath(circle);
    // The middle square of the camera's picture fills the circle.
    const int side = std::min(frame_.width(), frame_.height());
    const QRect square((frame_.width() - side) / 2, (frame_.height() - side) / 2, side, side);
    painter.drawImage(circle.boundingRect(), frame_, square);
}
