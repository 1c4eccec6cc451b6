#include "DozudOru/islands/NotificationPermissionSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ui/SheetHost.h"
#include "platform/async/SharedOutcome.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace busy_sheets_test {

// The service of a sheet under test: reads are answered at once, a change
// waits until the test lets it through, then succeeds.
class HeldService {
public:
    ZazorClient client() const
    {
        return ZazorClient(app_data_fixture::testConfig(), nullptr, ZazorClient::Auth::none(),
                           [gate = gate, changes = changes](ZazorClient::Request request) {
                               return answer(gate, changes, std::move(request));
                           });
    }
    void release() { gate.resolve(true); }
    int changesAsked() const { return *changes; }

    SharedOutcome<bool> gate;

private:
    static QCoro::Task<ZazorClient::Response> answer(SharedOutcome<bool> gate, std::shared_ptr<int> changes,
                                                     ZazorClient::Request request)
    {
        if (request.method != "GET") {
            ++*changes;
            co_await gate;
        }
        // A stored presence: what the status sheet reads and saves; the
        // other sheets take any answer of success.
        co_return ZazorClient::Response{
            200, R"({"mode":"work","mood":"good","spaceIds":[],"updatedAt":"2026-01-15T09:00:00.000Z"})"};
    }

    std::shared_ptr<int> changes = std::make_shared<int>(0);
};

// The gate is held by the frame, not by a caller's closure.
QCoro::Task<> waitFor(SharedOutcome<bool> gate)
{
    co_await gate;
}

// A sheet whose work is started by one of its buttons.
struct Case {
    const char* name;
    std::function<QWidget*(HeldService&)> build;
    const char* start;
};

const Case cases[] = {
    {"a status being saved",
     [](HeldService& service) -> QWidget* {
         return new StatusSheet(service.client(), std::nullopt, {}, [](const PresenceState&) {});
     },
     "status.save"},
    {"notifications being turned on",
     [](HeldService& service) -> QWidget* {
         return new NotificationPermissionSheet([gate = service.gate] { return waitFor(gate); }, [] {});
     },
     "islands.permission.enable"},
};

class BusySheets : public ::testing::TestWithParam<Case> {};

// Escape, on the sheet or inside it, the window's close button and the
// sheet's own cancel, done or later leave it up while its work runs; once the work
// ends it closes as before (or has closed itself).
TEST_P(BusySheets, StayUntilTheirWorkEnds)
{
    const Case& sheetCase = GetParam();
    HeldService service;
    QWidget window;
    window.resize(700, 500);
    auto* anchor = new QWidget(&window);
    window.show();
    SheetHost host(anchor);
    host.present(QStringLiteral("sheet"), [&] { return sheetCase.build(service); });
    QDialog* dialog = host.dialog();
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    auto* start = dialog->findChild<QAbstractButton*>(QString::fromLatin1(sheetCase.start));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.isBusy(); }, eventWaitMs));

    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(start, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    // The sheet's own ways out: its cancel, done or later button.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        const bool wayOut = name.endsWith(QLatin1String(".cancel")) || name.endsWith(QLatin1String(".done"))
                            || name.endsWith(QLatin1String(".later"));
        if (wayOut && button->isEnabled() && button->isVisible())
            button->click();
    }
    EXPECT_EQ(host.dialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());

    service.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.isBusy(); }, eventWaitMs));
    if (host.isPresented())
        QTest::keyClick(host.dialog(), Qt::Key_Escape);
    EXPECT_FALSE(host.isPresented());
}

INSTANTIATE_TEST_SUITE_P(Sheets, BusySheets, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
});

}  // namespace busy_sheets_test
