#include "DozudOru/islands/ClampedLabel.h"

#include <QtCore/QEvent>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>

namespace clamped_label {

// The width a label that has none yet is measured at for its size hint.
constexpr int hintCharacters = 40;
// Tall enough for any clamp: the height QLabel lays its text out in.
constexpr int measuredHeight = 2000;

}  // namespace clamped_label

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QLabel(parent), maxLines_(qMax(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(maxLines_ > 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ClampedLabel::setFullText(const QString& text)
{
    if (text != full_)
        heights_.fill({-1, 0});
    full_ = text;
    setAccessibleName(text);
    refit();
}

QString ClampedLabel::clamp(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    if (width <= 0)
        return text;
    QTextLayout layout(text, font);
    // A word longer than the line (an address) breaks where it must rather
    // than running past the edge.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

void ClampedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void ClampedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitted_.reset();
        heights_.fill({-1, 0});
        refit();
    }
}

int ClampedLabel::horizontalExtra() const
{
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
}

int ClampedLabel::verticalExtra() const
{
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom() + 2 * margin();
}

int ClampedLabel::heightForWidth(int width) const
{
    if (full_.isEmpty())
        return QLabel::heightForWidth(width);
    for (const auto& [at, height] : heights_)
        if (at == width)
            return height;
    const int height = measure(width);
    heights_[2] = heights_[1];
    heights_[1] = heights_[0];
    heights_[0] = {width, height};
    return height;
}

// As QLabel measures a plain text for a width, for the clamp at that width.
int ClampedLabel::measure(int width) const
{
    const int inner = qMax(width - horizontalExtra(), 0);
    const QString shown = clamp(full_, font(), inner, maxLines_);
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect bounds = fontMetrics().boundingRect(0, 0, inner, clamped_label::measuredHeight, flags, shown);
    return qMax(bounds.height() + verticalExtra(), minimumHeight());
}

// Before a layout sized it, a wrapping label hints the height of all its
// lines: its layout asks it for its height at its width anyway, and a text
// measured at a width it will not have is measured for nothing.
QSize ClampedLabel::sizeHint() const
{
    if (full_.isEmpty())
        return QLabel::sizeHint();
    const int nominal = fontMetrics().averageCharWidth() * clamped_label::hintCharacters + horizontalExtra();
    if (fitted_)
        return QSize(fitted_->second + horizontalExtra(), heightForWidth(fitted_->second + horizontalExtra()));
    if (maxLines_ == 1)
        return QSize(nominal, heightForWidth(nominal));
    const QString lines = QStringList(maxLines_, QStringLiteral("X")).join(QLatin1Char('\n'));
    const QRect bounds = fontMetrics().boundingRect(0, 0, nominal, clamped_label::measuredHeight, int(alignment()), lines);
    return QSize(nominal, bounds.height() + verticalExtra());
}

// One line, and room for the ellipsis.
QSize ClampedLabel::minimumSizeHint() const
{
    if (full_.isEmpty())
        return QLabel::minimumSizeHint();
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(QStringLiteral("\u2026")) + horizontalExtra(),
                 metrics.height() + verticalExtra());
}

// A label no layout has sized yet holds its whole text: clamping it at the
// size every new widget starts with would be measured for nothing.
void ClampedLabel::refit()
{
    if (!testAttribute(Qt::WA_Resized)) {
        fitted_.reset();
        setText(full_);
        return;
    }
    const int width = qMax(this->width() - horizontalExtra(), 0);
    if (fitted_ && fitted_->first == full_ && fitted_->second == width)
        return;
    fitted_.emplace(full_, width);
    const QString shown = clamp(full_, font(), width, maxLines_);
    if (shown != text())
        setText(shown);
}
