/*
 * Keeps the combo box at one item, the shown choice, until showPopup fills in the whole list; a
 * new choice collapses it back to one. The code changes items under a signal blocker. A person's
 * pick comes through activated to choose, which only announces it: shown_ moves when the owner
 * answers with setChoice.
 */
#include "DozudOru/finance/FinanceOptionPicker.h"

#include <QtCore/QSignalBlocker>

using FinanceImportPlan::Option;

FinanceOptionPicker::FinanceOptionPicker(QWidget* parent) : QComboBox(parent)
{
    // The width follows the minimum length set below, not the items, so filling the list does not
    // resize the box.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemData(index).toString()); });
}

void FinanceOptionPicker::setChoice(Options options, const QString& value)
{
    // Lists are compared by pointer, so an equal list at another address is drawn again.
    const bool same = options_ == options && shown_ == value;
    options_ = std::move(options);
    QString shown = value;
    if (options_ && !options_->isEmpty()) {
        const bool listed = std::any_of(options_->cbegin(), options_->cend(),
                                        [&](const Option& option) { return option.value == value; });
        // With options a and b, a value of x shows a; chosen is not emitted for this.
        if (!listed)
            shown = options_->first().value;
    }
    if (same && shown == shown_)
        return;
    shown_ = shown;
    showOne();
}

void FinanceOptionPicker::choose(const QString& value)
{
    if (value == shown_)
        return;
    Q_EMIT chosen(value);
}

void FinanceOptionPicker::showPopup()
{
    if (!filled_ && options_) {
        const QSignalBlocker quiet(this);
        clear();
        int current = 0;
        for (qsizetype i = 0; i < options_->size(); ++i) {
            addItem(options_->at(i).label, options_->at(i).value);
            if (options_->at(i).value == shown_)
                current = int(i);
        }
        setCurrentIndex(current);
        filled_ = true;
    }
    QComboBox::showPopup();
}

void FinanceOptionPicker::showOne()
{
    const QSignalBlocker quiet(this);
    clear();
    filled_ = false;
    QString label = shown_;
    if (options_) {
        for (const Option& option : *options_) {
            if (option.value == shown_) {
                label = option.label;
                break;
            }
        }
    }
    addItem(label, shown_);
    setCurrentIndex(0);
    setToolTip(label);
}
