#include "DozudOru/analytics/AnalyticsConsentView.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/shims/AppTabPresentation.h"
#include "DozudOru/avatar/AvatarSettingsView.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/DragRowList.h"
#include "DozudOru/settings/SettingsSections.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/settings/SettingsModel.h"
#include "DozudOru/settings/SettingsRules.h"
#include "DozudOru/settings/SettingsView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/settings/WhatsappSettingsSection.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Guest.h"
#include "DozudOru/tests/MainTabFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "platform/settings/SettingsWrite.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Storage.h"
#include "testing/FileSizeLimit.h"
#include "testing/SmallDisk.h"
#include "testing/WaitFor.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QAccessible>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace settings_model_test {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using main_tab_fixture::MainTabTest;

const QByteArray surfaces = R"({"surfaces":[{"surface":"web","notifications":{"assigned":false},"behavior":{}},
    {"surface":"macos","notifications":{"reminders":false},"behavior":{}},
    {"surface":"macos","notifications":{},"behavior":{}}]})";

class Settings : public MainTabTest {
protected:
    std::unique_ptr<SettingsModel> settings;
    QList<QUrl> opened;

    SettingsModel& open(bool guest = false)
    {
        guest ? guestWindow() : accountWindow();
        settings = std::make_unique<SettingsModel>(
            guest ? app_data_fixture::localUser(QStringLiteral("guest1")) : main_tab_test_support::user(QStringLiteral("acc1")),
            *data, test->session, *preferences, notifications, [this](const QUrl& url) {
                opened.append(url);
                return true;
            });
        return *settings;
    }
    void TearDown() override
    {
        settings.reset();
        MainTabTest::TearDown();
    }
    void expectSinglePage(bool guest)
    {
        SCOPED_TRACE(guest ? "guest" : "account");
        guest ? guestWindow() : accountWindow();
        PixelWorldSetting::setEnabled(false);
        const AuthUser user = guest ? app_data_fixture::localUser(QStringLiteral("guest1"))
                                    : main_tab_test_support::user(QStringLiteral("acc1"));
        SettingsView view(user, *data, test->session, *preferences, notifications, {});
        view.resize(660, 680);
        view.show();
        settle();
        auto sections = [&view] {
            QStringList names;
            for (QWidget* content : view.findChildren<QWidget*>(QStringLiteral("settings.content"))) {
                if (!content->isVisibleTo(&view))
                    continue;
                for (int i = 0; i < content->layout()->count(); ++i)
                    if (QWidget* widget = content->layout()->itemAt(i)->widget())
                        names.append(widget->objectName());
            }
            return names;
        };
        const QStringList shown = sections();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), u"settings.characterSection");
        EXPECT_EQ(shown.last(), guest ? u"settings.guest" : u"settings.account");
        for (const char* absent : {"settings.morning", "profile.header"})
            EXPECT_FALSE(shown.contains(QLatin1String(absent))) << absent;
        for (const char* absent : {"profile.storage", "profile.dump", "profile.reentry", "settings.account.avatar"})
            EXPECT_EQ(view.findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;

        auto row = [&view]() -> QPushButton* {
            for (QPushButton* button : view.findChildren<QPushButton*>(QStringLiteral("settings.character")))
                if (button->isVisibleTo(&view))
                    return button;
            return nullptr;
        };
        ASSERT_NE(row(), nullptr);
        if (!guest)
            return;
        EXPECT_NE(row()->findChild<QWidget*>(QStringLiteral("settings.character.placeholder")), nullptr);
        service.answer("PATCH /api/v1/me/profile", 200, R"({"completed":[],"pending":[]})");
        row()->click();
        settle();
        ASSERT_EQ(view.pageCount(), 1);
        auto* editor = view.findChild<AvatarSettingsView*>();
        ASSERT_NE(editor, nullptr);
        editor->model().save();
        ASSERT_TRUE(waitFor([&] { return view.pageCount() == 0 && row() && row()->findChild<QWidget*>(
                                                                   QStringLiteral("settings.character.figure")); }));
        EXPECT_EQ(row()->findChild<QLabel*>(QStringLiteral("settings.character.detail"))->text(), u"Edit");
    }
    QStringList settingsCalls() const
    {
        QStringList out;
        for (const ZazorClient::Request& request : service.requests) {
            const QString key = app_data_fixture::ScriptedService::key(request);
            if (key.contains(QStringLiteral("/me/")))
                out.append(key);
        }
        return out;
    }
};

// A choice the disk cannot take, with no byte free or room for part of the
// file, leaves the file as it was and is told in the screen's error alert;
// once there is room the next choice is written and nothing is told.
class SettingsOnAFullDisk : public Settings, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsOnAFullDisk, AChoiceTheDiskDoesNotTakeIsTold)
{
    const bool partly = GetParam();
    SettingsModel& model = open();
    defaults->sync();
    const QByteArray before = fileBytes(defaults->fileName());
    ASSERT_GT(before.size(), 2);
    {
        const FileSizeLimit full(partly ? rlim_t(before.size() / 2) : 0);
        preferences->setTheme(ThemeMode::dark, std::nullopt);
    }
    EXPECT_EQ(model.accountError(), L10n::Storage::saveFailed(L10n::Storage::diskFull())) << "told as a full disk";
    EXPECT_EQ(fileBytes(defaults->fileName()), before);

