/*
 * Checks what a screen reader is told by building real widgets and asking Qt's accessibility
 * interfaces for their texts. Two helpers do the asking: spoken reads one text of one widget, and
 * saysNothing walks a whole tree for shown elements without any text. The tests set the interface
 * language before building the widgets whose names they compare, because the expected names are
 * written out in that language. The two sheet tests share openNewIsland, whose window and host
 * live in the fixture until TearDown.
 */
#include "DozudOru/analytics/AnalyticsConsentView.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergySparksLayer.h"
#include "DozudOru/guest/FirstTaskMascot.h"
#include "DozudOru/islands/IslandTaskCheck.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/search/SearchView.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/spaces/SpaceKindTile.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "DozudOru/voice/DictateField.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/world/PixelWorldView.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/SheetHost.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LanguageScope.h"

#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace accessible_names_test {

using namespace app_data_fixture;

// Keeps the window and the sheet host alive for a whole test, so the dialog from openNewIsland can
// be used up to the test's end. That pointer is borrowed from the host and must not be deleted by
// the test.
class AccessibleNamesTest : public AppDataAccountTest {
protected:
    // The new-island sheet over a window of its own, for no circle yet.
    QDialog* openNewIsland()
    {
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        window->show();
        host = std::make_unique<SheetHost>(window.get());
        host->present(QStringLiteral("newSpace"), [this]() -> QWidget* {
            return new NewSpaceSheet(NewSpaceForm::Inputs{client(), {}, {}, {}, false, false, {}, {}, {}}, data.get());
        });
        // The dialog is taken only after the pending work has settled; callers still check it for
        // null before they search in it.
        settle();
        return host->dialog();
    }

    void TearDown() override
    {
        // The sheet goes before the data it was made with.
        host.reset();
        // The host was built on a pointer to this window, so the window goes after it.
        window.reset();
        AppDataAccountTest::TearDown();
    }

    // Declared before the host, so that the members' own destruction, which runs in reverse, also
    // takes the host first.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<SheetHost> host;
};

// A null widget or one without an interface gives "(missing)", so a child that was not found fails
// the comparison with its expected name and does not crash the test here.
QString spoken(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(text) : QStringLiteral("(missing)");
}

