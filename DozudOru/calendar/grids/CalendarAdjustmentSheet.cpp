/*
 * Builds a form once from its own copy of the edit and hands every decision to the model. A scope
 * click, Save and Cancel each call the model and leave the widgets alone. The model's change
 * signal then runs refresh(), which reads the saving state, the failure and the scope back into
 * the controls. The title and times are not read again after construction.
 */
#include "DozudOru/calendar/grids/CalendarAdjustmentSheet.h"

#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace calendarAdjustmentSheetHelpers {

// The abbreviated date and short time of the desktop's locale.
QString when(const QDateTime& instant)
{
    return L10n::SystemDates().abbreviatedDateTime(instant);
}

QString scopeText(const QString& scope)
{
    if (scope == QStringLiteral("future"))
        return L10n::Calendar::Edit::future();
    if (scope == QStringLiteral("all"))
        return L10n::Calendar::Edit::all();
    // Any word other than the two above gets the text for a single occurrence.
    return L10n::Calendar::Edit::one();
}

QLabel* row(const QString& text, TypeScale::Style style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, Theme::text());
    return label;
}

} // namespace calendarAdjustmentSheetHelpers

using namespace calendarAdjustmentSheetHelpers;

const QStringList& CalendarAdjustmentSheet::scopes()
{
    // A word's position here is also its radio button's id, and the word itself is what the model
    // receives. A new word needs its own case in scopeText(), or it would be labelled as "one".
    static const QStringList words{QStringLiteral("one"), QStringLiteral("future"), QStringLiteral("all")};
    return words;
}

CalendarAdjustmentSheet::CalendarAdjustmentSheet(CalendarModel& model, CalendarAdjustment edit, QWidget* parent)
    : QWidget(parent), model_(model), edit_(std::move(edit))
{
    setObjectName(QStringLiteral("calendar.adjustmentSheet"));
    // While the move is saved nothing closes the sheet but the model.
    SheetWork::busyWhile(this, [&model] { return model.adjustmentSaving(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    const int pad = int(Theme::Space::m);
    bar->setContentsMargins(pad, pad, pad, pad);
    cancel_ = new QPushButton(L10n::Calendar::Edit::cancel(), this);
    cancel_->setObjectName(QStringLiteral("calendar.edit.cancel"));
    auto* title = new QLabel(L10n::Calendar::Edit::title(), this);
    ThemedText::apply(title, TypeScale::Style::headline, Theme::text());
    save_ = new QPushButton(L10n::Calendar::Edit::save(), this);
    save_->setObjectName(QStringLiteral("calendar.edit.save"));
    // In a dialog, Enter then presses Save.
    save_->setDefault(true);
    bar->addWidget(cancel_);
    bar->addStretch(1);
    bar->addWidget(title);
    bar->addStretch(1);
    bar->addWidget(save_);
    column->addLayout(bar);

    auto* form = new AdaptiveForm(this);
    form->setObjectName(QStringLiteral("calendar.adjustment"));
    form->addRow(row(edit_.entry.title, TypeScale::Style::headline, form));
    // The start is optional and the due time is not, so an entry without a start shows one time
    // row.
    if (edit_.startAt)
        form->addRow(row(when(*edit_.startAt), TypeScale::Style::body, form));
    form->addRow(row(when(edit_.dueAt), TypeScale::Style::body, form));
    // For an entry that doesn't repeat, `scope_` stays null, and refresh() relies on that to skip
    // the choice.
    if (edit_.entry.recurring) {
        auto* label = new QLabel(L10n::Calendar::Edit::scope(), form);
        ThemedText::apply(label, TypeScale::Style::footnote, Theme::textMuted());
        form->addRow(label);
        scope_ = new QButtonGroup(this);
        for (int i = 0; i < scopes().size(); ++i) {
            auto* option = new QRadioButton(scopeText(scopes().at(i)), form);
            option->setObjectName(QStringLiteral("calendar.edit.") + scopes().at(i));
            scope_->addButton(option, i);
            form->addRow(option);
        }
        // idClicked follows a user's click and not setChecked(), so refresh() can check a button
        // without sending the scope back to the model. Id 1, for example, sends "future".
        connect(scope_, &QButtonGroup::idClicked, this, [this](int id) { model_.setAdjustmentScope(scopes().at(id)); });
    }
    // The message is always part of the form, and refresh() decides whether it is seen.
    failed_ = new QLabel(L10n::Calendar::moveFailed(), form);
    ThemedText::apply(failed_, TypeScale::Style::body, Theme::danger());
    form->addRow(failed_);
    column->addWidget(form, 1);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The pending edit is cleared along with the flag that shows the sheet, so a cancelled
        // change doesn't stay in the model.
        model_.setAdjustment(std::nullopt);
        model_.setShowsAdjustment(false);
    });
    connect(save_, &QPushButton::clicked, this, [this] { model_.startSaveAdjustment(); });
    connect(&model_, &CalendarModel::changed, this, &CalendarAdjustmentSheet::refresh);
    // The first pass brings the controls in line with the model before any signal arrives: without
    // it the failure text would show at once and no scope would be checked.
    refresh();
}

void CalendarAdjustmentSheet::refresh()
{
    const bool saving = model_.adjustmentSaving();
    // Cancel is locked together with Save, so a change can't be dropped halfway through its save.
    cancel_->setEnabled(!saving);
    save_->setEnabled(!saving);
    failed_->setVisible(model_.adjustmentFailed());
    if (scope_) {
        // "all" has index 2 and checks the third button. An unknown word gives -1, which no button
        // has, so the lookup returns null and the present choice stays.
        if (QAbstractButton* chosen = scope_->button(int(scopes().indexOf(model_.adjustmentScope()))))
            chosen->setChecked(true);
    }
}
