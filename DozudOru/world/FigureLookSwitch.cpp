/*
 * Hosts one child figure without margins and forwards its size questions to it, so layouts treat
 * the switch like the figure itself. A change of the pixel world setting runs rebuild(), which
 * asks the derived class for a new figure.
 */
#include "DozudOru/world/FigureLookSwitch.h"

#include "DozudOru/world/PixelWorldSetting.h"

#include <QtWidgets/QVBoxLayout>

FigureLookSwitch::FigureLookSwitch(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &FigureLookSwitch::rebuild);
}

void FigureLookSwitch::rebuild()
{
    pixel_ = PixelWorldSetting::enabled();
    QWidget* next = make(pixel_);
    if (figure_) {
        // The item that held the old figure is ours to delete.
        delete layout()->replaceWidget(figure_, next);
        // replaceWidget only takes the old figure out of the layout; the widget itself still has
        // to be deleted.
        delete figure_;
    } else {
        layout()->addWidget(next);
    }
    figure_ = next;
    // The new look may have another size, so the parent's layout has to ask again.
    updateGeometry();
}

bool FigureLookSwitch::hasHeightForWidth() const
{
    return figure_ && figure_->hasHeightForWidth();
}

int FigureLookSwitch::heightForWidth(int width) const
{
    return figure_ ? figure_->heightForWidth(width) : -1;
}

QSize FigureLookSwitch::sizeHint() const
{
    return figure_ ? figure_->sizeHint() : QWidget::sizeHint();
}