// What a screen reader meets under `root` that says nothing: a shown
// element with no name, no value and nothing inside it to read.
QStringList saysNothing(QWidget* root)
{
    QStringList found;
    // The lambda holds a reference to the std::function it is stored in, which is how it can call
    // itself. An invisible element ends the walk for everything below it.
    const std::function<void(QAccessibleInterface*)> walk = [&found, &walk](QAccessibleInterface* at) {
        if (!at || at->state().invisible)
            return;
        for (int i = 0; i < at->childCount(); ++i)
            walk(at->child(i));
        // Only elements without children are reported: an unnamed container is fine, since its
        // children are visited on their own. Text made of blanks alone counts as none.
        if (at->childCount() == 0 && at->text(QAccessible::Name).trimmed().isEmpty()
            && at->text(QAccessible::Value).trimmed().isEmpty()) {
            const QObject* object = at->object();
            // Object name and class name together tell which widget was silent when the list is
            // printed by a failed check.
            found.append(object ? object->objectName() + QLatin1Char(' ') + QLatin1String(object->metaObject()->className())
                                : QStringLiteral("?"));
        }
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return found;
}

// Pictures that only decorate stay away from screen readers: the analytics
// question's plate, the first-task guide's mascot and the sparks that fly
// over the window.
TEST_F(AccessibleNamesTest, DecorationsSayNothingToAScreenReader)
{
    // These three are declared before the window, so they are destroyed after the consent view
    // that was made with them.
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> preferences;
    preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
    QWidget window;
    window.resize(700, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new AnalyticsConsentView(*preferences));
    auto* mascot = new FirstTaskMascot;
    layout->addWidget(mascot);
    EnergyFlight flight;
    auto* sparks = new EnergySparksLayer(flight, &window);
    window.show();
    // The walk skips what is hidden, so the layer has to be shown for its silence to be tested at
    // all.
    sparks->show();
    sparks->raise();
    settle();
    // A hidden mascot would be skipped by the walk, and the check below would pass without having
    // looked at it.
    ASSERT_TRUE(mascot->isVisible()) << "the shipped atlas holds the mascot";
    EXPECT_EQ(saysNothing(&window), QStringList());
}

// What a screen reader reads for controls that showed an identifier, an
// English word in another language, a blank or nothing: each reads its
// name (and the state words) in the interface language.
TEST_F(AccessibleNamesTest, ControlsReadTheirNamesInTheInterfaceLanguage)
{
    // Set before any widget is built, so the names are Russian from the start.
    const LanguageScope russian(QStringLiteral("ru"));
    QWidget window;
    window.resize(900, 700);
    window.show();

    SheetHost quickAdd(&window);
    // This space is reused below: the task's row belongs to it, and both islands of the preview
    // are copies of it under another name.
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Дом");
    quickAdd.present(QStringLiteral("quickAdd"), [this, home]() -> QWidget* {
        return new CalendarQuickAddSheet(new CalendarQuickAddModel(QuickAddOpening::forNow(clock.now(), {home}, std::nullopt),
                                                                   *data, client(), QStringLiteral("acc1"),
                                                                   Calendar::utc()));
    });
    settle();
    // The table below calls findChild on this dialog without a check of its own, so the test stops
    // here if the sheet did not open.
    ASSERT_NE(quickAdd.dialog(), nullptr);

    // The dictation sheet as a text field opens it, over a window of its own.
    QWidget dictating;
    dictating.resize(640, 720);
    auto* field = new QLineEdit(&dictating);
    // The field is named before DictateField is attached to it; the action is then looked up as
    // "field.dictate".
    field->setObjectName(QStringLiteral("field"));
    new DictateField(field, *data, [](const QString&) {});
    dictating.show();
    field->findChild<QAction*>(QStringLiteral("field.dictate"))->trigger();
    settle();
    // Looks the dialog up anew on each call: the first visible one that holds a VoiceCaptureSheet,
    // or null if there is none.
    const auto dictation = [&dictating]() -> QDialog* {
        for (QDialog* dialog : dictating.findChildren<QDialog*>()) {
            if (dialog->isVisible() && dialog->findChild<VoiceCaptureSheet*>())
                return dialog;
        }
        return nullptr;
    };
    ASSERT_NE(dictation(), nullptr);

    // Children made after their window was shown stay hidden until shown themselves. That does not
    // matter for the widgets from here on, as spoken asks for a text without looking at
    // visibility.
    auto* disclosure = new FullRowDisclosure(QStringLiteral("Ещё"), new QWidget, std::nullopt, &window);
    auto* tile = new SpaceKindTile(SpaceKindOption::dacha, &window);
    Item bread;
    bread.id = QStringLiteral("i1");
    bread.spaceId = home.id;
    bread.title = QStringLiteral("Купить хлеб");
    auto* row = new IslandTaskRow(*data, bread, QString(), false, {}, {}, &window);
    auto* preview = new PixelWorldView(&window);
    Space unnamed = home;
    // Two blanks stand for a name not typed yet. The expected text keeps them as they are, between
    // the quotes.
    unnamed.name = QStringLiteral("  ");
    preview->setSpaces({unnamed});
    preview->setCurrent(0);

    // The client factory ignores which Auth it is asked for and hands out the fixture's client.
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    auto* search = new SearchView(*data, session, [] {}, &window);
    // Kept as lookups, because they are used both in the table and again after the change of
    // language.
    const auto searchField = [search] { return search->findChild<QLineEdit*>("search.field"); };
    const auto searchClear = [search] { return search->findChild<QToolButton*>("search.clear"); };

    // One row of the table. The widget is a function, run only when the loop reaches its row, so a
    // row can first bring a shared widget into the state it is about.
    struct Case {
        const char* what;
        std::function<QWidget*()> widget;
        QAccessible::Text text;
        QString expected;
    };
    const QList<Case> cases{
        {"the quick add sheet", [&] { return quickAdd.dialog(); }, QAccessible::Name, "Новое дело"},
        {"its title field", [&] { return quickAdd.dialog()->findChild<QLineEdit*>("quickAdd.title"); },
         QAccessible::Name, "Что это"},
        {"its date disclosure",
         [&] { return quickAdd.dialog()->findChild<FullRowDisclosure*>("quickAdd.whenSection")->header(); },
         QAccessible::Name, "Без срока"},
        {"the dictation sheet", dictation, QAccessible::Name, "Диктовка"},
        {"its text", [&] { return dictation()->findChild<QPlainTextEdit*>("voice.capture.text"); },
         QAccessible::Name, "Всё верно?"},
        {"a folded disclosure", [&] { return disclosure->header(); }, QAccessible::Description, "Свёрнуто"},
        {"an open disclosure",
         [&] {
             // Changes the disclosure the row above has just read, so the folded case has to come
             // before this one.
             disclosure->setExpanded(true);
             return disclosure->header();
         },
         QAccessible::Description, "Развёрнуто"},
        {"a kind tile", [&] { return tile; }, QAccessible::Name, kindName(SpaceKindOption::dacha)},
        {"a task's box", [&] { return row->check(); }, QAccessible::Name, "Сделано"},
        {"the task it marks", [&] { return row->check(); }, QAccessible::Description, "Купить хлеб"},
        {"the row the box is in, named by its task",
         [&] {
             // The box's parent in the accessibility tree must be the row itself. Any other
             // parent, or none, gives null, which spoken turns into "(missing)" and so fails the
             // row.
             QAccessibleInterface* box = QAccessible::queryAccessibleInterface(row->check());
             return box && box->parent() ? box->parent()->object() == row ? row : nullptr : nullptr;
         },
         QAccessible::Name, "Купить хлеб"},
        {"an island before its name", [&] { return preview; }, QAccessible::Name, "Мир: остров «  »"},
        {"a named island",
         [&] {
             Space named = home;
             named.name = QStringLiteral("Дача");
             // Replaces the blank island without choosing the current one again, and the name is
             // still expected to follow. The case for the blank name must therefore run first.
             preview->setSpaces({named});
             return preview;
         },
         QAccessible::Name, "Мир: остров «Дача»"},
        {"the search field", searchField, QAccessible::Name, "Дело, остров, человек"},
        {"its clear button", searchClear, QAccessible::Name, "Очистить поиск"},
    };
    // The tile's expected text is computed, not written out; were it empty, a silent tile would
    // pass.
    ASSERT_FALSE(kindName(SpaceKindOption::dacha).isEmpty());
    // The order of the cases counts, as some of them change widgets that others read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spoken(c.widget(), c.text), c.expected);
    }

    // A change of language reaches the names too.
    const LanguageScope kazakh(QStringLiteral("kk"));
    // Sent straight to the two widgets and handled before sendEvent returns, so the checks can
    // follow at once.
    QEvent changed(QEvent::LanguageChange);
    QCoreApplication::sendEvent(search, &changed);
    QCoreApplication::sendEvent(preview, &changed);
    EXPECT_EQ(spoken(searchField(), QAccessible::Name), "Іс, арал, адам");
    // For the island only the departure from the Russian text is checked; the search names are
    // compared word for word.
    EXPECT_NE(spoken(preview, QAccessible::Name), "Мир: остров «Дача»") << "the island kept its Russian name";
    EXPECT_EQ(spoken(searchClear(), QAccessible::Name), "Іздеуді тазалау");
}

