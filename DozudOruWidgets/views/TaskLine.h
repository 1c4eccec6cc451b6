#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtWidgets/QWidget>

class QAbstractButton;

// One task of the today widget: a tick box that records the completion and
// a title that opens the task in the program.
class TaskLine : public QWidget {
    Q_OBJECT
public:
    TaskLine(const WidgetSnapshot::Entry& entry, bool showsPlace, QWidget* parent = nullptr);

    QAbstractButton* tickBox() const { return tick_; }
    // The second line (time · place), empty when there is none.
    static QString detail(const WidgetSnapshot::Entry& entry);

private:
    QAbstractButton* tick_;
};
