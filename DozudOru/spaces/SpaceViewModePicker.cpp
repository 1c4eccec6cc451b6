/*
 * Wraps a segmented control and uses a segment's index as the mode's enum value, so wireWords must
 * list the modes in enum order. A choice in the control is stored and passed on as a mode, while
 * setMode carries a mode to the control.
 */
#include "DozudOru/spaces/SpaceViewModePicker.h"

#include "design-system/ZazorSegmentedControl.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

SpaceViewModePicker::SpaceViewModePicker(const QString& name, QWidget* parent)
    : QWidget(parent), control_(new ZazorSegmentedControl(this))
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
    for (const auto& [mode, word] : wireWords(SpaceViewMode{}))
        control_->addSegment(name + QLatin1Char('.') + QLatin1String(word));
    connect(control_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        mode_ = SpaceViewMode(index);
        Q_EMIT chosen(SpaceViewMode(index));
    });
    // The segments were added with object names only; their titles are set here, once all of them
    // exist.
    retranslate();
}

void SpaceViewModePicker::setMode(std::optional<SpaceViewMode> mode)
{
    mode_ = mode;
    // No mode becomes -1, an index that no segment has.
    control_->setCurrent(mode ? int(*mode) : -1);
}

QPushButton* SpaceViewModePicker::segment(SpaceViewMode mode) const
{
    return control_->segment(int(mode));
}

void SpaceViewModePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SpaceViewModePicker::retranslate()
{
    for (int i = 0; i < control_->count(); ++i)
        control_->segment(i)->setText(modeTitle(SpaceViewMode(i)));
}
