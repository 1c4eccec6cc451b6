#pragma once

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/mainwindow/MainTabModel.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "platform/notices/InProcessNotices.h"

// The main window's model over an application state (an account or a
// guest), a session, preferences, and a push centre, call controller and
// notices of its own; every request answers from the scripted service.
namespace main_tab_fixture {

class MainTabTest : public app_data_fixture::AppDataTest {
protected:
    std::unique_ptr<main_tab_test_support::TestSession> test;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> preferences;
    PushCenter push;
    TalkCalls calls;
    InProcessNotices notices;
    std::unique_ptr<AppData> data;
    std::unique_ptr<MainTabModel> model;

    void SetUp() override
    {
        AppDataTest::SetUp();
        test = std::make_unique<main_tab_test_support::TestSession>(service.transport());
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
    }

    void TearDown() override
    {
        model.reset();
        data.reset();
        preferences.reset();
        test.reset();
        AppDataTest::TearDown();
    }

    MainTabEnvironment windowEnvironment()
    {
        return MainTabEnvironment{defaults.get(), &push, &calls, &notices};
    }

    // The window of an account ("acc1").
    MainTabModel& accountWindow()
    {
        data = account();
        model = std::make_unique<MainTabModel>(main_tab_test_support::user(QStringLiteral("acc1")), *data,
                                               test->session, *preferences, windowEnvironment());
        return *model;
    }
    // The window of the guest workspace ("guest1"), with the session local.
    MainTabModel& guestWindow()
    {
        test->startLocal();
        data = guest();
        model = std::make_unique<MainTabModel>(app_data_fixture::localUser(QStringLiteral("guest1")), *data,
                                               test->session, *preferences, windowEnvironment());
        return *model;
    }
    AppRouter& router() { return data->router(); }
};

}  // namespace main_tab_fixture
