/*
 * Arranges checkable buttons in a row on a painted track and keeps one of them chosen. A segment's
 * index is its id in the button group, given in the order of adding. A click passes through the
 * group to setCurrent() and is then announced by chosen(). The choice is stored nowhere but in the
 * buttons' own check states.
 */
#include "design-system/ZazorSegmentedControl.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace zazor_segmented_control {
constexpr int inset = 2;
// ZazorStyle's segment radius of 7 plus the inset of 2; change them together to keep the corners
// matched.
constexpr qreal radius = 9;
} // namespace zazor_segmented_control

ZazorSegmentedControl::ZazorSegmentedControl(QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), group_(new QButtonGroup(this))
{
    using namespace zazor_segmented_control;
    layout_->setContentsMargins(inset, inset, inset, inset);
    layout_->setSpacing(inset);
    // The control keeps one segment checked itself, so that the owner may
    // also set a segment's check directly (or clear them all).
    group_->setExclusive(false);
    PaintedFill::declare(this, Theme::surface2());
    // Clicking the chosen segment has just unchecked it, so setCurrent() checks it again. It runs
    // before the signal, so a slot that calls current() sees the new index.
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        setCurrent(index);
        Q_EMIT chosen(index);
    });
}

QPushButton* ZazorSegmentedControl::addSegment(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    ZazorButtonRoles::set(button, ZazorButtonRole::segment);
    // count() is taken before the button joins the group, so the ids run 0, 1, 2.
    group_->addButton(button, count());
    layout_->addWidget(button, 1);
    return button;
}

QPushButton* ZazorSegmentedControl::segment(int index) const
{
    // Null for an index that no segment has.
    return qobject_cast<QPushButton*>(group_->button(index));
}

int ZazorSegmentedControl::count() const
{
    return int(group_->buttons().size());
}

int ZazorSegmentedControl::current() const
{
    // Should the owner have checked several segments, the first one in the group's list is
    // reported.
    for (QAbstractButton* button : group_->buttons())
        if (button->isChecked())
            return group_->id(button);
    return -1;
}

void ZazorSegmentedControl::setCurrent(int index)
{
    // Ids start at 0, so -1 matches none and clears them all, as does an index past the end.
    // setChecked() does not raise idClicked, so chosen() stays silent.
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(group_->id(button) == index);
}

void ZazorSegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface2().current());
    painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()), zazor_segmented_control::radius));
}
