#pragma once

#include "ZazorKit/finance/FinanceImportOption.h"

#include <QtCore/QList>
#include <QtWidgets/QComboBox>

#include <memory>

// A picker over a list of import options that holds only the chosen one
// until its list opens: a statement has hundreds of categories, each with
// its own list, and a redraw of the preview must not fill them all. The
// options are shared with the caller's cache and never copied.
class FinanceOptionPicker : public QComboBox {
    Q_OBJECT
public:
    using Options = std::shared_ptr<const QList<FinanceImportPlan::Option>>;

    explicit FinanceOptionPicker(QWidget* parent = nullptr);

    // Shows `value` from `options`, or the first option when the list has
    // no such value (and the value itself when the list is empty).
    void setChoice(Options options, const QString& value);
    const QString& value() const { return shown_; }
    // What a person choosing `value` in the open list does.
    void choose(const QString& value);

    void showPopup() override;

Q_SIGNALS:
    void chosen(const QString& value);

private:
    void showOne();

    Options options_;
    QString shown_;
    bool filled_ = false;
};
