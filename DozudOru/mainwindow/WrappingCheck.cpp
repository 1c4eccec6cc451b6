/*
 * Sets a wrapping label and a switch in one row and makes the label part of the switch's press
 * area: the constructor puts an event filter on the label, and the filter turns a left release
 * there into a toggle.
 */
#include "DozudOru/mainwindow/WrappingCheck.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

WrappingCheck::WrappingCheck(const QString& text, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(this)), text_(ThemedText::label(text, TypeScale::Style::body, Theme::text()))
{
    // An on/off row of a form: the program's switch at the trailing edge,
    // after its text, as the form's other switches stand.
    ZazorStyle::setSwitch(box_);
    // The switch carries no text of its own, so assistive tools get the label's.
    box_->setAccessibleName(text);
    text_->setParent(this);
    text_->setBuddy(box_);
    text_->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    // The stretch gives the label the spare width.
    row->addWidget(text_, 1);
    row->addWidget(box_, 0, Qt::AlignTop);
}

bool WrappingCheck::eventFilter(QObject* watched, QEvent* event)
{
    // With the switch disabled, the release passes on unhandled.
    if (watched == text_ && event->type() == QEvent::MouseButtonRelease && box_->isEnabled()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        box_->toggle();
        box_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
