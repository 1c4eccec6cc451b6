/*
 * Shows the real call screen and call tile, and inspects them by object name, visibility, fill and
 * painted pixels. The call itself runs on CallHarness, whose scripted room supplies people and
 * camera frames, while the fixture supplies the app data and a sleep inhibitor that can be read
 * back. A typical test puts the call in a state, opens the screen, clicks or changes the room,
 * settles, and then looks again. Widgets are mostly looked up afresh by name because the stage may
 * replace its tiles.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/TalkCallScreen.h"
#include "DozudOru/calls/TalkCallTile.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/calls/CallHarness.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/Appearance.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "DozudOru/calls/TalkCallRoundButton.h"
#include "l10n/generated/Talk.h"
#include "testing/InMemorySleepInhibitor.h"

#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include "design-system/ui/ActionMenu.h"

namespace talk_call_screen_view_test {

// Holds one screen and all it refers to. Members are destroyed in reverse order, so the screen
// goes before the app data, the inhibitor and the harness; keep it declared last.
class TalkCallScreenView : public app_data_fixture::AppDataTest {
protected:
    CallHarness h;
    InMemorySleepInhibitor sleep;
    std::unique_ptr<AppData> data;
    std::unique_ptr<TalkCallScreen> screen;

    // Builds and shows the screen on whatever call the harness holds by then. Tests set up the
    // call first when they care about the screen's first look.
    void open()
    {
        data = account();
        screen = std::make_unique<TalkCallScreen>(h.calls, *data, sleep);
        // A fixed size keeps layout and grabbed pixels from depending on the default window size.
        screen->resize(720, 640);
        screen->show();
        h.settle();
    }
    // Gives null for an unknown name, and most callers use the result directly, so a renamed
    // widget shows up as a crash rather than a failed check.
    QWidget* find(const char* name) const { return screen->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Reads the label's text whether or not it is visible; visibility has to be checked
    // separately.
    QString statusLine() const { return screen->findChild<QLabel*>(QStringLiteral("talk.call.status"))->text(); }
};

TEST_F(TalkCallScreenView, RingingThenConnected)
{
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    open();
    // The screen is shown, so isVisible is meaningful here: it also demands that each parent up to
    // the window is visible.
    EXPECT_TRUE(find("talk.call.incoming")->isVisible());
    EXPECT_FALSE(find("talk.call.controls")->isVisible());
    EXPECT_FALSE(find("talk.recording.controls")->isVisible());
    EXPECT_FALSE(find("talk.call.people")->isVisible());
    EXPECT_EQ(statusLine(), L10n::Talk::Call::ringing());

    static_cast<QAbstractButton*>(find("talk.accept"))->click();
    h.settle();
    EXPECT_FALSE(find("talk.call.incoming")->isVisible());
    EXPECT_TRUE(find("talk.call.controls")->isVisible());
    // The user is in the room alone, and one tile in a connected call gives the waiting text.
    EXPECT_EQ(statusLine(), L10n::Talk::Call::waiting());
    EXPECT_TRUE(find("talk.call.micGroup")->isEnabled());
    // Counts instead of finding, because a tile left over from an earlier stage would carry the
    // same name.
    EXPECT_EQ(screen->findChildren<QWidget*>(QStringLiteral("talk.call.tile.me")).size(), 1);

    // A second person: no status line, and the muted hint five seconds on.
    h.room()->putRemote({QStringLiteral("u2"), QStringLiteral("Aigerim"), false, true, std::nullopt});
    h.settle();
    EXPECT_FALSE(find("talk.call.status")->isVisible());
    EXPECT_FALSE(screen->showsMutedHint());
    // This is the fixture's clock and not the harness's h.clock: the hint is timed by the app
    // data's side of the screen.
    clock.advance(std::chrono::seconds(5));
    h.settle();
    EXPECT_TRUE(screen->showsMutedHint());
    EXPECT_TRUE(find("talk.call.mutedHint")->isVisible());
    static_cast<QAbstractButton*>(find("talk.call.mutedHint.close"))->click();
    EXPECT_FALSE(find("talk.call.mutedHint")->isVisible());

    // Enlarging the other person, who then leaves: the focus goes.
    screen->toggleFocus(QStringLiteral("u2"), false);
    EXPECT_EQ(screen->focusedPerson(), QStringLiteral("u2"));
    // The focus is held by person id, so it has to be dropped when that person's tile disappears.
    h.room()->removeRemote(QStringLiteral("u2"));
    h.settle();
    EXPECT_FALSE(screen->focusedPerson().has_value());
}

// Who calls and how the call stands is the header's: a stage without tiles
// stays empty instead of repeating them.
TEST_F(TalkCallScreenView, AStageWithoutTilesShowsNothingAndTheHeaderNamesTheCall)
{
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    open();
    // Copied while the call is still held, since the harness has no current call once it ends
    // below.
    const QString title = h.calls.current()->title;
    // With an empty title the comparison with the label would pass without proving anything.
    ASSERT_FALSE(title.isEmpty());
    // Walks all descendants of the stage, at any depth, so that nested text or an avatar would
    // count as well.
    const auto stageShowsSomething = [this] {
        for (QWidget* child : find("talk.call.stage")->findChildren<QWidget*>())
            if (child->isVisible())
                return true;
        return false;
    };
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("talk.call.title"))->text(), title);
    EXPECT_EQ(statusLine(), L10n::Talk::Call::ringing());
    EXPECT_FALSE(stageShowsSomething());

    // The end arrives as a pushed record with its reason, and the header must turn that reason
    // into the missed text.
    h.calls.handleCallUpdate(CallHarness::record(CallHarness::call("c1", "ended", 1, "missed")));
    h.settle();
    EXPECT_EQ(statusLine(), L10n::Talk::Call::missed());
    EXPECT_FALSE(stageShowsSomething());
}

// The computer stays awake while the screen shows a call that no longer
// rings, and not once the screen has gone.
TEST_F(TalkCallScreenView, TheComputerStaysAwakeThroughAnAnsweredCallOnScreen)
{
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    open();
    // Ringing alone must not hold the computer awake; answering is what starts it.
    EXPECT_TRUE(sleep.active().isEmpty()) << "ringing";
    static_cast<QAbstractButton*>(find("talk.accept"))->click();
    h.settle();
    EXPECT_EQ(sleep.active().size(), 1) << "answered";
    // The hold follows the screen's visibility and not just the call, which goes on while the
    // screen is hidden.
    screen->hide();
    h.settle();
    EXPECT_TRUE(sleep.active().isEmpty()) << "off screen";
    screen->show();
    h.settle();
    EXPECT_EQ(sleep.active().size(), 1) << "back on screen";
    // Destroys the screen while the call is still running. The inhibitor outlives it, so the
    // release can be read afterwards.
    screen.reset();
    EXPECT_TRUE(sleep.active().isEmpty());
}

TEST_F(TalkCallScreenView, ConsentKeepsTheMediaControlsOffAndTheChatButtonMinimises)
{
    // Scripted before connecting, because the recording state is looked at before the join. The
    // recording runs and lists only u2 as agreed, so the user's own consent is outstanding and no
    // room is joined.
    h.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 200,
             CallHarness::recordingState(CallHarness::recording("active", "\"u2\"")));
    h.connectIncoming();
    open();
    EXPECT_FALSE(find("talk.call.micGroup")->isEnabled());
    // Asks for the button's own flag, not whether it can be seen on screen at this moment.
    EXPECT_FALSE(find("talk.recording.accept")->isHidden());
    // Agreeing is the prominent button, filled with the accent.
    EXPECT_EQ(PaintedFill::of(find("talk.recording.accept"))->current(),
              TalkCallRoundButton::onStage(Theme::accent()).current());
    static_cast<QAbstractButton*>(find("talk.call.chat"))->click();
    EXPECT_TRUE(h.calls.minimized());
    // The thread is looked for on the path of whichever tab is selected, since the chat opens
    // there.
    EXPECT_TRUE(data->router().path(data->router().tab()).contains(Route::talkThread(QStringLiteral("t1"))));
}

// A participant's camera shows on their tile, and goes on showing when the
// stage builds its tiles afresh (here because they start speaking).
TEST_F(TalkCallScreenView, ACameraShowsOnItsTileThroughARebuiltStage)
{
    h.connectIncoming();
    open();
    const QString track = QStringLiteral("TR_u2_camera");
    h.room()->putRemote({QStringLiteral("u2"), QStringLiteral("Aigerim"), false, true, track});
    h.settle();
    QImage frame(64, 36, QImage::Format_RGBA8888);
    frame.fill(QColor(20, 120, 200));
    // Finds the tile again at each call. A pointer kept from before the rebuild could refer to a
    // deleted widget. A frame of one colour makes the centre pixel independent of how the picture
    // is scaled or cropped.
    const auto centre = [this] {
        QWidget* tile = find("talk.call.tile.u2");
        const QImage shown = tile->grab().toImage();
        return shown.pixelColor(shown.rect().center());
    };
    ASSERT_TRUE(h.room()->sendFrame(track, frame));
    EXPECT_EQ(centre(), QColor(20, 120, 200));

    h.room()->setSpeaking(QStringLiteral("u2"), true);
    h.settle();
    // Exactly one tile may remain after the rebuild, or the lookup could return the old one.
    ASSERT_EQ(screen->findChildren<QWidget*>(QStringLiteral("talk.call.tile.u2")).size(), 1);
    // A second colour proves that new frames arrive; with the first one a frozen picture would
    // pass too.
    frame.fill(QColor(200, 60, 20));
    ASSERT_TRUE(h.room()->sendFrame(track, frame));
    EXPECT_EQ(centre(), QColor(200, 60, 20));

    h.room()->removeRemote(QStringLiteral("u2"));
    h.settle();
    // The same call returned true while u2 was present, so false shows that nobody takes this
    // track's frames any more.
    EXPECT_FALSE(h.room()->sendFrame(track, frame));
}

// The stage keeps its dark look in the light appearance; its capsules and
// texts are painted, not styled.
TEST_F(TalkCallScreenView, TheStageIsDarkInTheLightAppearanceAndPaintsItsCapsules)
{
    Appearance::instance().setPreference(Appearance::Preference::light);
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    open();
    ASSERT_TRUE(PaintedFill::of(screen.get()).has_value());
    // Resolved for the light scheme on purpose: lightness runs to 255, and below 40 is nearly
    // black even there.
    EXPECT_LT(PaintedFill::of(screen.get())->resolve(ColorScheme::light).lightness(), 40);
    const QColor status = find("talk.call.status")->palette().color(QPalette::WindowText);
    // rgb leaves the alpha out, so the colour and its opacity are checked apart. The opacity gets
    // a tolerance because it is stored in limited steps.
    EXPECT_EQ(status.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(status.alphaF(), 0.7, 0.01);
    for (const char* capsule : {"talk.call.micGroup", "talk.call.cameraGroup", "talk.call.mutedHint"})
        EXPECT_TRUE(PaintedFill::of(find(capsule)).has_value()) << capsule;
    // Covers each descendant of the screen except the recording card and what it contains, so a
    // style sheet on a newly added widget fails here.
    for (const QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!find("talk.recording.controls")->isAncestorOf(widget) && widget != find("talk.recording.controls")) {
            EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

// The tiles of a grid lie on the dark stage in either appearance: nothing
// between or behind them takes the window's colour.
TEST_F(TalkCallScreenView, TheGridsTilesLieOnTheDarkStageInEitherAppearance)
{
    h.connectIncoming();
    open();
    // Two others and the user make three tiles, the smallest number that gives a grid.
    h.room()->putRemote({QStringLiteral("u2"), QStringLiteral("Aigerim"), false, true, std::nullopt});
    h.room()->putRemote({QStringLiteral("u3"), QStringLiteral("Timur"), false, false, std::nullopt});
    h.settle();
    for (const Appearance::Preference preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        SCOPED_TRACE(int(preference));
        Appearance::instance().setPreference(preference);
        // Lets the appearance change reach the open screen before it is grabbed.
        QCoreApplication::processEvents();
        QWidget* tile = find("talk.call.tile.u2");
        ASSERT_TRUE(tile && tile->isVisible());
        const QImage shown = screen->grab().toImage();
        const QPoint origin = tile->mapTo(screen.get(), QPoint(0, 0));
        // Inside the tile clear of its badge, tag and button; in the gap before it.
        for (const QPoint at : {origin + QPoint(tile->width() / 4, tile->height() / 2),
                                origin + QPoint(-4, tile->height() / 2)})
            EXPECT_LT(shown.pixelColor(at).lightness(), 80) << at.x() << "," << at.y();
    }
    // Appearance is one object for the whole process, so a preference left set would carry over
    // into later tests.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// The focus button of another person's tile sits on its own dark backdrop,
// painted by the tile, so that it reads over any picture.
TEST(TalkCallTileLook, TheFocusButtonIsOnADarkBackdrop)
{
    TalkCalls::Tile person;
    person.id = QStringLiteral("u2");
    person.name = QStringLiteral("Aru");
    TalkCallTile tile(person, person.name, 64, false, false, nullptr);
    tile.resize(240, 180);
    tile.show();
    QCoreApplication::processEvents();
    auto* focus = tile.findChild<QToolButton*>(QStringLiteral("talk.call.focus"));
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->styleSheet().isEmpty());
    const QImage image = tile.grab().toImage();
    // Both points lie under the middle of the button: one 4 pixels inside its top edge, clear of
    // the icon, the other 20 pixels below it. Comparing the two avoids fixing an exact colour for
    // the backdrop.
    const QPoint inside = focus->geometry().topLeft() + QPoint(focus->width() / 2, 4);
    const QPoint beside = focus->geometry().bottomLeft() + QPoint(focus->width() / 2, 20);
    EXPECT_LT(image.pixelColor(inside).lightness(), image.pixelColor(beside).lightness());

    // The fourth argument is now true, which marks the user's own tile; it has no tool button
    // because that tile is never enlarged.
    TalkCallTile own(person, person.name, 64, true, false, nullptr);
    EXPECT_EQ(own.findChild<QToolButton*>(), nullptr);
}

// Choosing a microphone names it at once in the devices panel, as choosing
// an output does; the menu's entries are plain choices, none checked.
TEST_F(TalkCallScreenView, AChosenMicrophoneIsNamedAtOnce)
{
    h.calls.receiveIncoming(CallHarness::record(CallHarness::call("c1", "ringing")));
    open();
    static_cast<QAbstractButton*>(find("talk.accept"))->click();
    h.settle();
    static_cast<QAbstractButton*>(find("talk.call.devices"))->click();
    h.settle();
    auto* button = screen->findChild<QToolButton*>(QStringLiteral("talk.call.inputMenu"));
    ASSERT_TRUE(button && button->menu());
    // Signals the opening by hand, so the menu prepares its entries without a popup that would
    // wait for input.
    Q_EMIT button->menu()->aboutToShow();
    QAction* desk = ActionMenu::find(button->menu(), QStringLiteral("talk.call.input.mic-1"));
    ASSERT_TRUE(desk);
    desk->trigger();
    // Opens the menu a second time, after the choice, since an entry could become checked only
    // then. The earlier action pointer is not used beyond this point.
    Q_EMIT button->menu()->aboutToShow();
    ASSERT_EQ(button->menu()->actions().first()->objectName(), QStringLiteral("talk.call.input.default"));
    for (const QAction* entry : button->menu()->actions())
        EXPECT_FALSE(entry->isCheckable()) << entry->objectName().toStdString();
    bool named = false;
    // Compares the whole text, label and device name together. There is no settle after the
    // choice, so the name has to be there at once.
    for (const QAbstractButton* shown : screen->findChildren<QAbstractButton*>())
        named = named || shown->text() == L10n::Talk::Call::microphone() + QStringLiteral(": Desk microphone");
    EXPECT_TRUE(named);
}

// The devices panel names the output device in use, else the system
// default; a loudspeaker setting renames nothing.
TEST_F(TalkCallScreenView, TheOutputIsTheDeviceInUse)
{
    struct Case {
        bool speaker;
        std::optional<QString> chosen;
        QString shown;
    };
    // The first two rows differ only in the loudspeaker setting and expect the same name; the
    // third has no choice stored and falls back to the system default.
    const QList<Case> cases{
        {true, QStringLiteral("out-2"), QStringLiteral("Headphones")},
        {false, QStringLiteral("out-2"), QStringLiteral("Headphones")},
        {false, std::nullopt, QStringLiteral("Built-in")},
    };
    data = account();
    for (const Case& c : cases) {
        // A harness for each row, since the setting is given at construction. The screen below is
        // declared later and so is destroyed first.
        CallHarness loud({{QStringLiteral("talk.speaker"), c.speaker}});
        // Chosen before the call connects, so the panel must name a choice it did not make itself.
        loud.calls.selectAudioOutput(c.chosen);
        loud.connectIncoming();
        TalkCallScreen shown(loud.calls, *data);
        shown.resize(720, 640);
        shown.show();
        loud.settle();
        static_cast<QAbstractButton*>(shown.findChild<QWidget*>(QStringLiteral("talk.call.devices")))->click();
        loud.settle();
        bool named = false;
        for (const QAbstractButton* button : shown.findChildren<QAbstractButton*>())
            named = named || button->text() == L10n::Talk::Call::output() + QStringLiteral(": ") + c.shown;
        EXPECT_TRUE(named) << c.shown.toStdString();
    }
}

}  // namespace talk_call_screen_view_test
