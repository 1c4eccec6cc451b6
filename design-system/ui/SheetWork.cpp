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

// A test of busyWhile or keepsOpenWhile, a child of the content it speaks
// for; a test that only keeps the sheet open lets the content close it.
class BusyTest final : public QObject {
public:
    BusyTest(QObject* content, std::function<bool()> busy, bool onlyAgainstUser)
        : QObject(content), busy_(std::move(busy)), onlyAgainstUser_(onlyAgainstUser)
    {
    }
    bool busy() const { return busy_(); }
    bool onlyAgainstUser() const { return onlyAgainstUser_; }

private:
    std::function<bool()> busy_;
    bool onlyAgainstUser_;
};

// Whether a test under `sheet` answers busy; with `againstUser`, also those
// that only keep it open.
bool anyBusy(const QWidget* sheet, bool againstUser)
{
    // Asked only when the user would close the sheet: a walk is cheap then.
    const QList<QObject*> objects = sheet->findChildren<QObject*>();
    return std::any_of(objects.begin(), objects.end(), [againstUser](QObject* object) {
        const auto* test = dynamic_cast<const BusyTest*>(object);
        return test && (againstUser || !test->onlyAgainstUser()) && test->busy();
    });
}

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
    new sheet_work::BusyTest(content, std::move(busy), false);
}

void SheetWork::keepsOpenWhile(QWidget* content, std::function<bool()> keep)
{
    new sheet_work::BusyTest(content, std::move(keep), true);
}

bool SheetWork::holds(const QWidget* sheet)
{
    if (!sheet)
        return false;
    return sheet->property(sheet_work::countProperty).toInt() > 0 || sheet_work::anyBusy(sheet, false);
}

bool SheetWork::refusesUserClose(const QWidget* sheet)
{
    if (!sheet)
        return false;
    return sheet->property(sheet_work::countProperty).toInt() > 0 || sheet_work::anyBusy(sheet, true);
}
