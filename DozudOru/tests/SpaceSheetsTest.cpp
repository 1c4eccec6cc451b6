/*
 * Drives the new-space and rename-space forms, first as bare objects and then through their sheets
 * and the spaces screen, against a scripted service that answers by method and path and records
 * the requests it gets. The fixture puts in answers for the two POST routes and a completion
 * callback that notes what the form hands over. A test replaces an answer, runs create() or
 * save(), and checks the JSON sent, the error text and the state left behind. Screen tests build
 * the view in an inner scope, because it refers to the AppData and has to be destroyed before
 * data.reset().
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IconField.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/spaces/RenameSpaceSheet.h"
#include "DozudOru/spaces/SceneArt.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/world/ReadyDeviceModel.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/interior/IslandAppearancePreview.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteError.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <sqlite3.h>

namespace space_sheets_test {

using namespace app_data_fixture;

// The name is derived from the id, so space("g") is called "Name g", which the closing test for
// the rename sheet compares against. The owner id is "o1" whatever the kind of owner. No icon is
// assigned here; tests that need one set it afterwards.
Space space(const QString& id, const QString& ownerKind = QStringLiteral("user"),
            const QString& kind = QStringLiteral("home"))
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, QStringLiteral("o1")};
    made.kind = kind;
    made.name = QStringLiteral("Name ") + id;
    made.encMode = QStringLiteral("standard");
    made.memberScope = QStringLiteral("inherit");
    return made;
}

// Expects an object: toObject() turns any other JSON value into an empty one, so an array passed
// here would come out as "{}".
QByteArray json(const QJsonValue& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// A request without a body, or with one that doesn't parse, reads as an empty object. Comparing
// with QJsonObject() therefore can't tell "no body" from "{}".
QJsonObject body(const ZazorClient::Request& request)
{
    return QJsonDocument::fromJson(request.body.value_or("{}")).object();
}

TEST(SceneArt, LabelsAndTables)
{
    // The labels below are compared as English text, so the language is set before the first one
    // is built.
    L10n::configure(QStringLiteral("en"), {});
    Item item;
    item.title = QStringLiteral("Wash up");
    const SceneAppearance dishes{SceneObject::dishes, DecayStage::stale, SceneUrgency::overdue};
    EXPECT_EQ(SceneArt::accessibilityLabel(item, dishes, DecayStage::stale), "Dishes, Wash up, neglected, overdue");
    // The decay wording follows the last argument and not the appearance's own stage: the
    // appearance says fresh, yet starting yields "untouched for a while".
    EXPECT_EQ(SceneArt::accessibilityLabel(item, {SceneObject::dishes, DecayStage::fresh, SceneUrgency::soon},
                                           DecayStage::starting),
              "Dishes, Wash up, untouched for a while, due soon");
    // A fresh stage and a later urgency add no words, which leaves the object and the title.
    EXPECT_EQ(SceneArt::accessibilityLabel(item, {SceneObject::event, DecayStage::fresh, SceneUrgency::later},
                                           DecayStage::fresh),
              "Meeting, Wash up");
    item.status = ItemStatus::done;
    // Being done outranks both decay and urgency: the same appearance that gave "neglected,
    // overdue" above now gives just "done".
    EXPECT_EQ(SceneArt::accessibilityLabel(item, dishes, DecayStage::stale), "Dishes, Wash up, done");
    item.status = ItemStatus::open;
    item.title.clear();
    // An empty title still keeps its place, so the label ends in a comma and a space.
    EXPECT_EQ(SceneArt::accessibilityLabel(item, {SceneObject::pill, DecayStage::fresh, SceneUrgency::later},
                                           DecayStage::fresh),
              "Medicine, ");

    // Addresses are compared, so colors() has to return a reference to the shared token table; an
    // equal copy would fail here. "Home" and an empty string lead to the same table.
    EXPECT_EQ(&SceneArt::colors(QStringLiteral("Home")), &ZazorTokens::Modules::wiki());
    EXPECT_EQ(&SceneArt::colors(QString()), &ZazorTokens::Modules::wiki());
    EXPECT_EQ(&SceneArt::colors(QStringLiteral("garage")), &ZazorTokens::Modules::garage());
    EXPECT_EQ(SceneArt::art(SceneObject::trash).colors, SceneArt::art(SceneObject::note).colors);
    EXPECT_EQ(SceneArt::art(SceneObject::box).symbol, "shippingbox.fill");
    EXPECT_FALSE(SceneArt::decaySymbol(Decay::none).has_value());
    EXPECT_EQ(SceneArt::decaySymbol(Decay::pile), "square.stack.3d.up.fill");
}

// Shared set-up for the form and sheet tests. The forms it feeds call back into this object, so
// they must not outlive the test.
class SpaceSheets : public AppDataTest {
protected:
    // One entry for each call of onCreated, including calls that then fail, because the entry is
    // added before the throw.
    QList<QPair<Space, std::optional<FamilyCircle>>> handed;
    // Read when the callback runs and not when the form is made, so a test can flip it between two
    // create() calls on the same form.
    bool completionFails = false;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The answer is the same space "new" whatever was asked for, so tests look at the request
        // body, not at the returned name, to see what the form sent.
        service.answer("POST /api/v1/spaces", 200, json(space("new").toJson()));
        FamilyCircle circle;
        circle.id = QStringLiteral("c9");
        circle.kind = QStringLiteral("friends");
        circle.name = QStringLiteral("Pals");
        circle.ownerId = QStringLiteral("u1");
        service.answer("POST /api/v1/circles", 200, json(circle.toJson()));
    }

    NewSpaceForm::Inputs inputs()
    {
        // Positional initialisation: the values have to stay in the order in which Inputs declares
        // its members.
        NewSpaceForm::Inputs made{client(), {}, {}, {}, false, false, {}, {}, {}};
        // The space and circle are taken by value and so live in the coroutine's own frame, but
        // the captured this lives in the closure. The callback must therefore stay alive until its
        // task has finished.
        made.onCreated = [this](Space created, std::optional<FamilyCircle> circle) -> QCoro::Task<> {
            handed.append({created, circle});
            // Fails after the space has been created and recorded, which is the state a retry has
            // to pick up from.
            if (completionFails)
                throw std::runtime_error("presenter failed");
            co_return;
        };
        return made;
    }

    // Keeps the order of sending, so last() is the latest request. Calling last() needs at least
    // one match, as the list is empty otherwise.
    QList<ZazorClient::Request> posts(const QString& path) const
    {
        QList<ZazorClient::Request> found;
        for (const ZazorClient::Request& request : service.requests)
            if (ScriptedService::key(request) == QStringLiteral("POST ") + path)
                found.append(request);
        return found;
    }
};

TEST_F(SpaceSheets, CreateIsEnabledByTrimmedNames)
{
    NewSpaceForm form(inputs());
    form.appear();
    // Spaces and line breaks alone count as no name.
    form.setName(QStringLiteral(" \n "));
    EXPECT_FALSE(form.canCreate());
    form.setName(QStringLiteral("Dacha"));
    EXPECT_TRUE(form.canCreate());
    form.setDestination(NewSpaceForm::Destination::newCircle());
    form.setNewCircleName(QStringLiteral("   "));
    EXPECT_FALSE(form.canCreate());
    // The circle's name matters only while a new circle is the destination: it is still blank
    // here, yet creating is allowed again.
    form.setDestination(NewSpaceForm::Destination::onlyMe());
    EXPECT_TRUE(form.canCreate());
}

TEST_F(SpaceSheets, TheSpaceRequestCarriesOnlyWhatWasGiven)
{
    NewSpaceForm::Inputs fixed = inputs();
    // A fixed circle hides the choice of destination and supplies the circleId of the request.
    fixed.fixedCircleId = QStringLiteral("c1");
    fixed.suggestedName = QStringLiteral("  Trip ");
    NewSpaceForm form(fixed);
    form.appear();
    EXPECT_FALSE(form.showsDestination());
    // A blank icon leaves the key out of the request instead of sending an empty string. The
    // suggested "  Trip " goes out as "Trip", and the untouched kind as "other".
    form.setIcon(QStringLiteral("   "));
    runTask(form.create());
    EXPECT_EQ(body(posts("/api/v1/spaces").last()),
              QJsonObject({{"circleId", "c1"}, {"kind", "other"}, {"name", "Trip"}}));

    // With no circle the circleId key is absent, and encMode appears because the space was made
    // private; the first request had no such key.
    NewSpaceForm personal(inputs());
    personal.appear();
    personal.setName(QStringLiteral("Me"));
    personal.setIcon(QStringLiteral("🏕"));
    personal.setPrivate(true);
    personal.setKind(SpaceKindOption::trip);
    runTask(personal.create());
    EXPECT_EQ(body(posts("/api/v1/spaces").last()),
              QJsonObject({{"kind", "trip"}, {"name", "Me"}, {"icon", "🏕"}, {"encMode", "private"}}));
    EXPECT_EQ(handed.size(), 2);
}

// Three create() calls on one form. The first makes the circle and is refused the space, the
// second makes the space but its completion throws, and the third has just the completion left to
// run.
TEST_F(SpaceSheets, ARetryGoesOnWithTheStepThatFailed)
{
    NewSpaceForm::Inputs withCircle = inputs();
    withCircle.startsWithNewCircle = true;
    NewSpaceForm form(withCircle);
    form.appear();
    form.setName(QStringLiteral("Flat"));
    form.setNewCircleName(QStringLiteral(" Pals "));
    form.setNewCircleKind(QStringLiteral("friends"));
    // Replaces the fixture's answer for spaces while the one for circles still succeeds, so the
    // failure falls between the two steps.
    service.answer("POST /api/v1/spaces", 422, R"({"error":{"code":"bad","message":"Name taken"}})");
    runTask(form.create());
    EXPECT_EQ(form.error(), std::optional<QString>("Name taken"));
    EXPECT_FALSE(form.isSaving());
    EXPECT_EQ(body(posts("/api/v1/circles").last()), QJsonObject({{"kind", "friends"}, {"name", "Pals"}}));

    service.answer("POST /api/v1/spaces", 200, json(space("new").toJson()));
    completionFails = true;
    form.clearError();
    runTask(form.create());
    // Still one circle request after two runs: the form kept c9 from the first run and puts it
    // into the second space request, where a repeat would have made a duplicate circle.
    EXPECT_EQ(posts("/api/v1/circles").size(), 1);
    EXPECT_EQ(body(posts("/api/v1/spaces").last()).value("circleId").toString(), "c9");
    // The callback threw a plain std::runtime_error, which gets the same text as a lost
    // connection.
    EXPECT_EQ(form.error(), std::optional<QString>("Can't reach the server"));

    // The space exists: only the completion runs again, with the same space
    // and the circle made here even after choosing another destination.
    completionFails = false;
    form.setDestination(NewSpaceForm::Destination::onlyMe());
    // Counts requests of every kind, so the check after the retry also rules out a repeated circle
    // or space request.
    const int sent = int(service.requests.size());
    runTask(form.create());
    EXPECT_EQ(int(service.requests.size()), sent);
    // Two entries, the attempt that threw and the one that went through.
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.last().first.id, "new");
    ASSERT_TRUE(handed.last().second.has_value());
    EXPECT_EQ(handed.last().second->id, "c9");
}

TEST_F(SpaceSheets, FailureTexts)
{
    // The limit code gets the form's own wording, with 16 when the answer names no limit and the
    // answer's number, here 20, when it does. Another code passes the service's message on
    // unchanged. The code is also recognised at the top level, not just inside "error".
    const QList<QPair<QByteArray, QString>> cases{
        {R"({"message":"full","code":"space_limit_reached"})", "This plot already has 16 islands"},
        {R"({"message":"full","code":"space_limit_reached","limit":20})", "This plot already has 20 islands"},
        {R"({"error":{"code":"other","message":"Nope, said the service"}})", "Nope, said the service"},
    };
    for (const auto& [answer, text] : cases) {
        service.answer("POST /api/v1/spaces", 403, answer);
        // A new form for each case, so neither an error nor a finished step carries over.
        NewSpaceForm form(inputs());
        form.appear();
        form.setName(QStringLiteral("X"));
        runTask(form.create());
        ASSERT_TRUE(form.error().has_value());
        // Compares the beginning, which leaves room for further text after the expected words.
        EXPECT_TRUE(form.error()->startsWith(text)) << form.error()->toStdString();
    }
    // Without the service (no connection), or on this device (a guest's
    // islands are made in its store, which fails as a disk does).
    const QList<QPair<std::function<void()>, QString>> thrown{
        {[] { throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline")); },
         "Can't reach the server"},
        {[] { throw SqliteError(SQLITE_FULL, SQLITE_FULL, QStringLiteral("database or disk is full")); },
         "Couldn't save on the device: the disk is full; changes are not saved"},
        {[] { throw LocalStore::Error(LocalStore::Error::Kind::readOnly, QStringLiteral("zazor.sqlite")); },
         "Couldn't save on the device: the file is read-only; changes are not saved"},
    };
    for (const auto& [fail, text] : thrown) {
        // The route throws instead of answering, so the error reaches the form as an exception.
        // The return after fail() is there to satisfy the return type.
        service.routes.insert("POST /api/v1/spaces", [fail](const ZazorClient::Request&) -> ZazorClient::Response {
            fail();
            return {};
        });
        NewSpaceForm form(inputs());
        form.appear();
        form.setName(QStringLiteral("X"));
        runTask(form.create());
        EXPECT_EQ(form.error(), std::optional<QString>(text));
    }
}

TEST_F(SpaceSheets, ThePixelWorldStartsAtHomeWithoutAnIconField)
{
    // Set before the sheet is built, as it decides the starting kind and whether the sheet has a
    // preview or an icon field.
    defaults->setValue("world.pixel.enabled", true);
    // The look the island is to be made with (onboarding's) shows in the
    // preview, whose sample follows the kind.
    NewSpaceForm::Inputs given = inputs();
    IslandLook look;
    look.theme = QStringLiteral("autumn");
    look.seed = 7;
    given.island = look;
    NewSpaceSheet sheet(given, nullptr);
    sheet.show();
    ASSERT_TRUE(sheet.findChild<QCheckBox*>("newSpace.private"));
    EXPECT_TRUE(sheet.findChild<QCheckBox*>("newSpace.private")->property("zazorSwitch").toBool()) << "a switch";
    EXPECT_EQ(sheet.form().kind(), SpaceKindOption::home);
    EXPECT_FALSE(sheet.findChild<IconField*>("newSpace.icon"));
    auto* preview = sheet.findChild<IslandAppearancePreview*>("newSpace.preview");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->space().kind, QStringLiteral("home"));
    // The sample's id is "new-" followed by the kind, so switching from home to dacha changes it
    // from new-home to new-dacha.
    EXPECT_EQ(preview->space().id, QStringLiteral("new-home"));
    EXPECT_EQ(preview->space().island, std::optional<IslandLook>(look));
    // Changed on the form and not through a widget: the preview has to follow the form itself.
    sheet.form().setKind(SpaceKindOption::dacha);
    EXPECT_EQ(preview->space().kind, QStringLiteral("dacha"));
    EXPECT_EQ(preview->space().id, QStringLiteral("new-dacha"));
    // The place is a menu, showing its label, under the section's header.
    auto* where = sheet.findChild<QWidget*>("newSpace.where");
    ASSERT_TRUE(where);
    QStringList texts;
    // Direct children only, so labels nested inside inner widgets don't add to the count.
    for (const QLabel* label : where->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts.append(label->text());
    EXPECT_EQ(texts.count(QStringLiteral("Where")), 2) << "the header and the menu's label: " << texts.join('|').toStdString();
    EXPECT_TRUE(where->findChild<QComboBox*>("newSpace.whereMenu"));
    defaults->setValue("world.pixel.enabled", false);
    // A second sheet made with the setting off gets the other set of defaults: kind other, an icon
    // field and no preview.
    NewSpaceSheet plain(inputs(), nullptr);
    plain.show();
    EXPECT_EQ(plain.form().kind(), SpaceKindOption::other);
    EXPECT_TRUE(plain.findChild<IconField*>("newSpace.icon"));
    EXPECT_FALSE(plain.findChild<IslandAppearancePreview*>("newSpace.preview"));
}

TEST_F(SpaceSheets, NewSpaceSheetFailureShowsTheAlertAndCreateComesBack)
{
    service.answer("POST /api/v1/spaces", 500, R"({"error":{"code":"x","message":"Broken"}})");
    NewSpaceSheet sheet(inputs(), nullptr);
    sheet.resize(620, 900);
    sheet.show();
    settle();
    auto* name = sheet.findChild<QLineEdit*>("newSpace.name");
    ASSERT_TRUE(name);
    EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    QTest::keyClicks(name, "Garden");
    EXPECT_TRUE(sheet.confirmButton()->isEnabled());
    // With this place chosen a filled name is not enough, so the button goes off. Going back to
    // the first place is needed before the click below, as a disabled button ignores it.
    sheet.findChild<QAbstractButton*>("newSpace.where.1")->click();
    EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    sheet.findChild<QAbstractButton*>("newSpace.where.0")->click();
    QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(sheet.alert());
    EXPECT_EQ(sheet.alert()->text(), "Broken");
    // Dismissing the alert has to clear the form's error too, not merely hide the message.
    QTest::mouseClick(sheet.alert()->findChild<QPushButton*>("newSpace.alert.gotIt"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(sheet.form().error().has_value());
    EXPECT_TRUE(sheet.confirmButton()->isVisible());
}

TEST_F(SpaceSheets, RenameSendsOnlyChanges)
{
    Space personal = space("p", "user", "personal");
    personal.name = QStringLiteral("Personal");
    // Shown trimmed and cut to one character: "  ab" becomes "a".
    personal.icon = QStringLiteral("  ab");
    service.answer("PATCH /api/v1/spaces/p", 200, json(personal.toJson()));
    QList<Space> saved;
    // The callback holds a reference to saved, which is declared first and so outlives the form.
    RenameSpaceForm form(client(), personal, [&](const Space& s) { saved.append(s); });
    EXPECT_EQ(form.name(), "Personal");
    EXPECT_EQ(form.icon(), "a");
    EXPECT_FALSE(form.showsKind());
    EXPECT_FALSE(form.offersArchive());
    runTask(form.save());
    // The shown icon differs from the stored text, so it is sent.
    EXPECT_EQ(body(service.requests.last()), QJsonObject({{"icon", "a"}}));
    EXPECT_EQ(saved.size(), 1);

    // Clearing the icon is a change in itself and is sent as an empty string, unlike on creation,
    // where a blank icon is left out.
    form.setIcon(QString());
    form.setName(QStringLiteral("  "));
    EXPECT_FALSE(form.canSave());
    form.setName(QStringLiteral(" Home base "));
    runTask(form.save());
    EXPECT_EQ(body(service.requests.last()), QJsonObject({{"name", "Home base"}, {"icon", ""}}));

    Space circleSpace = space("c", "circle", "garden");
    circleSpace.icon = QStringLiteral("🌲");
    service.answer("PATCH /api/v1/spaces/c", 200, json(circleSpace.toJson()));
    // No callback is given; saving has to work without one.
    RenameSpaceForm circleForm(client(), circleSpace, {});
    EXPECT_TRUE(circleForm.showsKind());
    // "garden" matches none of the options on offer, so the form shows no kind and leaves the
    // stored one alone until the user picks another.
    EXPECT_FALSE(circleForm.kind().has_value());
    EXPECT_TRUE(circleForm.offersArchive());
    runTask(circleForm.save());
    // A request goes out even with nothing changed, since last() would otherwise still be the
    // earlier rename. The tree takes two UTF-16 units but counts as one character, so the shown
    // icon equals the stored one and is not sent.
    EXPECT_EQ(body(service.requests.last()), QJsonObject());
    circleForm.setKind(SpaceKindOption::dacha);
    runTask(circleForm.save());
    EXPECT_EQ(body(service.requests.last()), QJsonObject({{"kind", "dacha"}}));
}

TEST_F(SpaceSheets, RenameFailureShowsTheServiceMessage)
{
    service.answer("PATCH /api/v1/spaces/s", 409, R"({"error":{"code":"x","message":"Too long"}})");
    std::unique_ptr<AppData> data = account();
    RenameSpaceSheet sheet(*data, space("s"), {});
    sheet.show();
    // Confirmed without an edit: the request is sent all the same and meets the 409.
    QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(sheet.alert());
    EXPECT_EQ(sheet.alert()->text(), "Too long");
    // Closed by reject() and not by a button, which must clear the error as well.
    sheet.alert()->reject();
    settle();
    EXPECT_FALSE(sheet.form().error().has_value());
    EXPECT_TRUE(sheet.confirmButton()->isVisible());

    // Archiving is offered only with its action, and never for the personal island.
    EXPECT_FALSE(sheet.findChild<QPushButton*>("renameSpace.archive"));
    RenameSpaceSheet personal(*data, space("p", "user", "personal"), {}, [] {});
    EXPECT_FALSE(personal.findChild<QPushButton*>("renameSpace.archive"));
    // Owned by a circle and given an action, so the button exists. Clicking it is checked through
    // showsArchive(), not through the action, which is empty.
    RenameSpaceSheet shared(*data, space("c", "circle", "dacha"), {}, [] {});
    shared.show();
    QTest::mouseClick(shared.findChild<QPushButton*>("renameSpace.archive"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shared.showsArchive());
}

TEST_F(SpaceSheets, TheSpacesScreenCreatesAndOpensANewIsland)
{
    // Both lists start empty, so the single island found at the end can only be the created one.
    service.answer("GET /api/v1/spaces", 200, R"({"items":[]})");
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    std::unique_ptr<AppData> data = account();
    {
        SpacesView view(*data);
        view.show();
        settle();
        ASSERT_TRUE(ActionMenu::trigger(&view, "spaces.add.space"));
        settle();
        auto* host = view.findChild<SheetHost*>("spaces.sheet");
        ASSERT_TRUE(host && host->dialog());
        auto* sheet = host->dialog()->findChild<NewSpaceSheet*>();
        ASSERT_TRUE(sheet);
        sheet->form().setName(QStringLiteral("Garden"));
        runTask(sheet->form().create());
        settle();
        // The sheet is closed by the completion, so the sheet pointer is not used from here on.
        // The new island has to reach the model, the store and the route.
        EXPECT_FALSE(host->isPresented());
        EXPECT_EQ(view.model().sheetIdentity(), QString());
        ASSERT_EQ(view.model().spaces().size(), 1);
        EXPECT_EQ(data->store().spaces().size(), 1);
        EXPECT_EQ(data->router().spacesPath(), QList<Route>({Route::space("new")}));
    }
    data.reset();
}

// Cancel closes the sheet also while the island is being made; the
// creation goes on and the screen still takes and opens the new island.
TEST_F(SpaceSheets, CancelClosesTheNewIslandSheetWhileItCreates)
{
    service.answer("GET /api/v1/spaces", 200, R"({"items":[]})");
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    // The held copy shares its state with this gate, so the request stays unanswered until
    // gate.resolve() is called.
    SharedOutcome<bool> gate;
    service.held.insert(QStringLiteral("POST /api/v1/spaces"), gate);
    std::unique_ptr<AppData> data = account();
    {
        SpacesView view(*data);
        view.show();
        settle();
        ASSERT_TRUE(ActionMenu::trigger(&view, "spaces.add.space"));
        settle();
        auto* host = view.findChild<SheetHost*>("spaces.sheet");
        ASSERT_TRUE(host && host->dialog());
        auto* sheet = host->dialog()->findChild<NewSpaceSheet*>();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("newSpace.name"), "Garden");
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        settle();
        // Makes sure the request is really under way; without this, Cancel might be tested on an
        // idle sheet.
        ASSERT_TRUE(sheet->form().isSaving());
        QTest::mouseClick(sheet->findChild<QPushButton*>("newSpace.cancel"), Qt::LeftButton);
        settle();
        EXPECT_FALSE(host->isPresented());

        gate.resolve(true);
        settle();
        // Cancelling neither dropped the request nor caused a second one.
        EXPECT_EQ(posts("/api/v1/spaces").size(), 1);
        ASSERT_EQ(view.model().spaces().size(), 1);
        EXPECT_EQ(data->router().spacesPath(), QList<Route>({Route::space("new")}));
    }
    data.reset();
}

// Cancel, Escape and the window's close button close the rename sheet also
// while its change is being saved; the save goes on and the screen still
// takes the renamed island.
TEST_F(SpaceSheets, TheRenameSheetClosesWhileItSaves)
{
    // Escape is sent to the name field and has to travel up to the dialog from there. close()
    // returns true only if the dialog accepts being closed, so a sheet that refuses while saving
    // would fail here.
    const QList<std::pair<const char*, std::function<void(QDialog*)>>> waysOut{
        {"Cancel",
         [](QDialog* dialog) {
             QTest::mouseClick(dialog->findChild<QPushButton*>("renameSpace.cancel"), Qt::LeftButton);
         }},
        {"Escape", [](QDialog* dialog) { QTest::keyClick(dialog->findChild<QLineEdit*>("renameSpace.name"), Qt::Key_Escape); }},
        {"the close button", [](QDialog* dialog) { EXPECT_TRUE(dialog->close()); }},
    };
    const Space garden = space("g");
    service.answer("GET /api/v1/spaces", 200, "{\"items\":[" + json(garden.toJson()) + "]}");
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    Space renamed = garden;
    renamed.name = QStringLiteral("Orchard");
    service.answer("PATCH /api/v1/spaces/g", 200, json(renamed.toJson()));
    std::unique_ptr<AppData> data = account();
    {
        SpacesView view(*data);
        view.show();
        settle();
        ASSERT_EQ(view.model().spaces().size(), 1);
        for (const auto& [way, close] : waysOut) {
            SCOPED_TRACE(way);
            // The round before left the island named "Orchard"; putting "Name g" back lets the
            // check before the answer hold in each round.
            view.model().replaceSpace(garden);
            // A new gate for each round, because one already resolved would let the request
            // straight through.
            SharedOutcome<bool> gate;
            service.held.insert(QStringLiteral("PATCH /api/v1/spaces/g"), gate);
            view.model().setSheet(SpacesSheet::renameSpace(garden));
            settle();
            auto* host = view.findChild<SheetHost*>("spaces.sheet");
            ASSERT_TRUE(host && host->dialog());
            // Becomes null by itself if the dialog is deleted, where a plain pointer would dangle.
            QPointer<QDialog> dialog = host->dialog();
            auto* sheet = dialog->findChild<RenameSpaceSheet*>();
            ASSERT_TRUE(sheet);
            auto* name = sheet->findChild<QLineEdit*>("renameSpace.name");
            name->clear();
            QTest::keyClicks(name, "Orchard");
            QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
            settle();
            ASSERT_TRUE(sheet->form().isSaving());
            close(dialog);
            settle();
            EXPECT_FALSE(host->isPresented());
            // The list keeps the old name until the service has answered; the typed name is not
            // shown ahead of it.
            EXPECT_EQ(view.model().spaces().first().name, "Name g");

            // Takes the gate out as well as opening it, so the next round starts with nothing
            // held.
            service.held.take(QStringLiteral("PATCH /api/v1/spaces/g")).resolve(true);
            settle();
            EXPECT_EQ(view.model().spaces().first().name, "Orchard");
            EXPECT_FALSE(host->isPresented());
        }
    }
    data.reset();
}

// The island previews of the spaces screen's sheets (a new island, the
// island editor) show the application's state: a ready model's lantern.
TEST_F(SpaceSheets, TheIslandPreviewsShowTheApplicationsState)
{
    service.answer("GET /api/v1/spaces", 200, R"({"items":[]})");
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    defaults->setValue("world.pixel.enabled", true);
    std::unique_ptr<AppData> data = account();
    // Made ready before the view exists, so the previews can pick the state up when their sheets
    // open.
    readyDeviceModel(*data);
    {
        SpacesView view(*data);
        view.show();
        settle();
        auto* host = view.findChild<SheetHost*>("spaces.sheet");
        ASSERT_TRUE(host);
        for (const SpacesSheet& sheet : {SpacesSheet::newSpace(), SpacesSheet::customize(space("p"))}) {
            SCOPED_TRACE(sheet.identity().toStdString());
            view.model().setSheet(sheet);
            settle();
            ASSERT_TRUE(host->dialog());
            auto* preview = host->dialog()->findChild<IslandAppearancePreview*>();
            ASSERT_TRUE(preview);
            EXPECT_TRUE(preview->outside()->engineState(QDateTime::currentDateTime()).lantern);
            // Closes the sheet before the next one is set, so each round finds the preview of its
            // own dialog.
            view.model().setSheet(std::nullopt);
            settle();
        }
    }
    defaults->setValue("world.pixel.enabled", false);
    data.reset();
}

} // namespace space_sheets_test