    model.clearAccountError();
    preferences->setTheme(ThemeMode::light, std::nullopt);
    EXPECT_FALSE(model.accountError());
    EXPECT_NE(fileBytes(defaults->fileName()), before);
}

INSTANTIATE_TEST_SUITE_P(NoneOrPartOfTheFile, SettingsOnAFullDisk, ::testing::Bool());

// On a disk mounted read-only, choices are told in the screen's alert as
// not saved, naming the disk. Once the disk takes writes again, the
// writer's retry puts all of them on it, and the alert goes at once.
TEST_F(Settings, TheAlertOfChoicesNotSavedGoesOnceTheDiskHoldsThem)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small filesystem needs the superuser";
    accountWindow();
    QSettings onDisk(disk.filePath(QStringLiteral("zazor.conf")), QSettings::IniFormat);
    onDisk.setValue(QStringLiteral("prefs.theme"), QStringLiteral("system"));
    ASSERT_TRUE(SettingsWrite::writeNow(onDisk));
    SettingsWrite::saveBehind(onDisk, std::chrono::milliseconds(0), std::chrono::milliseconds(100));
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> prefs;
    preferences_fixture::makePreferences(onDisk, clock, consent, tracker, prefs);
    {
        SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *prefs,
                          notifications, {});
        view.resize(660, 680);
        view.show();
        settle();
        ASSERT_TRUE(disk.setReadOnly(true));
        prefs->setTheme(ThemeMode::dark, std::nullopt);
        prefs->setSummaryAt(600, std::nullopt);
        prefs->setBehavior(QStringLiteral("calmWorld"), true, std::nullopt);
        const QPointer<QMessageBox> alert = view.findChild<QMessageBox*>(QStringLiteral("settings.error"));
        ASSERT_TRUE(alert);
        EXPECT_TRUE(waitFor([&] { return alert->isVisible(); }));
        EXPECT_EQ(alert->informativeText(), L10n::Storage::saveFailed(L10n::Storage::readOnlyDisk()));
        QTest::qWait(300);
        EXPECT_TRUE(alert && alert->isVisible()) << "retries the disk did not take either";

        ASSERT_TRUE(disk.setReadOnly(false));
        EXPECT_TRUE(waitFor([&] { return !alert || !alert->isVisible(); }));
        EXPECT_FALSE(view.model().accountError());
        const QSettings written(onDisk.fileName(), QSettings::IniFormat);
        EXPECT_EQ(written.value(QStringLiteral("prefs.theme")).toString(), u"dark");
        EXPECT_EQ(written.value(QStringLiteral("prefs.summaryAt")).toLongLong(), 600);
        EXPECT_TRUE(written.value(QStringLiteral("prefs.behavior")).toMap().value(QStringLiteral("calmWorld")).toBool());
    }
    prefs.reset();
}

// On a real filesystem filled to its last block: the analytics question
// stays while its answer is not on the disk, and says so as a full disk,
// through the settings' own retries too. Once room comes back, the first
// write that puts the answer on the disk closes the question at once and
// the answer is the choice: the file writer's own retry, another choice
// written, or the answer given again.
TEST_F(Settings, TheAnalyticsQuestionKeepsAnAnswerTheDiskDidNotTake)
{
    enum class Way { writersRetry, anotherChoice, answeredAgain };
    for (const Way way : {Way::writersRetry, Way::anotherChoice, Way::answeredAgain}) {
        SCOPED_TRACE(int(way));
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small filesystem needs the superuser";
        QSettings onDisk(disk.filePath(QStringLiteral("zazor.conf")), QSettings::IniFormat);
        onDisk.setValue(QStringLiteral("prefs.theme"), QStringLiteral("system"));
        ASSERT_TRUE(SettingsWrite::writeNow(onDisk));
        // Only the writer of the first way tries again within the test.
        SettingsWrite::saveBehind(onDisk, std::chrono::milliseconds(0),
                                  way == Way::writersRetry ? std::chrono::milliseconds(100) : std::chrono::hours(1));
        std::unique_ptr<AnalyticsConsent> consent;
        std::unique_ptr<AnalyticsTracker> tracker;
        std::unique_ptr<AppPreferences> prefs;
        preferences_fixture::makePreferences(onDisk, clock, consent, tracker, prefs);
        const auto stored = [&onDisk] {
            return QSettings(onDisk.fileName(), QSettings::IniFormat).value(QLatin1String(AnalyticsConsent::key)).toString();
        };
        {
            AnalyticsConsentView view(*prefs);
            view.resize(620, 400);
            view.show();
            const bool granted = way == Way::answeredAgain;
            auto* answer = view.findChild<QPushButton*>(granted ? QStringLiteral("analytics.allow")
                                                                : QStringLiteral("analytics.decline"));
            auto* notKept = view.findChild<QLabel*>(QStringLiteral("analytics.notKept"));
            ASSERT_TRUE(answer && notKept);
            EXPECT_FALSE(notKept->isVisible());

            ASSERT_TRUE(disk.leaveFree(0));
            answer->click();
            ASSERT_TRUE(waitFor([&] { return !prefs->changingAnalytics(); }));
            EXPECT_FALSE(prefs->analyticsChoice().has_value());
            EXPECT_TRUE(notKept->isVisible());
            EXPECT_EQ(notKept->text(), L10n::Storage::saveFailed(L10n::Storage::diskFull()));
            EXPECT_TRUE(answer->isEnabled());
            QTest::qWait(400);
            EXPECT_TRUE(notKept->isVisible()) << "retries the disk did not take either";
            EXPECT_FALSE(prefs->analyticsChoice().has_value());

            disk.makeRoom();
            switch (way) {
            case Way::writersRetry:
                EXPECT_TRUE(waitFor([&] { return !notKept->isVisible(); }));
                break;
            case Way::anotherChoice:
                prefs->setTheme(ThemeMode::dark, std::nullopt);
                EXPECT_FALSE(notKept->isVisible()) << "told at once";
                break;
            case Way::answeredAgain:
                answer->click();
                EXPECT_TRUE(waitFor([&] { return !prefs->changingAnalytics() && !notKept->isVisible(); }));
                break;
            }
            EXPECT_FALSE(prefs->analyticsNotKept());
            // The fixture's keychain keeps no grant: a grant is stored, not allowed.
            EXPECT_TRUE(prefs->analyticsChoice().has_value());
            if (!granted) {
                EXPECT_EQ(prefs->analyticsChoice(), std::optional<bool>(false));
            }
            EXPECT_EQ(stored(), granted ? u"true" : u"false");
        }
        prefs.reset();
    }
}

