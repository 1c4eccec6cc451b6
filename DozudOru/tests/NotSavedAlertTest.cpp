/*
 * Checks the alert for a change that could not be saved, from the notice in the account data
 * through NotSavedAlert to its view and the sheet that presents it. A plain notice is only
 * mirrored, but once there is unsaved text the alert holds it until the user copies or dismisses
 * it. Dropped changes are simulated by writing the store's meta values and then running a sync, in
 * that order, because the sync is what brings them to the alert.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/NotSavedAlert.h"
#include "DozudOru/today/NotSavedAlertView.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Sync.h"
#include "testing/WaitFor.h"

#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace app_data_fixture;

namespace not_saved_alert_test {

class NotSavedAlertTest : public AppDataTest {
protected:
    // A dropped change as the sync leaves it: the notice and its text.
    void reject(AppData& data, const QString& notice, const QString& text)
    {
        data.store().setMeta(QStringLiteral("syncLastRejection"), notice);
        data.store().setMeta(QStringLiteral("rejectedText"), text);
        // The sync is scripted as offline, and the alert must still appear: reporting a dropped
        // change does not depend on the sync succeeding.
        engine->outcomes.push_back(ScriptedSyncEngine::offline());
        runTask(data.sync());
    }
};


TEST_F(NotSavedAlertTest, FollowsTheNoticeAndOffersCopyOnlyWithUnsavedText)
{
    auto data = account();
    NotSavedAlert alert(*data);
    NotSavedAlertView view(alert);
    auto* copy = view.findChild<QPushButton*>(QStringLiteral("notSaved.copy"));
    EXPECT_FALSE(alert.isShown());

    // What counts is that the optional holds a value, not what its text says; std::nullopt is what
    // means no notice.
    data->setNotice(QString());
    EXPECT_TRUE(alert.isShown());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("notSaved.message"))->text(), QString());
    // The test never shows the view, so isVisible() could not tell a hidden button from an unshown
    // parent; isHidden() reads the button's own state.
    EXPECT_TRUE(copy->isHidden());

    data->setNotice(std::nullopt);
    EXPECT_FALSE(alert.isShown());

    data->setNotice(QStringLiteral("first"));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("notSaved.gotIt")), Qt::LeftButton);
    EXPECT_FALSE(alert.isShown());
    // Dismissing also clears the notice in the account data, so the same notice is not left there
    // to be shown again.
    EXPECT_EQ(data->notice(), std::nullopt);
}

// The offered text survives the notice being cleared elsewhere and a newer
// dropped text; copying puts all of it on the clipboard and closes.
TEST_F(NotSavedAlertTest, NeverLosesTheTextItOffers)
{
    auto data = account();
    NotSavedAlert alert(*data);
    NotSavedAlertView view(alert);
    reject(*data, QStringLiteral("Not saved: too long"), QStringLiteral("Buy milk"));
    ASSERT_TRUE(alert.isShown());
    EXPECT_EQ(alert.unsavedText(), QStringLiteral("Buy milk"));
    EXPECT_FALSE(view.findChild<QPushButton*>(QStringLiteral("notSaved.copy"))->isHidden());

    // Clearing the notice closes an alert without text, but here it would throw away the only
    // offer to copy "Buy milk".
    data->setNotice(std::nullopt);
    EXPECT_TRUE(alert.isShown());
    reject(*data, QStringLiteral("Not saved again"), QStringLiteral("Call Anna"));
    EXPECT_EQ(alert.message(), QStringLiteral("Not saved again"));
    // The newer message replaces the older one, while the texts add up, oldest first, with a blank
    // line between them.
    EXPECT_EQ(alert.unsavedText(), QStringLiteral("Buy milk\n\nCall Anna"));

    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("notSaved.copy")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Buy milk\n\nCall Anna"));
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(data->notice(), std::nullopt);
}

// As an alert does: Return presses "Copy unsaved text" while it shows, else
// "Got it"; Escape is "Got it" either way.
TEST_F(NotSavedAlertTest, ReturnCopiesWhileThereIsTextAndEscapeIsGotIt)
{
    struct Case {
        const char* name;
        bool unsaved;
        Qt::Key key;
        bool copied;
    };
    const QList<Case> cases{
        {"Return, no text", false, Qt::Key_Return, false},
        {"Escape, no text", false, Qt::Key_Escape, false},
        {"Return, text", true, Qt::Key_Return, true},
        {"Escape, text", true, Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        // Destruction runs in reverse order, so the host goes before the alert that its callbacks
        // capture by reference, and the alert before its data.
        auto data = account();
        NotSavedAlert alert(*data);
        QWidget window;
        window.resize(600, 500);
        window.show();
        SheetHost host(&window);
        // The host asks for a key at each change: a non-empty one presents the sheet built by the
        // factory, an empty one means there is nothing to present. Binding comes before the notice
        // is set, so the change signal is what opens the sheet.
        host.bind(
            &alert, &NotSavedAlert::changed, [&alert] { return alert.isShown() ? QStringLiteral("notSaved") : QString(); },
            [&alert] { return new NotSavedAlertView(alert); }, [&alert] { alert.dismiss(); });
        if (c.unsaved)
            reject(*data, QStringLiteral("Not saved: too long"), QStringLiteral("Buy milk"));
        else
            data->setNotice(QStringLiteral("Not saved"));
        ASSERT_TRUE(host.isPresented()) << c.name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(host.dialog())->text(QAccessible::Name), L10n::Sync::notSaved())
            << c.name;
        // Key presses reach a button's shortcut only in an active window, so the test waits for
        // activation before typing.
        QApplication::setActiveWindow(host.dialog());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.dialog())) << c.name;
        // The clipboard outlives each case. Without this reset, the "Buy milk" copied by the third
        // case would make the fourth look as if Escape had copied it.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        // The dialog may have no focused child, in which case the key goes to the dialog itself.
        QWidget* focus = host.dialog()->focusWidget();
        QTest::keyClick(focus ? focus : host.dialog(), c.key);
        // A button's shortcut presses it as a click would, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !alert.isShown(); }, eventWaitMs)) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text() == QStringLiteral("Buy milk"), c.copied) << c.name;
    }
}

}  // namespace not_saved_alert_test
