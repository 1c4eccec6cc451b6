/*
 * Drives the device calendars section as a user would, by clicking its buttons and switches,
 * against an in-memory calendar database. A test sets the permission and calendars first, then
 * shows a section and waits for its rows, which appear some time after show() or a click. What the
 * user chose is read back from the store, which outlives the single section.
 */
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorCard.h"
#include "DozudOru/calendar/device/DeviceCalendarsSection.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "l10n/generated/DeviceCalendars.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace device_calendars_section_test {

using Database = CalendarDatabase;

class DeviceCalendarsSectionTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are built in this order and destroyed in reverse: the settings file needs the
    // directory, and the store is given both the database and the settings.
    QSettings defaults{dir.filePath("defaults.ini"), QSettings::IniFormat};
    InMemoryCalendarDatabase database;
    DeviceCalendarsStore store{database, defaults};
    int settingsOpened = 0;

    // Call it once the database is set up for the case. It shows the section because find() passes
    // over widgets that are not visible, and the caller owns the result.
    std::unique_ptr<DeviceCalendarsSection> shown()
    {
        auto section = std::make_unique<DeviceCalendarsSection>(store, QStringLiteral("u1"), [this] { ++settingsOpened; });
        section->show();
        return section;
    }
    // The shown one: rows built before wait hidden for their deletion.
    template <class T> static T* find(QWidget& in, const QString& name)
    {
        for (T* found : in.findChildren<T*>(name))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    // False until a listing has come in; an empty listing would still count as listed.
    static bool listed(DeviceCalendarsSection& section) { return section.calendars().has_value(); }
    // Clicks the button once the rows that hold it are shown.
    static bool click(QWidget& in, const QString& name)
    {
        if (!waitFor([&] { return find<QPushButton>(in, name) != nullptr; }))
            return false;
        // Looked up again after the wait, since the rows may have been rebuilt meanwhile and an
        // earlier pointer could be a hidden one.
        QTest::mouseClick(find<QPushButton>(in, name), Qt::LeftButton);
        return true;
    }
};

// Which rows the section offers for each state of the permission, and that
// a request answered with write access only turns into the denied block.
TEST_F(DeviceCalendarsSectionTest, ThePermissionDecidesTheRows)
{
    struct Case {
        const char* name;
        int authorization;
        const char* shows;
    };
    const Case cases[] = {
        {"not asked yet", Database::notDetermined, "device-calendars-allow"},
        {"write only, not asked here", Database::writeOnly, "device-calendars-allow"},
        {"denied", Database::denied, "device-calendars-settings"},
        {"granted", Database::fullAccess, "device-calendars-refresh"},
    };
    for (const Case& c : cases) {
        database.setAuthorization(c.authorization);
        const auto section = shown();
        // The expected button is awaited first. Before the rows exist the other two are missing as
        // well, so checking for their absence at once would prove nothing.
        ASSERT_TRUE(waitFor([&] { return find<QPushButton>(*section, c.shows) != nullptr; })) << c.name;
        for (const char* other : {"device-calendars-allow", "device-calendars-settings", "device-calendars-refresh"}) {
            if (QString::fromLatin1(other) != QString::fromLatin1(c.shows)) {
                EXPECT_EQ(find<QPushButton>(*section, other), nullptr) << c.name << " " << other;
            }
        }
    }

    database.setAuthorization(Database::writeOnly);
    // The permission is write only before and after the request, so the switch from the allow
    // button to the denied block rests on asked(), not on a changed permission.
    database.setAnswerToRequest(Database::writeOnly);
    const auto section = shown();
    ASSERT_TRUE(click(*section, "device-calendars-allow"));
    ASSERT_TRUE(waitFor([&] { return find<QPushButton>(*section, "device-calendars-settings") != nullptr; }));
    EXPECT_TRUE(section->asked());
    EXPECT_NE(find<QLabel>(*section, "device-calendars-denied"), nullptr);
    ASSERT_TRUE(click(*section, "device-calendars-settings"));
    EXPECT_EQ(settingsOpened, 1);
}