// An account: the permission first, then deletion, link and settings one
// after the other; the first record of this surface is used. A guest asks
// for the settings alone.
TEST_F(Settings, LoadsInOrderAndPicksThisSurface)
{
    service.answer("GET /api/v1/me/deletion", 200, R"({"deleting":false})");
    service.answer("GET /api/v1/me/telegram", 200, R"({"enabled":true,"botUsername":"bot"})");
    service.answer("GET /api/v1/me/settings", 200, surfaces);
    SettingsModel& model = open();
    runTask(model.load());
    EXPECT_EQ(settingsCalls(), QStringList({"GET /api/v1/me/deletion", "GET /api/v1/me/telegram", "GET /api/v1/me/settings"}));
    ASSERT_TRUE(model.ios());
    EXPECT_FALSE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::reminders));
    EXPECT_TRUE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::assigned));
    EXPECT_FALSE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::marketing));
    EXPECT_FALSE(model.loadFailed());
    EXPECT_TRUE(model.notificationsAvailable());

    // A later failed load keeps the switches it had.
    service.answer("GET /api/v1/me/settings", 500, R"({"error":{"message":"down"}})");
    runTask(model.load());
    EXPECT_TRUE(model.ios());
    EXPECT_TRUE(model.loadFailed());
}

TEST_F(Settings, AGuestAsksOnlyForTheSettingsAndOtherSurfacesFail)
{
    service.answer("GET /api/v1/me/settings", 200, R"({"surfaces":[{"surface":"web","notifications":{},"behavior":{}}]})");
    SettingsModel& model = open(true);
    runTask(model.load());
    EXPECT_EQ(settingsCalls(), QStringList({"GET /api/v1/me/settings"}));
    EXPECT_FALSE(model.ios());
    EXPECT_TRUE(model.loadFailed());
    EXPECT_FALSE(model.telegram());
}

// A switch shows its value at once and sends only its own category; a
// failed save puts back only that category.
TEST_F(Settings, ANotificationSwitchSavesAloneAndRollsBackAlone)
{
    service.answer("GET /api/v1/me/settings", 200, surfaces);
    SettingsModel& model = open();
    runTask(model.load());
    SharedOutcome<bool> gate;
    service.gate = gate;
    service.answer("PUT /api/v1/me/settings/macos", 503, R"({"error":{"message":"busy"}})");
    model.setNotification(NotificationCategory::assigned, false);
    EXPECT_FALSE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::assigned));
    model.setNotification(NotificationCategory::circles, false);
    gate.resolve(true);
    settle();
    ASSERT_TRUE(waitFor([&] { return service.count("PUT /api/v1/me/settings/macos") == 2; }));
    settle();
    EXPECT_TRUE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::assigned));
    EXPECT_TRUE(NotificationCategories::isEnabled(*model.ios(), NotificationCategory::circles));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests.last().body.value_or("{}")).object(),
              QJsonObject({{"notifications", QJsonObject({{"circles", false}})}}));
}

