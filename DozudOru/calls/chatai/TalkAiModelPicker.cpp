/*
 * Builds the rows of a model combo box as plain data and, in a separate step, puts them into the
 * box and selects the current one by its stored value, not its label.
 */
#include "DozudOru/calls/chatai/TalkAiModelPicker.h"

#include "l10n/generated/Talk.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

namespace TalkAiModelPicker {

QList<Row> rows(const QStringList& options, const QString& current, bool extraSelectable)
{
    QList<Row> made{{L10n::Talk::Ai::modelDefault(), QString()}};
    // Options a and b with current x give Default, x, a, b; with current a they give Default, a,
    // b, without a second a.
    if (!current.isEmpty() && !options.contains(current))
        made.append({current, current, extraSelectable});
    for (const QString& option : options)
        made.append({option, option});
    return made;
}

void fill(QComboBox* box, const QList<Row>& rows, const QString& current)
{
    const QSignalBlocker blocker(box);
    box->clear();
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    for (const Row& row : rows) {
        box->addItem(row.label, row.value);
        if (items && !row.enabled)
            items->item(box->count() - 1)->setEnabled(false);
    }
    // A value that has no row gives index -1, which leaves the box without a choice.
    box->setCurrentIndex(box->findData(current));
}

}  // namespace TalkAiModelPicker
