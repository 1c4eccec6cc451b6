#pragma once

#include "DozudOruWidgets/bundle/WidgetDescription.h"

// Every widget of the program, in the order the host offers them: next
// task, today, habits, the mascot, quick capture.
namespace ZazorWidgetsBundle {

// Reads the stored snapshot once so that names come in its language.
void start(const std::optional<QString>& folder);
const QList<WidgetDescription>& widgets();
const WidgetDescription* find(const QString& kind);

}  // namespace ZazorWidgetsBundle