// The bot's link opens only when it is the messenger's own; anything else
// is a failure and opens nothing.
TEST_F(Settings, TheBotLinkOpensOnlyOnTheMessengersHost)
{
    SettingsModel& model = open();
    service.answer("POST /api/v1/me/telegram/link", 200, R"({"url":"http://t.me/bot?start=x","expiresAt":"2026-01-01T00:00:00Z"})");
    runTask(model.connectTelegram());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(model.telegramLinkOpened());
    EXPECT_EQ(model.accountError(), L10n::Settings::Telegram::failed());
    model.clearAccountError();
    service.answer("POST /api/v1/me/telegram/link", 200, R"({"url":"https://t.me/bot?start=x","expiresAt":"2026-01-01T00:00:00Z"})");
    runTask(model.connectTelegram());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(model.telegramLinkOpened());
    EXPECT_FALSE(model.telegramBusy());
}

// A linked messenger offers its business inbox, which opens as a page over
// the settings; without a link there is no such row.
TEST_F(Settings, ALinkedMessengerOpensItsInboxConnectionForm)
{
    accountWindow();
    service.answer("GET /api/v1/me/telegram", 200, R"({"enabled":true,"botUsername":"bot"})");
    {
        SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                          notifications, {});
        view.show();
        ASSERT_TRUE(waitFor([&] { return view.model().telegram().has_value(); }));
        settle();
        EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("settings.telegram.inbox")), nullptr);
    }
    service.answer("GET /api/v1/me/telegram", 200,
                   R"({"enabled":true,"botUsername":"bot","link":{"username":"aida","linkedAt":"2026-01-01T00:00:00Z","blocked":false}})");
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, {});
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.model().telegram() && view.model().telegram()->link; }));
    settle();
    // The inbox is switched on.
    service.answer("GET /api/v1/me/telegram/business", 200,
                   R"({"available":true,"linked":true,"botUsername":"zbot","mode":"local","connected":true,)"
                   R"("consentVersion":"v3","retentionDays":7})");
    service.answer("GET /api/v1/me/telegram/business/inbox", 200, R"({"items":[]})");
    auto* inbox = view.findChild<QAbstractButton*>(QStringLiteral("settings.telegram.inbox"));
    ASSERT_NE(inbox, nullptr);
    QTest::mouseClick(inbox, Qt::LeftButton);
    settle();
    auto* page = view.findChild<QWidget*>(QStringLiteral("settings.telegram.inbox.page"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // The settings hold the connection form (consent and mode), not the list.
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("telegramBusiness.connection")), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("telegramBusiness.inbox")), nullptr);

    // Switched on, the form links on to the inbox, pushed over it; the
    // inbox links back to a connection form of its own.
    const auto shownForm = [&view](const char* name) {
        const QList<QWidget*> forms = view.findChildren<QWidget*>(QString::fromLatin1(name));
        return std::count_if(forms.cbegin(), forms.cend(), [](const QWidget* form) { return form->isVisible(); });
    };
    QPushButton* openInbox = nullptr;
    ASSERT_TRUE(waitFor([&] {
        openInbox = page->findChild<QPushButton*>(QStringLiteral("telegramBusiness.openInbox"));
        return openInbox != nullptr;
    }));
    openInbox->click();
    settle();
    EXPECT_EQ(shownForm("telegramBusiness.inbox"), 1);
    EXPECT_EQ(shownForm("telegramBusiness.connection"), 0);
    QPushButton* connection = nullptr;
    ASSERT_TRUE(waitFor([&] {
        connection = view.findChild<QPushButton*>(QStringLiteral("telegramBusiness.connectionSettings"));
        return connection && connection->isVisible();
    }));
    connection->click();
    settle();
    EXPECT_EQ(shownForm("telegramBusiness.connection"), 1);
    EXPECT_EQ(shownForm("telegramBusiness.inbox"), 0);
}

// The one of the window's controls of that name on screen (the sections are
// built again on every change).
template <class Control> Control* shownIn(QWidget& view, const char* name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Control* control : view.findChildren<Control*>(QLatin1String(name)))
        if (control->isVisibleTo(&view))
            return control;
    return nullptr;
}

// The theme is a segmented picker that always shows one theme chosen:
// pressing the chosen one leaves it so, pressing another chooses it. The
// behaviour pickers and the messenger's are pop-up menus, the platform's
// own pickers; the messenger's shows the link's channel until the answer
// to a change brings the new one.
TEST_F(Settings, ThePickersAlwaysShowOneChoice)
{
    accountWindow();
    PixelWorldSetting::setEnabled(false);
    service.answer("GET /api/v1/me/telegram", 200,
                   R"({"enabled":true,"botUsername":"bot","link":{"username":"aida","linkedAt":"2026-01-01T00:00:00Z","blocked":false}})");
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, {});
    view.resize(660, 680);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.model().telegram() && view.model().telegram()->link; }));
    settle();

    ASSERT_EQ(preferences->theme(), ThemeMode::system);
    for (const char* pressed : {"settings.theme.system", "settings.theme.dark", "settings.theme.dark"}) {
        SCOPED_TRACE(pressed);
        auto* segment = shownIn<QPushButton>(view, pressed);
        ASSERT_NE(segment, nullptr);
        QTest::mouseClick(segment, Qt::LeftButton);
        settle();
        auto* theme = shownIn<ZazorSegmentedControl>(view, "settings.theme");
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->accessibleName(), u"Appearance");
        EXPECT_EQ(theme->segment(theme->current())->objectName(), QLatin1String(pressed));
        EXPECT_EQ(preferences->theme(), QLatin1String(pressed) == u"settings.theme.dark" ? ThemeMode::dark : ThemeMode::system);
    }

    auto* weekday = shownIn<QComboBox>(view, "settings.firstWeekday");
    ASSERT_NE(weekday, nullptr);
    EXPECT_EQ(weekday->currentText(), u"Monday");
    EXPECT_EQ(weekday->accessibleName(), u"First day of the week");
    weekday->setCurrentIndex(weekday->findData(QStringLiteral("on")));
    Q_EMIT weekday->activated(weekday->currentIndex());
    settle();
    EXPECT_TRUE(preferences->behaviorEnabled(QStringLiteral("weekStartsSunday")));
    EXPECT_EQ(shownIn<QComboBox>(view, "settings.firstWeekday")->currentText(), u"Sunday");
    EXPECT_EQ(shownIn<QComboBox>(view, "settings.newItems")->currentText(), u"At the bottom");

    service.answer("PATCH /api/v1/me/telegram", 200,
                   R"({"enabled":true,"botUsername":"bot","link":{"username":"aida","linkedAt":"2026-01-01T00:00:00Z",)"
                   R"("blocked":false,"notifyVia":"telegram"}})");
    auto* via = shownIn<QComboBox>(view, "settings.telegram.notifyVia");
    ASSERT_NE(via, nullptr);
    EXPECT_EQ(via->currentData().toString(), u"device");
    Q_EMIT via->activated(via->findData(QStringLiteral("telegram")));
    EXPECT_EQ(via->currentData().toString(), u"device");
    ASSERT_TRUE(waitFor([&] { return view.model().telegram()->link->notifyVia == QStringLiteral("telegram"); }));
    settle();
    EXPECT_EQ(shownIn<QComboBox>(view, "settings.telegram.notifyVia")->currentData().toString(), u"telegram");
}

