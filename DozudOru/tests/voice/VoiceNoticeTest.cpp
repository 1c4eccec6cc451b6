#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/tests/MainTabFixture.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceInboxEntry.h"
#include "DozudOru/voice/VoiceInboxWorker.h"
#include "DozudOru/voice/VoiceNoticeCard.h"
#include "DozudOru/voice/VoiceReview.h"
#include "DozudOru/root/motion/SpringFade.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

namespace voice_notice_test {

// The notice of saved tasks as it shows in the main window's corner.
class VoiceNoticeTest : public main_tab_fixture::MainTabTest {
protected:
    std::unique_ptr<QMainWindow> window;
    MainTabView* view = nullptr;
    VoiceButton* corner = nullptr;

    void TearDown() override
    {
        window.reset();
        MainTabTest::TearDown();
    }

    // The window of an account on a tab without a voice inbox chip of its
    // own, with a failed capture waiting, so that the corner shows its chip.
    void show()
    {
        accountWindow();
        const AuthUser user = model->user();
        model.reset();
        data->store().saveSpaces({island("s1", "Home")});
        data->setVoiceInbox({VoiceInboxEntry(QUuid::createUuid(), VoiceInboxEntry::State::failed)});
        router().setTab(AppTab::talk);
        window = std::make_unique<QMainWindow>();
        window->resize(1100, 760);
        view = new MainTabView(user, *data, test->session, *preferences, windowEnvironment());
        window->setCentralWidget(view);
        window->show();
        settle();
        corner = view->findChild<VoiceButton*>(QStringLiteral("voice.button"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(corner, nullptr);
    }

    static Space island(const char* id, const char* name)
    {
        Space made;
        made.id = QString::fromLatin1(id);
        made.name = QString::fromLatin1(name);
        made.kind = QStringLiteral("personal");
        return made;
    }

    // Saves a ready capture of these titles as the review sheet would.
    void save(const QStringList& titles)
    {
        VoiceInboxEntry ready(QStringLiteral("heard"), QStringLiteral("s1"), std::nullopt, false,
                              QDateTime::currentDateTimeUtc());
        ready.setState(VoiceInboxEntry::State::ready);
        QList<VoiceInboxEntry::Draft> drafts;
        for (const QString& title : titles)
            drafts.append({title, std::nullopt, std::nullopt, title, std::nullopt});
        ready.setDrafts(drafts);
        QList<VoiceInboxEntry> queue = data->voiceInbox();
        queue.append(ready);
        data->setVoiceInbox(queue);
        const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
        ASSERT_EQ(corner->worker()->save(review, review.drafts, QStringLiteral("s1")).size(), titles.size());
    }

    VoiceNoticeCard* card() const { return corner->findChild<VoiceNoticeCard*>(QStringLiteral("voice.notice")); }

    // Every line of the card whole, on its own, inside the card's surface,
    // and the card inside the corner's button.
    void expectLaidOut(const char* when) const
    {
        SCOPED_TRACE(when);
        VoiceNoticeCard* shown = card();
        ASSERT_TRUE(shown && shown->isVisibleTo(window.get()));
        EXPECT_TRUE(corner->rect().contains(shown->geometry())) << "the card is cut by its button";
        EXPECT_EQ(shown->height(), shown->heightForWidth(shown->width())) << "the card is as tall as its lines";
        QList<QRect> lines;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(shown))
                continue;
            const QRect line(label->mapTo(shown, QPoint(0, 0)), label->size());
            const int needs = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                         : label->sizeHint().height();
            EXPECT_GE(line.height(), needs) << label->text().toStdString() << " is squeezed";
            EXPECT_TRUE(shown->surface().contains(line)) << label->text().toStdString() << " leaves the card";
            for (const QRect& other : lines)
                EXPECT_FALSE(line.intersects(other)) << label->text().toStdString() << " overlaps another line";
            lines.append(line);
        }
        EXPECT_GE(lines.size(), 4) << "the headline and a saved task's link, arrow and island";
    }

    // The corner's button stands 16 points from the window's bottom and
    // trailing edges.
    void expectInTheCorner() const
    {
        EXPECT_EQ(view->width() - corner->geometry().right() - 1, 16);
        EXPECT_EQ(view->height() - corner->geometry().bottom() - 1, 16);
    }

    // A click in the corner's button that misses the card and the chip goes
    // to the screen under it.
    void expectClicksPassBesideTheCard() const
    {
        QList<QRect> shown;
        for (const QWidget* part : corner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisibleTo(corner))
                shown.append(part->geometry());
        }
        int beside = 0;
        for (int y = 0; y < corner->height(); y += 2) {
            for (int x = 0; x < corner->width(); x += 2) {
                const QPoint point(x, y);
                if (std::any_of(shown.cbegin(), shown.cend(), [&](const QRect& part) { return part.contains(point); }))
                    continue;
                ++beside;
                const QWidget* hit = view->childAt(corner->mapTo(view, point));
                ASSERT_FALSE(hit == corner || corner->isAncestorOf(hit)) << "the click at " << x << "," << y
                                                                         << " stays in the corner";
            }
        }
        EXPECT_GT(beside, 0) << "there is room between the card and the chip";
    }
};

