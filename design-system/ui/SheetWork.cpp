#include "design-system/ui/SheetWork.h"

#include "design-system/ui/SheetHost.h"

#include <QtCore/QVariant>

#include <algorithm>

namespace sheet_work {

// How many holds a sheet has, kept on the sheet so that it dies with it.
constexpr const char* countProperty = "zazorSheetWork";

void add(QWidget* sheet, int step)
{
    sheet->setProperty(countProperty, sheet->property(countProperty).toInt() + step);
}

// A busy test of busyWhile, a child of the content it speaks for.
class BusyTest final : public QObject {
public:
    BusyTest(QObject* content, std::function<bool()> busy) : QObject(content), busy_(std::move(busy)) {}
    bool busy() const { return busy_(); }

private:
    std::function<bool()> busy_;
};

} // namespace sheet_work

SheetWork::SheetWork(QWidget* inside) : sheet_(SheetHost::sheetHolding(inside))
{
    if (sheet_)
        sheet_work::add(sheet_, 1);
}

void SheetWork::release()
{
    if (QWidget* sheet = std::exchange(sheet_, nullptr))
        sheet_work::add(sheet, -1);
}

void SheetWork::busyWhile(QWidget* content, std::function<bool()> busy)
{
    new sheet_work::BusyTest(content, std::move(busy));
}

bool SheetWork::holds(const QWidget* sheet)
{
    if (!sheet)
        return false;
    if (sheet->property(sheet_work::countProperty).toInt() > 0)
        return true;
    // Asked only when the user would close the sheet: a walk is cheap then.
    const QList<QObject*> objects = sheet->findChildren<QObject*>();
    return std::any_of(objects.begin(), objects.end(), [](QObject* object) {
        const auto* test = dynamic_cast<const sheet_work::BusyTest*>(object);
        return test && test->busy();
    });
}