TEST(SettingsLinks, MessengerLinksAreHttpsOnTheHostWithoutUserOrPort)
{
    const QString host = SettingsRules::whatsappHost;
    for (const auto& [address, allowed] : QList<QPair<QString, bool>>{
             {"https://wa.me/123?text=hi", true},
             {"https://WA.ME/123", true},
             {"http://wa.me/123", false},
             {"https://wa.me.evil.test/123", false},
             {"https://user@wa.me/123", false},
             {"https://user:pw@wa.me/123", false},
             {"https://wa.me:8443/123", false},
             {"https://wa.me:443/123", false},
             {"wa.me/123", false},
             {"", false}}) {
        EXPECT_EQ(ServiceAddress::isMessengerLink(QUrl(address), host), allowed) << address.toStdString();
    }
}

// Deletion: requested, then kept; an export lands in the private share
// folder under the UTC day and goes when its sheet closes.
TEST_F(Settings, DeletionAndExport)
{
    SettingsModel& model = open();
    service.answer("DELETE /api/v1/me", 200, R"({"purgeAt":"2027-01-15T10:00:00Z"})");
    runTask(model.requestDeletion());
    EXPECT_TRUE(SettingsRules::showsDeletionNotice(model.deletion()));
    EXPECT_FALSE(SettingsRules::showsDeleteButton(model.deletion()));
    service.answer("POST /api/v1/me/deletion/cancel", 500, R"({"error":{"code":"later","message":"Try later"}})");
    runTask(model.keepAccount());
    EXPECT_EQ(model.accountError(), u"Try later");
    EXPECT_TRUE(model.deletion()->deleting);
    service.answer("POST /api/v1/me/deletion/cancel", 200, R"({"ok":true})");
    runTask(model.keepAccount());
    EXPECT_FALSE(model.deletion()->deleting);
    EXPECT_FALSE(model.isBusy());

    clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(23, 30), QTimeZone(-5 * 3600)));
    service.answer("GET /api/v1/me/export", 200, R"({"items":[]})");
    runTask(model.exportData());
    ASSERT_TRUE(model.exportFile());
    EXPECT_EQ(model.exportFile()->fileName(), u"zazor-2026-12-17.json");
    QFile file(model.exportFile()->toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), R"({"items":[]})");
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    model.closeExport();
    EXPECT_FALSE(QFile::exists(model.exportFile().value_or(QUrl()).toLocalFile()));
    EXPECT_FALSE(QDir(ShareFiles::folder()).exists());
}

// The deletion day is written as the system's locale writes a long date,
// without its weekday, wherever the locale puts the weekday.
TEST(SettingsRulesDates, ThePurgeDateIsALongDateWithoutTheWeekday)
{
    const QDateTime purgeAt(QDate(2027, 1, 15), QTime(12, 0), Qt::LocalTime);
    struct Case {
        QLocale locale;
        QString date;
    };
    const QList<Case> cases{
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("January 15, 2027")},
        {QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("15 января 2027 г.")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("15. Januar 2027")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsRules::purgeDate(purgeAt.toUTC(), c.locale), c.date) << c.locale.name().toStdString();
    const QLocale kazakh(QLocale::Kazakh, QLocale::Kazakhstan);
    const QString date = SettingsRules::purgeDate(purgeAt.toUTC(), kazakh);
    EXPECT_TRUE(date.contains(QStringLiteral("2027")) && date.contains(QStringLiteral("15"))) << date.toStdString();
    EXPECT_FALSE(date.contains(kazakh.dayName(5))) << date.toStdString();
    EXPECT_FALSE(date.trimmed().endsWith(u',')) << date.toStdString();
}

// The window for an account: Delete asks first; confirming deletes. The
// guest's window has no account section.
TEST_F(Settings, TheWindowAsksBeforeDeleting)
{
    accountWindow();
    service.answer("DELETE /api/v1/me", 200, R"({"purgeAt":"2027-01-15T10:00:00Z"})");
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, {});
    view.show();
    settle();
    auto* remove = view.findChild<QPushButton*>(QStringLiteral("settings.account.delete"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    ASSERT_NE(view.question(), nullptr);
    auto* yes = view.question()->findChild<QPushButton*>(QStringLiteral("settings.confirmDelete.confirm"));
    ASSERT_NE(yes, nullptr);
    yes->click();
    ASSERT_TRUE(waitFor([&] { return view.model().deletion().has_value(); }));
    settle();
    EXPECT_EQ(service.count("DELETE /api/v1/me"), 1);
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("settings.account.delete")), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>(QStringLiteral("settings.account.keep")), nullptr);
}

