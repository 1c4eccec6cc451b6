#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QComboBox;

// The model pickers of the chat AI sheets. They work on texts: the empty
// text is "Default" (the service's own model). A current value that is not
// among the offered ones stays visible as an extra row right after
// "Default", so that opening a sheet never changes a choice silently.
namespace TalkAiModelPicker {

struct Row {
    QString label;
    QString value;
    bool enabled = true;

    bool operator==(const Row&) const = default;
};

// "Default", then the current value when it is not offered (selectable or
// shown disabled), then the options in their order.
QList<Row> rows(const QStringList& options, const QString& current, bool extraSelectable);

// Refills the box with the rows and selects `current`, without signals.
void fill(QComboBox* box, const QList<Row>& rows, const QString& current);

}  // namespace TalkAiModelPicker
