#include "DozudOru/root/layout/AdaptiveForm.h"

#include "DozudOru/root/layout/ReadableWidthFrame.h"
#include "design-system/Theme.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AdaptiveForm::AdaptiveForm(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("adaptiveForm"));
    setFrameShape(QFrame::NoFrame);
    // Tab goes through the form's fields, each scrolled into view, never to
    // the frame around them.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    auto* column = new QWidget;
    rows_ = new QVBoxLayout(column);
    rows_->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::l), int(Theme::Space::xl), int(Theme::Space::l));
    rows_->setSpacing(int(Theme::Space::m));
    rows_->addStretch(1);
    setWidget(new ReadableWidthFrame(column, maxWidth));
}

void AdaptiveForm::addRow(QWidget* row)
{
    if (auto* button = qobject_cast<QPushButton*>(row))
        button->setFlat(true);
    // Before the closing stretch.
    rows_->insertWidget(rows_->count() - 1, row);
}