// With the pixel world on the window is paged: a header, short rows and
// pages of the sections, which follow the model; the switch changes the
// layout at once, and the rows into the main window close the window.
TEST_F(Settings, ThePagedLayoutFollowsThePixelWorld)
{
    accountWindow();
    PixelWorldSetting::setEnabled(true);
    int dismissed = 0;
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, [&dismissed] { ++dismissed; });
    view.resize(660, 680);
    view.show();
    settle();
    auto shown = [&view](const QString& name) -> QWidget* {
        for (QWidget* widget : view.findChildren<QWidget*>(name)) {
            if (widget->isVisibleTo(&view))
                return widget;
        }
        return nullptr;
    };
    auto click = [&](const QString& name) {
        auto* button = qobject_cast<QAbstractButton*>(shown(name));
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
        settle();
    };
    ASSERT_NE(shown(QStringLiteral("profile.header")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("settings.account.delete")), nullptr) << "the account lives on its page";

    click(QStringLiteral("profile.signIn"));
    EXPECT_EQ(view.pageCount(), 1);
    ASSERT_NE(shown(QStringLiteral("settings.account.delete")), nullptr);
    view.back();
    EXPECT_EQ(view.pageCount(), 0);

    click(QStringLiteral("profile.theme"));
    ASSERT_NE(shown(QStringLiteral("settings.worldOnToday")), nullptr) << "the world's own switch";
    // A change on the page shows on the page built again.
    preferences->setBehavior(QStringLiteral("worldOnToday"), false, std::nullopt);
    settle();
    auto* world = qobject_cast<QAbstractButton*>(shown(QStringLiteral("settings.worldOnToday")));
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->isChecked());
    view.back();

    click(QStringLiteral("profile.islands"));
    EXPECT_EQ(data->router().tab(), AppTab::spaces);
    EXPECT_EQ(dismissed, 1);
    click(QStringLiteral("profile.dump"));
    EXPECT_EQ(dismissed, 2);
    EXPECT_TRUE(waitFor([&] { return data->router().showsDump(); })) << "the dump follows the window";

    click(QStringLiteral("profile.notifications"));
    EXPECT_EQ(view.pageCount(), 1);
    PixelWorldSetting::setEnabled(false);
    settle();
    EXPECT_EQ(view.pageCount(), 0) << "the pages of the paged layout go with it";
    EXPECT_EQ(shown(QStringLiteral("profile.header")), nullptr);
    EXPECT_NE(shown(QStringLiteral("settings.account.delete")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("settings.worldOnToday")), nullptr);
}

// The paged layout: the account's e-mail and its sign-out stand on the main
// page, the sign-in page holds the account's actions alone; a guest reads
// where the data is both in the header and above the guest's buttons; the
// badge's hint is the behaviour section's footer.
TEST_F(Settings, ThePagedLayoutPlacesEachLine)
{
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "account");
        guest ? guestWindow() : accountWindow();
        PixelWorldSetting::setEnabled(true);
        const AuthUser user = guest ? app_data_fixture::localUser(QStringLiteral("guest1"))
                                    : main_tab_test_support::user(QStringLiteral("acc1"));
        SettingsView view(user, *data, test->session, *preferences, notifications, {});
        view.resize(660, 680);
        view.show();
        settle();
        const auto open = [&](const QString& name) {
            for (auto* row : view.findChildren<QAbstractButton*>(name)) {
                if (row->isVisibleTo(&view)) {
                    row->click();
                    settle();
                    return;
                }
            }
            ADD_FAILURE() << "no row " << name.toStdString();
        };
        if (guest) {
            for (const QString& name : {QStringLiteral("profile.header.line"), QStringLiteral("settings.guest.line")}) {
                auto* line = view.findChild<QLabel*>(name);
                ASSERT_NE(line, nullptr) << name.toStdString();
                EXPECT_TRUE(line->isVisibleTo(&view)) << name.toStdString();
                EXPECT_EQ(line->text(), L10n::Guest::line()) << name.toStdString();
            }
        } else {
            open(QStringLiteral("profile.signIn"));
            EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("profile.signOut")).size(), 1);
            EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("settings.account.email")), nullptr);
            EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("settings.account.export")), nullptr);
            view.back();
        }
        open(QStringLiteral("profile.theme"));
        auto* footer = view.findChild<QLabel*>(QStringLiteral("settings.behavior.footer"));
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(footer->isVisibleTo(&view));
        EXPECT_EQ(footer->text(), L10n::Settings::badgeHint());
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("settings.badge.hint")), nullptr);
        // The behaviour rows are switches, as every toggle of these forms.
        for (const char* name : {"settings.badge", "settings.importantFirst", "settings.completionSound", "settings.lessMotion"}) {
            auto* row = view.findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_NE(row, nullptr) << name;
            EXPECT_TRUE(row->property("zazorSwitch").toBool()) << name;
        }
    }
}

// The single page, for a guest and for an account: the character row first
// and the guest's or the account's rows last, no storage, dump, re-entry or
// morning-summary rows, and no avatar row among the account's. The
// character saved in its editor shows in the row at once.
TEST_F(Settings, TheGuestsSinglePageStartsWithTheCharacterWhoseEditorSavesIt)
{
    expectSinglePage(true);
}

TEST_F(Settings, TheAccountsSinglePageStartsWithTheCharacter)
{
    expectSinglePage(false);
}

