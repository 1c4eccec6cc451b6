/*
 * Draws a label's text cut to the width of its contents, working the cut out anew from the full
 * text whenever it is asked for. Painting, the tooltip and the test for a cut all go through that
 * one computation, so they agree at any width. When a picture is kept, painting compares a record
 * of what the text depends on, raises a key if it differs, and copies the pixmap.
 */
#include "design-system/ui/ElidedLabel.h"

#include "design-system/Appearance.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // The cut counts characters, so the text has to be plain: cutting rich text could leave half a
    // tag.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::isElided() const
{
    return shownText() != text();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis and a letter: the rest may go. A text narrower
    // than that needs no more than its own width.
    const QMargins margins = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("W…")) + margins.left() + margins.right();
    // If the sample with margins takes 24 pixels, a label 15 wide in all asks for 15 and one 200
    // wide asks for 24.
    return {std::min(ellipsis, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The cut is tested when the tooltip is asked for, so a label widened since then shows
        // none.
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::setKeepsPicture(bool keeps)
{
    if (keeps == bool(picture_))
        return;
    // Letting the picture go also drops its count, so pictureDraws() returns to 0.
    picture_ = keeps ? std::make_unique<CachedPicture>() : nullptr;
    update();
}

void ElidedLabel::drawText(QPainter& painter) const
{
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_) {
        drawText(painter);
        return;
    }
    // The whole label as a picture, so the text lies where it would.
    Shown shown{text(),          font(), int(alignment()), int(layoutDirection()), isEnabled(),
                int(Appearance::instance().scheme()), contentsRect()};
    // The cut text needs no field of its own: it follows from the text, the font and the width of
    // the area.
    if (!(shown == shown_)) {
        shown_ = std::move(shown);
        ++shownKey_;
    }
    const QPixmap& picture = picture_->picture(size(), devicePixelRatioF(), palette().color(foregroundRole()), shownKey_,
                                               [this](QPainter& into) {
                                                   // As the widget's own painter starts.
                                                   into.setPen(palette().color(foregroundRole()));
                                                   into.setBrush(palette().brush(backgroundRole()));
                                                   into.setFont(font());
                                                   into.setLayoutDirection(layoutDirection());
                                                   into.setRenderHint(QPainter::Antialiasing, false);
                                                   drawText(into);
                                               });
    painter.drawPixmap(0, 0, picture);
}
