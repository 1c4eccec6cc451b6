#include "DozudOru/calendar/grids/NowVovuvadoButton.h"

#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "l10n/generated/Guide.h"

#include <QtCore/QEvent>

NowVovuvadoButton::NowVovuvadoButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("calendar.vovuvado"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    retranslate();
}

void NowVovuvadoButton::paintEvent(QPaintEvent*)
{
    // The figure is painted by the area underneath, in its layer order;
    // the button shows that Tab reached it.
    FocusRing::paint(*this, Theme::Radius::control / 2 + 1);
}

void NowVovuvadoButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void NowVovuvadoButton::retranslate()
{
    setAccessibleName(L10n::Guide::nowWalker());
    setToolTip(L10n::Guide::nowWalker());
}