// The first listing chooses every calendar and saves that; from then on the
// stored choice holds, so a calendar added later starts off; hiding clears
// the choice and the Hide button with it.
TEST_F(DeviceCalendarsSectionTest, TheChoiceIsOfferedOnceThenKept)
{
    database.setAuthorization(Database::fullAccess);
    // The second calendar has an empty name and the account Home, for the check on unnamed
    // calendars below.
    database.setCalendars({{"work", "Work", "me@example.com", QColor(Qt::red)}, {"home", "", "Home", std::nullopt}});
    auto section = shown();
    ASSERT_TRUE(waitFor([&] { return listed(*section); }));
    EXPECT_EQ(store.chosen("u1"), (QSet<QString>{"work", "home"}));
    EXPECT_TRUE(store.offered("u1"));
    // The listing and the stored choice can be there before the switches are, hence a second wait.
    ASSERT_TRUE(waitFor([&] { return find<QCheckBox>(*section, "device-calendar.work") != nullptr; }));
    auto* work = find<QCheckBox>(*section, "device-calendar.work");
    EXPECT_TRUE(work->isChecked());
    EXPECT_TRUE(work->property("zazorSwitch").toBool()) << "drawn as a switch";
    EXPECT_EQ(ZazorButtonRoles::of(find<QPushButton>(*section, "device-calendars-off")),
              ZazorButtonRole::plainDestructive) << "Hide is destructive";
    EXPECT_EQ(ZazorButtonRoles::of(find<QPushButton>(*section, "device-calendars-refresh")), ZazorButtonRole::link)
        << "borderless, in the form's tint";
    // A section of a grouped form: its title and its rows on one card.
    const auto cardOf = [](QWidget* widget) -> ZazorCard* {
        for (QWidget* up = widget; up; up = up->parentWidget())
            if (auto* card = qobject_cast<ZazorCard*>(up))
                return card;
        return nullptr;
    };
    // If no label carries the title this stays null, cardOf() returns null for it, and the
    // comparison below fails instead of crashing.
    QLabel* title = nullptr;
    for (QLabel* label : section->findChildren<QLabel*>())
        if (label->text() == L10n::DeviceCalendars::title())
            title = label;
    // Has to come before the comparisons, because two widgets that are both outside a card would
    // compare as equal.
    ASSERT_NE(cardOf(work), nullptr);
    EXPECT_EQ(cardOf(title), cardOf(work));
    EXPECT_EQ(cardOf(find<QPushButton>(*section, "device-calendars-refresh")), cardOf(work));
    // A calendar without a name is "Untitled", with its account beneath.
    QStringList texts;
    // Labels of replaced rows can still be children while they wait for deletion, so hidden ones
    // are left out.
    for (const QLabel* label : section->findChildren<QLabel*>())
        if (label->isVisible())
            texts.append(label->text());
    EXPECT_TRUE(texts.contains(L10n::DeviceCalendars::unnamed()));
    EXPECT_TRUE(texts.contains("Home"));
    EXPECT_TRUE(texts.contains("me@example.com"));
    EXPECT_EQ(find<QCheckBox>(*section, "device-calendar.home")->accessibleName(), L10n::DeviceCalendars::unnamed())
        << "its switch reads the name it shows";

    // Turns work off, so the stored choice goes from work and home to home alone.
    work->click();
    EXPECT_EQ(store.chosen("u1"), QSet<QString>{"home"});

    database.setCalendars({{"work", "Work", "", std::nullopt}, {"home", "Home", "", std::nullopt},
                           {"trip", "Trip", "", std::nullopt}});
    // The refresh builds new rows, so the pointer held in work is not used past this point.
    ASSERT_TRUE(click(*section, "device-calendars-refresh"));
    // Only the new listing has trip, so its switch appearing shows that the refresh has arrived.
    ASSERT_TRUE(waitFor([&] { return find<QCheckBox>(*section, "device-calendar.trip") != nullptr; }));
    EXPECT_FALSE(find<QCheckBox>(*section, "device-calendar.trip")->isChecked()) << "added later: off";
    // The refresh neither turns work on again nor adds trip.
    EXPECT_EQ(store.chosen("u1"), QSet<QString>{"home"});

    ASSERT_TRUE(click(*section, "device-calendars-off"));
    // The choice is cleared within the click itself and can be read at once, while the rows have
    // to be awaited.
    EXPECT_TRUE(store.chosen("u1").isEmpty());
    ASSERT_TRUE(waitFor([&] { return find<QPushButton>(*section, "device-calendars-off") == nullptr; }));
    // Hiding keeps the calendars listed; home, the one still chosen before, now shows its switch
    // off.
    ASSERT_TRUE(waitFor([&] { return find<QCheckBox>(*section, "device-calendar.home") != nullptr; }));
    EXPECT_FALSE(find<QCheckBox>(*section, "device-calendar.home")->isChecked());

    // A device without calendars says so.
    database.setCalendars({});
    ASSERT_TRUE(click(*section, "device-calendars-refresh"));
    EXPECT_TRUE(waitFor([&] { return find<QLabel>(*section, "device-calendars-empty") != nullptr; }));
}

}  // namespace device_calendars_section_test
