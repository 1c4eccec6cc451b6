#include "DozudOru/islands/ClampedLabel.h"

#include <QtCore/QEvent>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QLabel(parent), maxLines_(qMax(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(maxLines_ > 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ClampedLabel::setFullText(const QString& text)
{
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
        measured_.clear();
        heights_.fill({-1, 0});
        refit();
    }
}

int ClampedLabel::heightForWidth(int width) const
{
    if (measured_ != text() || measured_.isNull()) {
        measured_ = text();
        heights_.fill({-1, 0});
    }
    for (const auto& [at, height] : heights_)
        if (at == width)
            return height;
    const int height = QLabel::heightForWidth(width);
    heights_[1] = heights_[0];
    heights_[0] = {width, height};
    return height;
}

void ClampedLabel::refit()
{
    const int width = contentsRect().width();
    if (fitted_ && fitted_->first == full_ && fitted_->second == width)
        return;
    fitted_.emplace(full_, width);
    const QString shown = clamp(full_, font(), width, maxLines_);
    if (shown != text())
        setText(shown);
}
