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

// A case's words as a test name: their letters and digits.
std::string testName(const char* words)
{
    std::string name;
    for (const char c : std::string(words)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
}

// The gate is held by the frame, not by a caller's closure.
QCoro::Task<> waitFor(SharedOutcome<bool> gate)
{
    co_await gate;
}

// A sheet that closes at any time while its work runs, and how its opener
// hears that the work ended.
struct ClosingCase {
    const char* name;
    std::function<QWidget*(HeldService&, int& heard)> build;
    const char* start;
};

const ClosingCase closingCases[] = {
    {"a status being saved",
     [](HeldService& service, int& heard) -> QWidget* {
         return new StatusSheet(service.client(), std::nullopt, {}, [&heard](const PresenceState&) { ++heard; });
     },
     "status.save"},
    {"notifications being turned on",
     [](HeldService& service, int& heard) -> QWidget* {
         return new NotificationPermissionSheet(
             [gate = service.gate, &heard]() -> QCoro::Task<> {
                 int* told = &heard;
                 co_await waitFor(gate);
                 ++*told;
             },
             [] {});
     },
     "islands.permission.enable"},
};

class ClosingSheets : public ::testing::TestWithParam<ClosingCase> {};

// Escape or the window's close button closes the sheet while its work runs;
// the work still ends and its opener hears of it, and nothing touches the
// closed sheet.
TEST_P(ClosingSheets, CloseWhileTheirWorkRunsAndTheWorkStillEnds)
{
    const ClosingCase& sheetCase = GetParam();
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close button");
        HeldService service;
        int heard = 0;
        QWidget window;
        window.resize(700, 500);
        auto* anchor = new QWidget(&window);
        window.show();
        SheetHost host(anchor);
        host.present(QStringLiteral("sheet"), [&] { return sheetCase.build(service, heard); });
        QPointer<QDialog> dialog = host.dialog();
        ASSERT_NE(dialog, nullptr);
        QCoreApplication::processEvents();
        auto* start = dialog->findChild<QAbstractButton*>(QString::fromLatin1(sheetCase.start));
        ASSERT_NE(start, nullptr);
        QTest::mouseClick(start, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(host.isBusy());

        if (byEscape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            EXPECT_TRUE(dialog->close());
        QCoreApplication::processEvents();
        EXPECT_FALSE(host.isPresented());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog) << "the closed sheet is gone before its work ends";
        EXPECT_EQ(heard, 0);

        service.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard == 1; }, eventWaitMs));
        QCoreApplication::processEvents();
        EXPECT_FALSE(host.isPresented());
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, ClosingSheets, ::testing::ValuesIn(closingCases), [](const auto& info) { return testName(info.param.name); });

}  // namespace busy_sheets_test
