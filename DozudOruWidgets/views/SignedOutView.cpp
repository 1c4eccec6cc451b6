/*
 * Stacks the mascot and the sign-in hint at the top of whatever tile holds it, with no behaviour
 * of its own; the caller passes the text colour.
 */
#include "DozudOruWidgets/views/SignedOutView.h"

#include "DozudOruWidgets/art/VovuvadoArt.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "l10n/engine/L10n.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

SignedOutView::SignedOutView(const QColor& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signedOut"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new VovuvadoArt(30, false));
    layout->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.signedOut")), TypeScale::Style::footnote,
                                        QFont::DemiBold, text, 4));
    // Keeps both at the top when the tile is taller than they need.
    layout->addStretch(1);
}
