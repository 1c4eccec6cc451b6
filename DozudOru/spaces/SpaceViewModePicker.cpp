#include "DozudOru/spaces/SpaceViewModePicker.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

SpaceViewModePicker::SpaceViewModePicker(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [mode, word] : wireWords(SpaceViewMode{})) {
        auto* button = new QPushButton(this);
        button->setObjectName(name + QLatin1Char('.') + QLatin1String(word));
        button->setCheckable(true);
        layout->addWidget(button, 1);
        segments_.append(button);
        connect(button, &QPushButton::clicked, this, [this, mode = mode] {
            setMode(mode);
            Q_EMIT chosen(mode);
        });
    }
    retranslate();
}

void SpaceViewModePicker::setMode(std::optional<SpaceViewMode> mode)
{
    mode_ = mode;
    for (int i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(mode && int(*mode) == i);
}

QPushButton* SpaceViewModePicker::segment(SpaceViewMode mode) const
{
    return segments_.value(int(mode));
}

void SpaceViewModePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SpaceViewModePicker::retranslate()
{
    for (int i = 0; i < segments_.size(); ++i)
        segments_[i]->setText(modeTitle(SpaceViewMode(i)));
}
