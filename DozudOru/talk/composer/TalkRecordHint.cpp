/*
 * Draws a text bubble of fixed width whose height follows its text. setText() measures the wrapped
 * lines and sets the height, paintEvent() draws them within the same padding, and placeOver()
 * floats the bubble above a button.
 */
#include "DozudOru/talk/composer/TalkRecordHint.h"

#include "DozudOru/talk/composer/FloatOver.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

TalkRecordHint::TalkRecordHint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.recordHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set before any text, because setText() measures with this font.
    setFont(TypeScale::font(TypeScale::Style::footnote));
    setFixedWidth(hintWidth);
}

QRect TalkRecordHint::textRect() const
{
    // The width forces the wrapping; the height is just large enough never to limit the measured
    // text.
    return QRect(padding, padding, hintWidth - 2 * padding, 100000);
}

void TalkRecordHint::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    const QRect lines = fontMetrics().boundingRect(textRect(), Qt::AlignHCenter | Qt::TextWordWrap, text_);
    setFixedHeight(lines.height() + 2 * padding);
    update();
}

void TalkRecordHint::placeOver(QWidget* button)
{
    floatOver(this, button, lift);
}

void TalkRecordHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Text colour as the fill and surface colour for the words, the reverse of the usual pairing.
    painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), radius), Theme::text().current());
    painter.setPen(Theme::surface().current());
    painter.drawText(rect().adjusted(padding, padding, -padding, -padding), Qt::AlignCenter | Qt::TextWordWrap, text_);
}
