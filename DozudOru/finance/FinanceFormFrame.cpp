/*
 * Lays out the finance forms in two ways and runs their requests. A grouped form is made by
 * grouped, filled through section, then finished with alignLabels and orderTabs, which read the
 * layouts as they stand and so come after the fields. A plain form comes from build alone. Both
 * name their Cancel button after the sheet, so the sheet needs its object name beforehand. send
 * belongs to either kind: it awaits the work, reports the result and closes the sheet on success.
 */
#include "DozudOru/finance/FinanceFormFrame.h"

#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

FinanceFormFrame::Grouped FinanceFormFrame::grouped(QWidget* sheet, const QString& title, const QString& confirmName,
                                                    std::function<void()> confirm)
{
    auto* bar = new SheetHeader(title);
    QPushButton* cancel =
        bar->addCancelButton(sheet->objectName() + QStringLiteral(".cancel"), [sheet] { SheetHost::dismissOrHide(sheet); });
    cancel->setText(L10n::Finance::Form::cancel());
    QPushButton* done = nullptr;
    // With an empty name the confirm callback is dropped and the returned button stays null, so
    // callers must test it before use.
    if (!confirmName.isEmpty()) {
        done = bar->addDoneButton(confirmName, std::move(confirm));
        done->setText(L10n::Finance::Form::save());
    }
    sheet->setWindowTitle(title);
    auto* form = new AdaptiveForm;
    form->setObjectName(sheet->objectName() + QStringLiteral(".sections"));
    // The sheet must not have a layout yet: Qt refuses to install a second one. Through this
    // layout the bar and the form become the sheet's children.
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(form, 1);
    return {bar, form, done};
}

FinanceFormFrame::Section FinanceFormFrame::section(AdaptiveForm& form, const QString& objectName, const QString& header)
{
    auto* box = new QWidget;
    box->setObjectName(objectName);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    // Qualified, because the parameter called header hides the function.
    if (!header.isEmpty())
        column->addWidget(FinanceFormFrame::header(header));
    auto* rows = new QFormLayout;
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    rows->setSpacing(int(Theme::Space::s));
    column->addLayout(rows);
    // Kept apart from the rows, so that what is added here spans the group and takes no part in
    // the label column.
    auto* under = new QVBoxLayout;
    under->setSpacing(int(Theme::Space::xs));
    column->addLayout(under);
    form.addRow(box);
    return {box, rows, under};
}

// Measures first, then sets: labels wanting 60, 90 and 75 pixels all get a minimum of 90. The size
// hint is read, not the present width, so a repeated call can make the column narrower once the
// widest label is hidden. Visibility is asked relative to the form, which also works before the
// sheet is on screen.
void FinanceFormFrame::alignLabels(QWidget* form)
{
    QList<QWidget*> labels;
    int widest = 0;
    for (QFormLayout* rows : form->findChildren<QFormLayout*>()) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            QLayoutItem* item = rows->itemAt(row, QFormLayout::LabelRole);
            // A hidden group or row keeps no room for its label.
            if (!item || !item->widget() || !item->widget()->isVisibleTo(form))
                continue;
            widest = std::max(widest, item->widget()->sizeHint().width());
            labels.append(item->widget());
        }
    }
    for (QWidget* label : labels)
        label->setMinimumWidth(widest);
}

namespace finance_form_frame {

// Declared ahead because the two overloads call each other.
void addStops(QWidget* widget, QList<QWidget*>& stops);

void addStops(QLayout* layout, QList<QWidget*>& stops)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            addStops(item->widget(), stops);
        else if (item->layout())
            addStops(item->layout(), stops);
    }
}

// A widget's own stop, then those of what it lays out, in their order.
void addStops(QWidget* widget, QList<QWidget*>& stops)
{
    // Tests the Tab bit alone: StrongFocus contains it and counts, ClickFocus does not and is
    // passed over. Visibility plays no part, so a hidden field keeps its place for when it is
    // shown.
    if (widget->focusPolicy() & Qt::TabFocus)
        stops.append(widget);
    if (widget->layout())
        addStops(widget->layout(), stops);
    // The walk follows layouts, not child widgets, so the form's rows are fetched through rows().
    if (auto* form = qobject_cast<AdaptiveForm*>(widget))
        addStops(form->rows(), stops);
}

}  // namespace finance_form_frame

void FinanceFormFrame::orderTabs(QWidget* sheet)
{
    QList<QWidget*> stops;
    // The sheet must already have its layout. Starting there keeps the sheet itself out of the
    // stops.
    finance_form_frame::addStops(sheet->layout(), stops);
    // Links neighbours: stops A, B, C give A to B, then B to C. With none or one there is nothing
    // to link.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// The title and the confirming button pass to the sheet through its layouts. Like grouped, this
// expects a sheet without a layout.
QVBoxLayout* FinanceFormFrame::build(QWidget* sheet, QLabel* title, QPushButton* confirm)
{
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    title->setWordWrap(true);
    auto* cancel = new QPushButton(L10n::Finance::Form::cancel());
    cancel->setObjectName(sheet->objectName() + QStringLiteral(".cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::secondary);
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissOrHide(sheet); });
    if (confirm) {
        confirm->setDefault(true);
        ZazorButtonRoles::set(confirm, ZazorButtonRole::primary);
    }

    const int pad = int(Theme::Space::l);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(pad, 0, pad, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    // The body follows the width of the scroll area, so with the horizontal bar off long texts
    // wrap instead of being cut.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(pad, 0, pad, pad);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    if (confirm)
        buttons->addWidget(confirm);
    auto* layout = new QVBoxLayout(sheet);
    // No side margins here: the title, the column and the buttons each bring their own, which lets
    // the scroll area reach the sheet's edges.
    layout->setContentsMargins(0, pad, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(pad, 0, pad, 0);
    titleRow->addWidget(title);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    return column;
}

QLabel* FinanceFormFrame::header(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

QLabel* FinanceFormFrame::footer(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

void FinanceFormFrame::send(QWidget* sheet, std::function<QCoro::Task<>()> work,
                            std::function<void(std::optional<QString>)> ended,
                            std::function<QString(std::exception_ptr)> message)
{
    if (!message)
        message = &FinanceModel::failureText;
    // Everything comes in as a parameter and is kept by the coroutine; captures of this temporary
    // lambda would be gone after the first suspension.
    [](QPointer<QWidget> self, std::function<QCoro::Task<>()> work, std::function<void(std::optional<QString>)> ended,
       std::function<QString(std::exception_ptr)> message) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await work();
        } catch (...) {
            failure = message(std::current_exception());
        }
        if (!self)
            co_return;
        ended(failure);
        // Asked a second time, because the callback just run may itself have deleted the sheet.
        if (!failure && self)
            SheetHost::dismissOrHide(self);
    }(QPointer<QWidget>(sheet), std::move(work), std::move(ended), std::move(message));
}