// The new-island sheet: the dialog reads its title, each field its label,
// and nothing that takes the focus is silent.
TEST_F(AccessibleNamesTest, TheNewIslandSheetAndItsFieldsReadTheirNames)
{
    const LanguageScope russian(QStringLiteral("ru"));
    QDialog* dialog = openNewIsland();
    ASSERT_NE(dialog, nullptr);

    // A child that is not found enters the list as null and fails by its expected name, so no
    // separate null checks are needed.
    const QList<std::pair<QWidget*, QString>> named{
        {dialog, "Новый остров"},
        {dialog->findChild<QLineEdit*>("newSpace.name"), "Название"},
        {dialog->findChild<QLineEdit*>("spaces.new.icon.field"), "Значок"},
        {dialog->findChild<QWidget*>("newSpace.kind"), "Тип"},
    };
    for (const auto& [widget, expected] : named) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(spoken(widget, QAccessible::Name), expected);
    }
    // Scroll areas only hold what is read.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // Visibility is asked relative to the dialog, so a control counts if nothing between it
        // and the dialog is hidden.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog)
            || qobject_cast<QAbstractScrollArea*>(control))
            continue;
        // Names the control in the failure message, since the loop runs over whatever the sheet
        // happens to contain.
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        EXPECT_FALSE(spoken(control, QAccessible::Name).trimmed().isEmpty());
    }
}

// With the pixel world on, the new-island sheet's two pickers read what
// they pick as their name and the current choice as their value.
TEST_F(AccessibleNamesTest, TheNewIslandSheetsPickersReadTheirLabels)
{
    const LanguageScope russian(QStringLiteral("ru"));
    // Written before the sheet is opened, since the two pickers are looked up as soon as it is
    // built.
    defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
    QDialog* dialog = openNewIsland();
    ASSERT_NE(dialog, nullptr);
    for (const auto& [name, label] : {std::pair{"newSpace.kindMenu", "Тип"}, std::pair{"newSpace.whereMenu", "Где"}}) {
        SCOPED_TRACE(name);
        auto* picker = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
        // The picker is dereferenced for its current text below, so a missing one ends the test
        // here.
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(spoken(picker, QAccessible::Name), QString::fromUtf8(label));
        EXPECT_EQ(spoken(picker, QAccessible::Value), picker->currentText());
        // Without this, a picker with no choice would pass the line above by comparing one empty
        // text with another.
        EXPECT_FALSE(picker->currentText().isEmpty());
    }
    // Takes the setting out again, so the stored preferences do not keep the pixel world switched
    // on.
    defaults->remove(QStringLiteral("world.pixel.enabled"));
}

}  // namespace accessible_names_test
