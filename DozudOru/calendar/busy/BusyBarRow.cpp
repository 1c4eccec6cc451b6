#include "DozudOru/calendar/busy/BusyBarRow.h"

#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "design-system/Theme.h"
#include "design-system/ui/ChoiceButtonAccessible.h"

#include <QtWidgets/QHBoxLayout>

BusyBarRow::BusyBarRow(QWidget* parent) : QScrollArea(parent), content_(new QWidget), layout_(new QHBoxLayout(content_))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidgetResizable(true);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::s));
    setWidget(content_);
    viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
}

void BusyBarRow::clear()
{
    // A chip being clicked may be among them: they go later.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

CapsuleChip* BusyBarRow::restart(const QString& layerTitle, bool shown)
{
    clear();
    auto* chip = new CapsuleChip(layerTitle);
    CapsuleChip::Look look;
    look.fill = shown ? &Theme::primary() : &Theme::surface2();
    look.fillOpacity = shown ? 0.15 : 1;
    look.text = shown ? &Theme::primary() : &Theme::textMuted();
    chip->setLook(look);
    chip->setCheckable(true);
    ChoiceButtonAccessible::apply(chip);
    chip->setChecked(shown);
    layout_->addWidget(chip);
    return chip;
}

void BusyBarRow::add(QWidget* widget)
{
    layout_->addWidget(widget, 0, Qt::AlignVCenter);
}

void BusyBarRow::finish()
{
    layout_->addStretch(1);
    updateGeometry();
}

QSize BusyBarRow::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), content_->sizeHint().height()};
}