// Choosing a language redraws the window in it at once; choosing the
// device's language again (here by a screen reader's action on its radio)
// sends an explicit null.
TEST_F(Settings, TheLanguageSwitchesWhileTheWindowIsOpen)
{
    accountWindow();
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, {});
    view.show();
    settle();
    // The rows of the last build, not those waiting to be deleted.
    auto shown = [&view](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* button : view.findChildren<QAbstractButton*>(name)) {
            if (button->isVisibleTo(&view))
                return button;
        }
        return nullptr;
    };
    QAbstractButton* russian = shown(QStringLiteral("settings.language.ru"));
    ASSERT_NE(russian, nullptr);
    russian->click();
    ASSERT_TRUE(waitFor([&] { return L10n::locale() == QLatin1String("ru"); }));
    settle();
    QLabel* keyboard = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>(QStringLiteral("settings.keyboard.header"))) {
        if (label->isVisibleTo(&view))
            keyboard = label;
    }
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->text(), L10n::Desktop::keyboard());
    EXPECT_NE(keyboard->text(), u"Keyboard and commands");
    QAccessibleInterface* system = QAccessible::queryAccessibleInterface(shown(QStringLiteral("settings.language.system")));
    ASSERT_TRUE(system && system->actionInterface());
    system->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(waitFor([&] { return !preferences->localeChoice().has_value(); }));
    L10n::configure(QStringLiteral("en"), {});
}

// Until the settings arrive a spinner stands where the switches will be,
// and the section says what a switch turned off here means.
TEST_F(Settings, TheNotificationsSectionSpinsUntilLoadedAndSaysWhatOffMeans)
{
    SettingsModel& model = open();
    const std::unique_ptr<QWidget> section(SettingsSections::notifications(model));
    EXPECT_NE(section->findChild<QWidget*>(QStringLiteral("settings.notifications.loading")), nullptr);
    QStringList texts;
    for (const QLabel* label : section->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(L10n::Desktop::notificationsHint()));
    EXPECT_FALSE(texts.contains(L10n::Common::loading()));
}

// Turning the morning summary on asks for permission and plans again;
// turning it off only plans again.
TEST_F(Settings, TheMorningSummaryAsksOnlyWhenTurnedOn)
{
    SettingsModel& model = open();
    model.setBehavior(QStringLiteral("morningSummary"), true);
    settle();
    EXPECT_EQ(notifications.requestCount(), 1);
    EXPECT_TRUE(AppPreferences::storedBehaviorEnabled(QStringLiteral("morningSummary")));
    model.setBehavior(QStringLiteral("morningSummary"), false);
    settle();
    EXPECT_EQ(notifications.requestCount(), 1);
    model.setSummaryAt(425);
    EXPECT_EQ(AppPreferences::storedSummaryAt(), 425);
}

