/*
 * Checks which setup steps the calendar intro counts as done for a user, which single step it
 * offers on a given day, and how the card shows those steps. The first two tests work on plain
 * CalendarIntro values: one derives them from circles, the other sets the flags by hand and calls
 * step. The card test passes such a value through setIntro and then finds the card's children by
 * object name, so those names are part of what it relies on.
 */
#include "DozudOru/calendar/CalendarIntro.h"
#include "DozudOru/calendar/CalendarIntroCard.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

FamilyCircleMember introMember(const QString& id, const QString& status, std::optional<bool> shares,
                          std::optional<QString> alias = std::nullopt)
{
    FamilyCircleMember made;
    made.userId = id;
    made.status = status;
    made.sharesBusy = shares;
    made.alias = std::move(alias);
    // The name is the id in capitals, so a result shows where it came from: "ANN" would be the
    // name, "Mum" the alias.
    made.name = id.toUpper();
    return made;
}

FamilyCircle introCircle(const QString& id, const QString& kind, QList<FamilyCircleMember> members)
{
    FamilyCircle made;
    made.id = id;
    made.kind = kind;
    made.name = id;
    made.members = std::move(members);
    return made;
}

}  // namespace

TEST(CalendarIntro, StepsFromTheUsersCircles)
{
    const QList<FamilyCircle> circles{
        introCircle("solo", "solo", {introMember("me", "active", true)}),
        // Not the user's: the user's own record there is only invited.
        introCircle("other", "family", {introMember("me", "invited", true), introMember("x", "active", true)}),
        introCircle("home", "family",
               {introMember("me", "active", std::nullopt), introMember("ann", "active", true, "Mum"),
                introMember("bob", "invited", true), introMember("cid", "active", std::nullopt)}),
        introCircle("work", "team", {introMember("me", "active", false), introMember("ann", "active", true)}),
    };
    // The last argument settles connect: 0 leaves it undone here, while 2 completes it below even
    // without a user id.
    const CalendarIntro intro(circles, QStringLiteral("me"), 0);
    EXPECT_FALSE(intro.connect);
    EXPECT_TRUE(intro.share);
    // Ann shares in both home and work but is listed once, under the alias she has at home. Bob is
    // still invited, Cid has no sharing value and x is in a circle the user has not joined, so
    // none of them appears.
    EXPECT_EQ(intro.names, QStringList{"Mum"});
    EXPECT_TRUE(intro.people);
    ASSERT_TRUE(intro.inviteCircle.has_value());
    EXPECT_EQ(intro.inviteCircle->id, "home");
    EXPECT_EQ(intro.doneCount(), 2);

    // Without a user id no member record can be matched to the user, so every step that rests on
    // the circles stays undone.
    const CalendarIntro nobody(circles, std::nullopt, 2);
    EXPECT_TRUE(nobody.connect);
    EXPECT_FALSE(nobody.share || nobody.people || nobody.inviteCircle.has_value());
}

TEST(CalendarIntro, OneNewStepADay)
{
    CalendarIntro intro;
    intro.connect = true;
    struct Case {
        std::optional<QString> memory;
        QString today;
        std::optional<QString> step;
    };
    // A memory is a step, a bar and a day. With connect done the next step is share, held back
    // while the memory names connect for today and offered the day after. A remembered share that
    // is still undone is offered again, eight days later in the fourth row. A memory without a
    // bar, or with nothing around it, holds nothing back.
    const QList<Case> cases{
        {std::nullopt, "2026-05-01", "share"},
        {"connect|2026-05-01", "2026-05-01", std::nullopt},
        {"connect|2026-05-01", "2026-05-02", "share"},
        {"share|2026-05-01", "2026-05-09", "share"},
        {"connect", "2026-05-01", "share"},
        {"|", "2026-05-01", "share"},
        {"a|2026-05-01|x", "2026-05-01|x", std::nullopt},
    };
    // The last row pins the split to the first bar: the day becomes "2026-05-01|x", which equals
    // that row's today, so no step is offered.
    for (const Case& c : cases)
        EXPECT_EQ(intro.step(c.memory, c.today), c.step) << c.memory.value_or("none").toStdString();
    intro.share = intro.people = true;
    EXPECT_EQ(intro.step(std::nullopt, "2026-05-01"), std::nullopt);
}

namespace calendar_intro_card_test {

// Each step is a row of a mark, its title over a one-line hint and a
// chevron; a done step is read as checked, and a click opens it without
// changing that. Done is borderless until two steps are done, then the
// card's prominent action.
TEST(CalendarIntroCard, RowsReadTheirStepAndDoneTurnsProminentFromTwoSteps)
{
    CalendarIntroCard card(nullptr, [] { return QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC); });
    card.setReopened(true);
    CalendarIntro intro;
    intro.connect = true;
    card.setIntro(intro);
    card.resize(360, 260);
    card.show();
    auto* connect = card.findChild<QPushButton*>(QStringLiteral("calendar.intro.connect"));
    auto* share = card.findChild<QPushButton*>(QStringLiteral("calendar.intro.share"));
    ASSERT_TRUE(connect && share);
    const auto checked = [](QWidget* row) { return QAccessible::queryAccessibleInterface(row)->state().checked; };
    EXPECT_TRUE(checked(connect));
    EXPECT_FALSE(checked(share));
    QSignalSpy opened(&card, &CalendarIntroCard::connectRequested);
    QTest::mouseClick(connect, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(checked(connect)) << "a click does not undo the step";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(connect)->text(QAccessible::Name),
              L10n::Calendar::Intro::connect());

    const QList<QLabel*> parts = share->findChildren<QLabel*>();
    QLabel* title = nullptr;
    for (QLabel* part : parts)
        if (part->text() == L10n::Calendar::Intro::share())
            title = part;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    auto* hint = share->findChild<ElidedLabel*>(QStringLiteral("calendar.intro.hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), L10n::Calendar::Intro::shareHint());
    EXPECT_EQ(hint->font(), TypeScale::font(TypeScale::Style::caption));
    EXPECT_EQ(share->findChild<QLabel*>(QStringLiteral("calendar.intro.mark"))->size(), QSize(22, 22));

    // The pointer is taken once and read again after the second setIntro, so the card has to
    // restyle this button, not replace it.
    auto* done = card.findChild<QPushButton*>(QStringLiteral("calendar.intro.done"));
    EXPECT_EQ(ZazorButtonRoles::of(done), ZazorButtonRole::link);
    intro.share = true;
    card.setIntro(intro);
    EXPECT_EQ(ZazorButtonRoles::of(done), ZazorButtonRole::primary);

    // The card lies on the surface, its corners rounded away.
    const QImage picture = card.grab().toImage();
    EXPECT_EQ(picture.pixelColor(card.width() / 2, 3), Theme::surface().current());
    EXPECT_NE(picture.pixelColor(0, 0), Theme::surface().current());
}

}  // namespace calendar_intro_card_test