// The saved rows' two lines, a long title among them, never overlap: not
// right after the notice shows, nor once the window has drawn it.
TEST_F(VoiceNoticeTest, TheLinesOfASavedNoticeNeverOverlap)
{
    show();
    save({QStringLiteral("Buy bread"),
          QStringLiteral("Call the plumber about the kitchen tap before the weekend and ask for the invoice")});
    expectLaidOut("right after it shows");
    settle();
    expectLaidOut("once drawn");
    expectInTheCorner();
    EXPECT_EQ(corner->findChildren<QPushButton*>(QStringLiteral("voice.openItem")).size(), 2);
    // A headline that fits the card is not wrapped for want of a width.
    const auto* headline = corner->findChild<QLabel*>(QStringLiteral("voice.notice.text"));
    ASSERT_TRUE(headline);
    EXPECT_LT(headline->height(), 2 * headline->fontMetrics().lineSpacing());
}

// The notice of a save stays its 20 seconds when another screen comes: in
// its corner, above the chip, and taking no click beside itself.
TEST_F(VoiceNoticeTest, TheSavedNoticeStaysInItsCornerOverTheNextScreen)
{
    show();
    save({QStringLiteral("Buy bread")});
    settle();
    auto* hide = corner->findChild<QTimer*>(QStringLiteral("voice.notice.hide"));
    ASSERT_TRUE(hide && hide->isActive());
    EXPECT_EQ(hide->interval(), 20'000);
    ASSERT_TRUE(corner->inboxChip()->isVisibleTo(corner));
    EXPECT_LT(card()->geometry().bottom(), corner->inboxChip()->geometry().top());
    expectInTheCorner();
    expectClicksPassBesideTheCard();

    router().setTab(AppTab::calendar);
    settle();
    ASSERT_TRUE(corner->notice());
    EXPECT_TRUE(hide->isActive());
    expectLaidOut("over the next screen");
    expectInTheCorner();
    expectClicksPassBesideTheCard();
}

// The notice and the chip come and go with a fade on a spring of half a
// second: going, each still shows while it fades, and leaves the corner
// (its room and its clicks) once the fade has run out.
TEST_F(VoiceNoticeTest, TheNoticeAndTheChipFadeInAndOut)
{
    show();
    Animations::setEnabled(true);
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    const auto fadeOf = [](QWidget* widget) {
        return widget->findChild<SpringFade*>(QString(), Qt::FindDirectChildrenOnly);
    };
    const auto land = [](SpringFade* fade) {
        fade->value().animation().setCurrentTime(fade->value().animation().duration());
    };
    save({QStringLiteral("Buy bread")});
    SpringFade* cardFade = fadeOf(card());
    ASSERT_TRUE(cardFade);
    EXPECT_EQ(cardFade->value().animation().duration(), int((SpringMotion{0.5, 0.85}.settle().count())));
    EXPECT_TRUE(card()->isVisibleTo(corner));
    ASSERT_TRUE(cardFade->running()) << "fading in";
    EXPECT_TRUE(qobject_cast<QGraphicsOpacityEffect*>(card()->graphicsEffect()));
    land(cardFade);
    EXPECT_EQ(card()->graphicsEffect(), nullptr) << "shown whole, painted directly";

    auto* hide = corner->findChild<QTimer*>(QStringLiteral("voice.notice.hide"));
    hide->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !corner->notice(); }, 2000));
    EXPECT_TRUE(card()->isVisibleTo(corner)) << "fading out";
    EXPECT_TRUE(cardFade->running());
    const int tall = corner->height();
    land(cardFade);
    EXPECT_FALSE(card()->isVisibleTo(corner));
    EXPECT_LT(corner->height(), tall) << "a gone card leaves its room";
    EXPECT_EQ(corner->mask(), QRegion(corner->inboxChip()->geometry())) << "and takes no clicks";

    VoiceInboxChip* chip = corner->inboxChip();
    SpringFade* chipFade = fadeOf(chip);
    ASSERT_TRUE(chipFade && chip->isVisibleTo(corner));
    data->setVoiceInbox({});
    EXPECT_TRUE(chip->isVisibleTo(corner)) << "fading out";
    EXPECT_EQ(chip->shows(), VoiceInboxChip::Shows::retry) << "saying what it said while it goes";
    land(chipFade);
    EXPECT_FALSE(chip->isVisibleTo(corner));
    EXPECT_FALSE(corner->isVisible()) << "nothing left to show";
}

}  // namespace voice_notice_test
