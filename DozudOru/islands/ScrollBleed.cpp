#include "DozudOru/islands/ScrollBleed.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>

void scrollBleed(QScrollArea* area, int inset)
{
    area->setFrameShape(QFrame::NoFrame);
    QWidget* content = area->widget();
    if (!content || !content->layout())
        return;
    const QMargins margins = content->layout()->contentsMargins();
    content->layout()->setContentsMargins(inset, margins.top(), inset, margins.bottom());
}
