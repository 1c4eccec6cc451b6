/*
 * Lays out its child widgets by hand, without a QLayout: add and each resize both lead to place,
 * which positions or hides every child from its size hint. The size hints report the width all
 * children would need, so a parent layout can offer that much, while the minimum asks for the
 * first child alone.
 */
#include "DozudOruWidgets/views/FittingRow.h"

#include <QtGui/QResizeEvent>

FittingRow::FittingRow(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FittingRow::add(QWidget* widget)
{
    // The row becomes the Qt parent and so deletes the widget. setParent also hides it, which is
    // why place has to run afterwards to show it.
    widget->setParent(this);
    widgets_.append(widget);
    updateGeometry();
    place();
}

QSize FittingRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QWidget* widget : widgets_) {
        const QSize hint = widget->sizeHint();
        // Spacing goes between widgets and not before the first: widths 50, 60 and 40 with spacing
        // 6 give 162.
        width += (width > 0 ? spacing_ : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize FittingRow::minimumSizeHint() const
{
    // The first one always fits; the others come as room allows.
    return widgets_.isEmpty() ? QSize() : QSize(widgets_.first()->sizeHint().width(), sizeHint().height());
}

void FittingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void FittingRow::place()
{
    int x = 0;
    bool fits = true;
    for (QWidget* widget : widgets_) {
        const QSize hint = widget->sizeHint();
        // Once one widget fails, fits stays false, so a narrower one further on is not pulled
        // forward. With widths 50, 60, 40, spacing 6 and a row of 120, the second ends at 116 and
        // shows, the third would end at 162 and is hidden. At x 0 the test is skipped, so the
        // first shows even in a narrower row.
        fits = fits && (x == 0 || x + hint.width() <= width());
        widget->setVisible(fits);
        if (!fits)
            continue;
        widget->setGeometry(x, (height() - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + spacing_;
    }
}