// The WhatsApp link: a connect link that is not the messenger's is not
// opened and leaves the warning; a good one is opened and the section waits.
TEST_F(Settings, TheWhatsappLinkIsCheckedBeforeItOpens)
{
    accountWindow();
    service.answer("GET /api/v1/me/whatsapp", 200, R"({"enabled":true,"notificationsAvailable":false})");
    service.answer("POST /api/v1/me/whatsapp", 200, R"({"url":"https://wa.me:8443/1?text=hi"})");
    QList<QUrl> links;
    WhatsappSettingsSection section(test->session, [&links](const QUrl& url) {
        links.append(url);
        return true;
    });
    runTask(section.load());
    ASSERT_TRUE(section.state().has_value());
    SharedOutcome<bool> held;
    service.gate = held;
    section.connectLink();
    section.connectLink();
    held.resolve(true);
    service.gate.reset();
    ASSERT_TRUE(waitFor([&] { return !section.busy(); }));
    EXPECT_EQ(service.count("POST /api/v1/me/whatsapp"), 1) << "a second press while busy is ignored";
    EXPECT_TRUE(section.failed());
    EXPECT_TRUE(links.isEmpty());
    EXPECT_FALSE(section.waiting());
    settle();
    auto* failure = section.findChild<QLabel*>(QStringLiteral("settings.whatsapp.failed"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->font().pointSizeF(), TypeScale::font(TypeScale::Style::body).pointSizeF())
        << "the warning in the body size";
    service.answer("POST /api/v1/me/whatsapp", 200, R"({"url":"https://wa.me/1?text=hi"})");
    section.connectLink();
    ASSERT_TRUE(waitFor([&] { return !section.busy(); }));
    EXPECT_FALSE(section.failed());
    EXPECT_EQ(links.size(), 1);
    EXPECT_TRUE(section.waiting());
}

// A WhatsApp state that could not be read leaves the section hidden only
// until its page comes on screen again: each showing loads it anew.
TEST_F(Settings, TheWhatsappSectionLoadsEachTimeItsPageShows)
{
    accountWindow();
    PixelWorldSetting::setEnabled(true);
    const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    service.answer("GET /api/v1/me/whatsapp", 500, R"({"error":{"code":"down","message":"Down"}})");
    SettingsView view(main_tab_test_support::user(QStringLiteral("acc1")), *data, test->session, *preferences,
                      notifications, [] {});
    view.resize(660, 680);
    view.show();
    settle();
    const auto open = [&] {
        for (auto* row : view.findChildren<QAbstractButton*>(QStringLiteral("profile.signIn")))
            if (row->isVisibleTo(&view))
                row->click();
        settle();
    };
    const auto sectionShown = [&view] {
        for (QWidget* box : view.findChildren<QWidget*>(QStringLiteral("settings.whatsapp.section")))
            if (box->isVisibleTo(&view))
                return true;
        return false;
    };
    open();
    ASSERT_EQ(view.pageCount(), 1);
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/me/whatsapp") >= 1; }));
    settle();
    EXPECT_FALSE(sectionShown());
    const int failedLoads = service.count("GET /api/v1/me/whatsapp");

    service.answer("GET /api/v1/me/whatsapp", 200, R"({"enabled":true,"notificationsAvailable":false})");
    view.back();
    open();
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/me/whatsapp") > failedLoads; }));
    EXPECT_TRUE(waitFor(sectionShown)) << "shown again, the page reads the state again";
}

TEST(SettingsRulesTabs, EditsWorkOnTheStoredList)
{
    const QList<AppTab> stored{AppTab::today, AppTab::talk, AppTab::calendar};
    EXPECT_EQ(SettingsRules::movedUp(stored, AppTab::calendar), QList<AppTab>({AppTab::today, AppTab::calendar, AppTab::talk}));
    EXPECT_EQ(SettingsRules::hidden({AppTab::today}, AppTab::today), QList<AppTab>({AppTab::today}));
    EXPECT_EQ(SettingsRules::shown(stored, AppTab::ai).last(), AppTab::ai);
    const SettingsRules::TabLists lists = SettingsRules::tabLists(stored, false, true);
    EXPECT_EQ(lists.visible, QList<AppTab>({AppTab::today, AppTab::calendar}));
    EXPECT_EQ(lists.hidden, QList<AppTab>({AppTab::ai, AppTab::spaces, AppTab::finance}));
    // A drag of the visible rows keeps the unavailable chats after them.
    EXPECT_EQ(SettingsRules::reordered(stored, lists.visible, 1, 0),
              QList<AppTab>({AppTab::calendar, AppTab::today, AppTab::talk}));
}

}  // namespace settings_model_test

namespace settings_model_test {

// A tab row's move and hide, and a hidden tab's show, are icon-only
// borderless buttons named for screen readers, the moves told apart by
// their section; they still act.
TEST_F(Settings, TheTabRowsActionsAreIconsWithTheirLabels)
{
    SettingsModel& model = open();
    preferences->setTabs({AppTab::today, AppTab::calendar}, std::nullopt);
    std::unique_ptr<QWidget> section(SettingsSections::tabs(model, {}));
    struct Case {
        const char* name;
        QString label;
    };
    const Case cases[] = {{"settings.tab.calendar.up", L10n::Common::moveUp()},
                          {"settings.tab.calendar.hide", L10n::Settings::hideTab(AppTabPresentation::title(AppTab::calendar))},
                          {"settings.tab.spaces.show", L10n::Settings::showTab(AppTabPresentation::title(AppTab::spaces))}};
    for (const Case& c : cases) {
        auto* button = section->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_TRUE(button) << c.name;
        EXPECT_TRUE(button->text().isEmpty()) << c.name;
        EXPECT_FALSE(button->icon().isNull()) << c.name;
        EXPECT_TRUE(button->isFlat()) << c.name;
        EXPECT_EQ(button->accessibleName(), c.label) << c.name;
    }
    // Every row's "Move up" tells the section it moves.
    for (const AppTab tab : {AppTab::today, AppTab::calendar}) {
        auto* up = section->findChild<QPushButton*>(QStringLiteral("settings.tab.") + tab.rawValue() + QStringLiteral(".up"));
        ASSERT_TRUE(up);
        EXPECT_EQ(up->accessibleDescription(), AppTabPresentation::title(tab));
    }
    section->findChild<QPushButton*>(QStringLiteral("settings.tab.calendar.up"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preferences->tabs().isEmpty() && preferences->tabs().first() == AppTab::calendar; }, eventWaitMs));
}

// A row dropped by its handle lands where it is dropped, and the stored
// list keeps the tabs not shown after the visible ones; a drop on its own
// place or of a stranger's data changes nothing.
TEST_F(Settings, DraggingATabRowReordersTheStoredTabs)
{
    SettingsModel& model = open();
    preferences->setTabs({AppTab::today, AppTab::calendar, AppTab::spaces}, std::nullopt);
    std::unique_ptr<QWidget> section(SettingsSections::tabs(model, {}));
    section->resize(480, 600);
    section->show();
    QCoreApplication::processEvents();
    auto* list = section->findChild<DragRowList*>(QStringLiteral("settings.tabs"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    ASSERT_TRUE(section->findChild<QLabel*>(QStringLiteral("settings.tab.today.handle")));
    auto drop = [&](const QByteArray& format, const QByteArray& from, int y) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(format), from);
        // As a drag does: the enter makes the list the drop's target.
        QDragEnterEvent enter(QPoint(10, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
        QDropEvent event(QPointF(10, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &event);
        QCoreApplication::processEvents();
    };
    const QWidget* last = section->findChild<QWidget*>(QStringLiteral("settings.tab.spaces"));
    ASSERT_TRUE(last);
    const int below = last->mapTo(list, QPoint(0, last->height())).y() + 1;

    drop(DragRowList::mimeType, "0", 1);
    drop("text/plain", "0", below);
    EXPECT_EQ(preferences->tabs(), QList<AppTab>({AppTab::today, AppTab::calendar, AppTab::spaces}));
    drop(DragRowList::mimeType, "0", below);
    EXPECT_EQ(preferences->tabs(), QList<AppTab>({AppTab::calendar, AppTab::spaces, AppTab::today}));
}

}  // namespace settings_model_test
