#include "DozudOru/guest/FirstTaskGuide.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "store/LocalStore.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace app_data_fixture;

// Today's board for a guest: what comes or goes above the row under the
// pointer (the first-task guide, the brain-dump card) leaves that row where
// the user saw it, so that a second click lands where it aimed.
namespace today_row_under_pointer_test {

class TodayRowUnderPointer : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<HintsModel> hints;
    std::unique_ptr<TodayModel> model;
    std::unique_ptr<QWidget> window;
    TodayView* view = nullptr;

    void SetUp() override
    {
        AppDataTest::SetUp();
        clock.setNow(QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC));
        defaults->setValue("world.pixel.enabled", true);
        hints = std::make_unique<HintsModel>(*defaults);
    }
    void TearDown() override
    {
        close();
        hints.reset();
        AppDataTest::TearDown();
    }

    // A guest's Today with these tasks in the store: titled by their ids,
    // unscheduled or due in three days.
    void show(const QString& guest, const QStringList& unscheduled, const QStringList& later)
    {
        close();
        data = this->guest(guest);
        runTask(hints->load(data->client(), data->userId()));
        for (const QString& id : unscheduled)
            data->store().upsertItem(task(id, std::nullopt));
        for (const QString& id : later)
            data->store().upsertItem(task(id, clock.now().addDays(3)));
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        window = std::make_unique<QWidget>();
        hints->provide(window.get());
        view = new TodayView(*model, window.get());
        window->resize(520, 900);
        view->resize(520, 900);
        window->show();
        model->appear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->items() && !model->isLoading(); }, eventWaitMs));
        settle();
    }
    void close()
    {
        window.reset();
        model.reset();
        data.reset();
    }
    void settle() const
    {
        for (int turn = 0; turn < 4; ++turn) {
            QApplication::processEvents();
            view->refreshNow();
        }
        QApplication::processEvents();
    }
    Item task(const QString& id, std::optional<QDateTime> due) const
    {
        Item item{.id = id, .spaceId = island(), .title = id, .dueAt = due};
        item.createdBy = data->userId();
        item.createdAt = clock.now().addDays(-1);
        item.updatedAt = item.createdAt;
        item.version = 1;
        return item;
    }
    // A sheet over the list, as the New task sheet comes: window-modal.
    std::unique_ptr<QDialog> sheet(const std::function<void()>& onAdd = {}) const
    {
        auto dialog = std::make_unique<QDialog>(window.get());
        dialog->setWindowModality(Qt::WindowModal);
        auto* add = new QPushButton(QStringLiteral("Add"), dialog.get());
        add->setObjectName(QStringLiteral("add"));
        QObject::connect(add, &QPushButton::clicked, dialog.get(), [dialog = dialog.get(), onAdd] {
            if (onAdd)
                onAdd();
            dialog->accept();
        });
        dialog->resize(200, 100);
        return dialog;
    }
    // The guest's own island, made with the workspace.
    QString island() const { return data->store().spaces().value(0).id; }
    QWidget* part(const QString& name) const { return view->findChild<QWidget*>(name); }
    QWidget* check(const QString& id) const { return part(QStringLiteral("item.toggle.") + id); }
    int shownAt(const QWidget* widget) const { return widget->mapTo(window.get(), QPoint(0, 0)).y(); }
    bool underPointer(const QWidget* widget) const
    {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        return under && (under == widget || widget->isAncestorOf(under));
    }
    QMargins columnMargins() const { return part(QStringLiteral("today.column"))->layout()->contentsMargins(); }
};

// The first task comes through a sheet and the pointer then rests on its
// row: the guide's going, when its thanks end, leaves the row where it was,
// and so does another sheet coming over the list and going. The room that
// holds the row goes once the pointer leaves the list.
TEST_F(TodayRowUnderPointer, TheGuideGoingAfterTheFirstTaskLeavesTheRowInPlace)
{
    show(QStringLiteral("guest1"), {}, {});
    const QMargins margins = columnMargins();
    auto* guide = view->findChild<FirstTaskGuide*>();
    ASSERT_TRUE(guide && guide->isVisible());

    std::unique_ptr<QDialog> adding = sheet([this] { data->addTask(QStringLiteral("Buy bread"), island(), false); });
    adding->show();
    QTest::mouseClick(adding->findChild<QPushButton*>("add"), Qt::LeftButton);
    adding.reset();
    settle();
    ASSERT_TRUE(guide->isVisible()) << "the guide thanks for the task";
    QWidget* row = check(model->items()->stored().value(0).id);
    ASSERT_TRUE(row);
    ASSERT_GT(shownAt(row), shownAt(guide));
    QTest::mouseMove(row, row->rect().center());
    settle();
    const int before = shownAt(row);

    clock.advance(std::chrono::milliseconds(2500));
    settle();
    ASSERT_FALSE(guide->isVisible());
    EXPECT_EQ(shownAt(row), before);
    EXPECT_TRUE(underPointer(row));

    // A modal window over the list takes the pointer from it, as the
    // window system tells it, while the pointer stays where it was.
    std::unique_ptr<QDialog> over = sheet();
    over->show();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(part(QStringLiteral("today.list")), &leave);
    settle();
    over.reset();
    settle();
    EXPECT_EQ(shownAt(row), before);

    QTest::mouseMove(part(QStringLiteral("today.titleRow")), QPoint(8, 8));
    settle();
    EXPECT_EQ(columnMargins(), margins) << "no room stays held";
}

// The first task checked off with the brain-dump card above: the card goes
// with the completion, and what the pointer was on stays where it was: the
// island's next task, or, when the last one went, the part that followed.
TEST_F(TodayRowUnderPointer, TheDumpCardGoingWithACompletionLeavesTheListInPlace)
{
    const struct {
        const char* what;
        QStringList unscheduled;
        // What takes the completed row's place.
        QString next;
    } cases[] = {
        {"another task stays in the card", {QStringLiteral("Buy bread"), QStringLiteral("Call mum")}, {}},
        {"the card's last task", {QStringLiteral("Buy bread")}, QStringLiteral("today.board.heading")},
    };
    int guest = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show(QStringLiteral("guest%1").arg(++guest), c.unscheduled, {QStringLiteral("Plan trip")});
        ASSERT_TRUE(part(QStringLiteral("today.dumpCard")));
        QList<QWidget*> rows;
        for (const QString& id : c.unscheduled)
            rows.append(check(id));
        ASSERT_FALSE(rows.contains(nullptr));
        std::sort(rows.begin(), rows.end(), [this](QWidget* a, QWidget* b) { return shownAt(a) < shownAt(b); });
        QWidget* first = rows.first();
        const int before = shownAt(first);
        const int cardBefore = shownAt(part(QStringLiteral("today.unscheduled")));
        QTest::mouseMove(first, first->rect().center());
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        settle();
        ASSERT_FALSE(part(QStringLiteral("today.dumpCard"))) << "a completion today ends the empty day";
        if (c.next.isEmpty()) {
            EXPECT_EQ(shownAt(rows.at(1)), before);
            EXPECT_TRUE(underPointer(rows.at(1)));
        } else {
            ASSERT_FALSE(part(QStringLiteral("today.unscheduled")));
            EXPECT_EQ(shownAt(part(c.next)->parentWidget()), cardBefore);
        }
    }
}

}  // namespace today_row_under_pointer_test
