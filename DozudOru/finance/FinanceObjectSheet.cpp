/*
 * Builds a small form with a kind, a name and a row for errors, and asks the finance model to
 * create the object. What the user enters lands in kind_ and name_, body() makes the request from
 * them, and save() sends it. The error row and the save button are drawn by refresh() from busy_,
 * failure_ and name_, so a change to one of these three has to be followed by that call.
 */
#include "DozudOru/finance/FinanceObjectSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::CreateFinanceObjectBody;

namespace finance_object_sheet {

// The order matters: the combo box is filled in it, and a chosen index is looked up here again.
// The first entry matches the initial value of kind_, so an untouched box shows the kind that will
// be sent.
const QList<std::pair<FinanceObjectSheet::Kind, QString (*)()>> kinds = {
    {FinanceObjectSheet::Kind::car, &L10n::Finance::Object::Kinds::car},
    {FinanceObjectSheet::Kind::home, &L10n::Finance::Object::Kinds::home},
    {FinanceObjectSheet::Kind::pet, &L10n::Finance::Object::Kinds::pet},
    {FinanceObjectSheet::Kind::person, &L10n::Finance::Object::Kinds::person},
    {FinanceObjectSheet::Kind::other, &L10n::Finance::Object::Kinds::other},
};

}  // namespace finance_object_sheet

FinanceObjectSheet::FinanceObjectSheet(FinanceModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      kindField_(new QComboBox),
      nameField_(new QLineEdit),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger()))
{
    namespace O = L10n::Finance::Object;
    setObjectName(QStringLiteral("finance.object"));
    const FinanceFormFrame::Grouped frame =
        FinanceFormFrame::grouped(this, O::titleNew(), QStringLiteral("finance.object.save"), [this] { save(); });
    save_ = frame.confirm;
    const auto section = [&frame](const char* name, const QString& header = {}) {
        return FinanceFormFrame::section(*frame.form, QStringLiteral("finance.object.section.") + QLatin1String(name),
                                         header);
    };

    kindField_->setObjectName(QStringLiteral("finance.object.kind"));
    kindField_->setAccessibleName(O::kind());
    for (const auto& [kind, text] : finance_object_sheet::kinds)
        kindField_->addItem(text(), toRaw(kind));
    // The activated signal comes from the user's choice only, so filling the box above does not
    // reach this handler and kind_ keeps its default until then.
    connect(kindField_, &QComboBox::activated, this,
            [this](int index) { kind_ = finance_object_sheet::kinds.value(index).first; });
    section("kind").rows->addRow(O::kind(), kindField_);

    nameField_->setObjectName(QStringLiteral("finance.object.name"));
    nameField_->setPlaceholderText(O::name());
    nameField_->setAccessibleName(O::name());
    // The textEdited signal is not sent for setText(), so the correction setName() makes to the
    // field does not call it again.
    connect(nameField_, &QLineEdit::textEdited, this, &FinanceObjectSheet::setName);
    section("name", O::name()).rows->addRow(nameField_);

    error_->setObjectName(QStringLiteral("finance.object.error"));
    error_->setWordWrap(true);
    const FinanceFormFrame::Section failure = section("error");
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    setMinimumSize(480, 360);
    resize(480, 360);
    // Needs save_ and errorSection_, which are null until the lines above set them.
    refresh();
    FinanceFormFrame::orderTabs(this);
}

void FinanceObjectSheet::setName(const QString& text)
{
    name_ = GraphemeText::firstCharacters(text, 60);
    // The field is rewritten only when the text was cut, as setText() moves the cursor to the end
    // and would disturb typing in the middle of a name.
    if (nameField_->text() != name_)
        nameField_->setText(name_);
    refresh();
}

CreateFinanceObjectBody FinanceObjectSheet::body() const
{
    CreateFinanceObjectBody body;
    // Trimmed here and not in setName(), so that a space typed between two words is not taken away
    // before the second word.
    body.name = GraphemeText::spacesTrimmed(name_);
    body.kind = kind_;
    return body;
}

void FinanceObjectSheet::save()
{
    // Checked here as well as on the button, because save() is public and can be called without
    // it.
    if (busy_ || GraphemeText::spacesTrimmed(name_).isEmpty())
        return;
    busy_ = true;
    refresh();
    FinanceModel* model = &model_;
    // The body is built before sending starts, so later edits in the form do not change this
    // request.
    FinanceFormFrame::send(this, [model, body = body()]() -> QCoro::Task<> { co_await model->createObject(body); },
                           [this](std::optional<QString> failure) {
                               busy_ = false;
                               if (failure)
                                   failure_ = failure;
                               refresh();
                           });
}

void FinanceObjectSheet::refresh()
{
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
    save_->setEnabled(!busy_ && !GraphemeText::spacesTrimmed(name_).isEmpty());
}
