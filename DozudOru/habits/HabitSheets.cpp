/*
 * Opens the habit sheets through one SheetHost, handing it an identity and a function that builds
 * the widget; openCard's function copies the habit id, so it doesn't lean on the caller's string.
 */
#include "DozudOru/habits/HabitSheets.h"

#include "DozudOru/habits/HabitCardSheet.h"
#include "DozudOru/habits/HabitSetupSheet.h"
#include "design-system/ui/SheetHost.h"

HabitSheets::HabitSheets(AppData& data, QWidget* anchor) : QObject(anchor), data_(data), host_(new SheetHost(anchor)) {}

void HabitSheets::openCard(const QString& habitId)
{
    host_->present(QStringLiteral("habit:") + habitId, [this, habitId]() -> QWidget* {
        return new HabitCardSheet(data_, habitId);
    });
}

void HabitSheets::create()
{
    host_->present(QStringLiteral("habit:new"), [this]() -> QWidget* { return new HabitSetupSheet(data_, std::nullopt); });
}

QString HabitSheets::shown() const
{
    return host_->identity();
}
