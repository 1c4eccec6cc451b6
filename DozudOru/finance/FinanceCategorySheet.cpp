/*
 * Collects a name, a kind and an optional parent for a new category and sends them to the finance
 * model. The entered values live in name_, kind_ and parentId_, not in the widgets: each handler
 * stores its value first and then updates the widgets that depend on it. Choosing a kind also
 * rebuilds the parent list, as does every change the model reports. save() freezes the values into
 * a request body and blocks further saves through busy_ until the answer arrives.
 */
#include "DozudOru/finance/FinanceCategorySheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::CreateFinanceCategoryBody;
using Components::Schemas::FinanceCategory;

FinanceCategorySheet::FinanceCategorySheet(FinanceModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      kinds_(new ZazorSegmentedControl),
      nameField_(new QLineEdit),
      parent_(new QComboBox),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger()))
{
    namespace C = L10n::Finance::Category;
    setObjectName(QStringLiteral("finance.category"));
    const FinanceFormFrame::Grouped frame =
        FinanceFormFrame::grouped(this, C::titleNew(), QStringLiteral("finance.category.save"), [this] { save(); });
    save_ = frame.confirm;
    const auto section = [&frame](const char* name, const QString& header = {}) {
        return FinanceFormFrame::section(*frame.form, QStringLiteral("finance.category.section.") + QLatin1String(name),
                                         header);
    };

    kinds_->setObjectName(QStringLiteral("finance.category.kind"));
    kinds_->setAccessibleName(C::kind());
    kinds_->addSegment(QStringLiteral("finance.category.kind.expense"), L10n::Finance::Kinds::expense());
    kinds_->addSegment(QStringLiteral("finance.category.kind.income"), L10n::Finance::Kinds::income());
    connect(kinds_, &ZazorSegmentedControl::chosen, this,
            [this](int index) { chooseKind(index == 1 ? Kind::income : Kind::expense); });
    section("kind").rows->addRow(kinds_);

    nameField_->setObjectName(QStringLiteral("finance.category.name"));
    nameField_->setPlaceholderText(C::name());
    nameField_->setAccessibleName(C::name());
    connect(nameField_, &QLineEdit::textEdited, this, &FinanceCategorySheet::setName);
    connect(nameField_, &QLineEdit::returnPressed, this, &FinanceCategorySheet::save);
    section("name", C::name()).rows->addRow(nameField_);

    parent_->setObjectName(QStringLiteral("finance.category.parent"));
    parent_->setAccessibleName(C::parent());
    connect(parent_, &QComboBox::activated, this, [this](int index) { chooseParent(parent_->itemData(index).toString()); });
    section("parent").rows->addRow(C::parent(), parent_);

    error_->setObjectName(QStringLiteral("finance.category.error"));
    error_->setWordWrap(true);
    const FinanceFormFrame::Section failure = section("error");
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    setMinimumSize(480, 360);
    resize(480, 420);

    connect(&model_, &FinanceModel::changed, this, &FinanceCategorySheet::fillParents);
    fillParents();
    // save_ and errorSection_ start as null and are set while the sections are built, so the first
    // refresh() has to come after them.
    refresh();
    FinanceFormFrame::orderTabs(this);
}

QList<FinanceCategory> FinanceCategorySheet::parentChoices(const QList<FinanceCategory>& categories, Kind kind)
{
    QList<FinanceCategory> choices;
    for (const FinanceCategory& category : categories) {
        // Kind belongs to the create body, so it is compared with the category's kind through the
        // raw values.
        if (category.archived || toRaw(category.kind) != toRaw(kind))
            continue;
        // A parent at depth 2 passes and puts the new category at level 3; one at depth 3 would
        // make a fourth level. The full list goes in, because the ancestors may not be among the
        // choices.
        if (FinanceMath::depth(categories, category.id) < 3)
            choices.append(category);
    }
    return choices;
}

void FinanceCategorySheet::setName(const QString& text)
{
    name_ = GraphemeText::firstCharacters(text, 60);
    // Written back only when the text was cut, since setText() moves the cursor to the end. It
    // does not emit textEdited, so this handler is not entered again.
    if (nameField_->text() != name_)
        nameField_->setText(name_);
    refresh();
}

void FinanceCategorySheet::chooseKind(Kind kind)
{
    kind_ = kind;
    // Parents must share the new category's kind, so an earlier choice cannot carry over and is
    // dropped before the list is rebuilt.
    parentId_.clear();
    fillParents();
    refresh();
}

void FinanceCategorySheet::chooseParent(const QString& id)
{
    parentId_ = id;
}

CreateFinanceCategoryBody FinanceCategorySheet::body() const
{
    CreateFinanceCategoryBody body;
    // At the top level parentId stays unset; an empty string is never sent as an id.
    if (!parentId_.isEmpty())
        body.parentId = parentId_;
    body.name = GraphemeText::spacesTrimmed(name_);
    body.kind = kind_;
    return body;
}

void FinanceCategorySheet::save()
{
    // Return in the name field gets here without the button, so the conditions that disable Save
    // are checked again. A name of spaces alone counts as empty.
    if (busy_ || GraphemeText::spacesTrimmed(name_).isEmpty())
        return;
    busy_ = true;
    refresh();
    FinanceModel* model = &model_;
    // The body is built now and moved along with the request, so edits made while it is under way
    // do not alter what is sent.
    FinanceFormFrame::send(this, [model, body = body()]() -> QCoro::Task<> { co_await model->createCategory(body); },
                           [this](std::optional<QString> failure) {
                               busy_ = false;
                               if (failure)
                                   failure_ = failure;
                               refresh();
                           });
}

void FinanceCategorySheet::fillParents()
{
    // Clearing and refilling leaves parentId_ alone, because the box is connected through
    // activated, which fires only for a user's choice. The selection is then put back from
    // parentId_.
    parent_->clear();
    parent_->addItem(L10n::Finance::Category::noParent(), QString());
    if (const auto& overview = model_.overview()) {
        for (const FinanceCategory& category : parentChoices(overview->categories, kind_))
            parent_->addItem(category.name, category.id);
    }
    parent_->setCurrentIndex(std::max(0, parent_->findData(parentId_)));
}

void FinanceCategorySheet::refresh()
{
    kinds_->setCurrent(kind_ == Kind::income ? 1 : 0);
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
    save_->setEnabled(!busy_ && !GraphemeText::spacesTrimmed(name_).isEmpty());
}
