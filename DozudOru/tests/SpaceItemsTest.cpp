/*
 * Exercises one island's task list from its model up to the whole screen, and the smart lists that
 * read the same store. Tests change the model or click the widgets, call settle() to let the
 * resulting work finish, and then read the model, the rows, the router or the stored settings. The
 * fixture's model and the views built in the tests share one AppData, so tasks added through the
 * first show up in the second. Settings for the world mode are written before a view is built.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/spaces/SmartListModel.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/spaces/SpaceItemsRows.h"
#include "DozudOru/spaces/SpaceBanner.h"
#include "DozudOru/world/IslandThumbView.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/spaces/SpaceViewModePicker.h"
#include "DozudOru/goals/IslandGoalsSection.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/SpaceItems.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace space_items_test {

using namespace app_data_fixture;

// The fixture's model and the views are built for this same island, which is what makes them show
// the same tasks. Its favourite flag is left unset, and the favourite test relies on that.
Space island(const QString& id = QStringLiteral("s1"))
{
    Space made;
    made.id = id;
    made.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    made.kind = QStringLiteral("home");
    made.name = QStringLiteral("Flat");
    made.encMode = QStringLiteral("standard");
    made.memberScope = QStringLiteral("inherit");
    return made;
}

QStringList titles(const QList<Item>& items)
{
    QStringList out;
    for (const Item& item : items)
        out.append(item.title);
    return out;
}

class SpaceItems : public AppDataTest {
protected:
    // Declared before the model, which is built on it. TearDown resets the model first for the
    // same reason, and the base fixture goes last.
    std::unique_ptr<AppData> data;
    std::unique_ptr<SpaceItemsModel> model;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // Time stands at Monday, 2 March 2026, 10:00 UTC before the account and the model are
        // made.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
        data = account();
        model = std::make_unique<SpaceItemsModel>(island(), *data);
        model->start();
        settle();
    }
    void TearDown() override
    {
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    // Settles once after the whole batch, so the tasks are in the model when it returns.
    void add(const QStringList& texts)
    {
        for (const QString& text : texts)
            model->items()->add(text, false);
        settle();
    }
};

TEST_F(SpaceItems, ComposerAddsReadsTheDueDateAndTakesItBack)
{
    // While voice input is active nothing can be sent, and submit() must leave the draft as it is
    // instead of losing it.
    model->setVoiceActive(true);
    model->setDraft(QStringLiteral("pack"));
    EXPECT_FALSE(model->canSend());
    model->submit();
    EXPECT_EQ(model->draft(), "pack");
    model->setVoiceActive(false);

    // A draft of blanks can be sent, but sending it just empties the composer and adds no task.
    model->setDraft(QStringLiteral("   "));
    EXPECT_TRUE(model->canSend());
    model->submit();
    settle();
    EXPECT_EQ(model->draft(), QString());
    EXPECT_TRUE(model->openItems().isEmpty());

    // The word for the date is taken out of the title and becomes the due date, so the task is
    // called "pack" and a notice reports what was understood.
    model->setDraft(QStringLiteral("pack tomorrow"));
    model->submit();
    settle();
    ASSERT_EQ(model->openItems().size(), 1);
    EXPECT_EQ(model->openItems()[0].title, "pack");
    EXPECT_TRUE(model->openItems()[0].dueAt.has_value());
    ASSERT_TRUE(model->parsedNotice().has_value());
    EXPECT_TRUE(model->parsedNotice()->due.startsWith("Due understood: ")) << model->parsedNotice()->due.toStdString();

    // An add without a date keeps the notice; its undo acts on the dated item only.
    model->setDraft(QStringLiteral("pack"));
    model->submit();
    settle();
    EXPECT_TRUE(model->parsedNotice().has_value());
    // Taking the date back restores the text as typed: the dated task becomes "pack tomorrow"
    // again, while the second one, which never had a date, remains "pack".
    model->removeParsedDue();
    settle();
    EXPECT_FALSE(model->parsedNotice().has_value());
    QStringList shown = titles(model->openItems());
    // Sorted because the order of the two tasks is not what is checked here.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"pack", "pack tomorrow"}));
    for (const Item& item : model->openItems())
        EXPECT_FALSE(item.dueAt.has_value()) << item.title.toStdString();
}

TEST_F(SpaceItems, DictationJoinsWithOneSpace)
{
    // Each case holds the draft, the dictated text and the result. Blanks around the draft are
    // dropped before one space joins the parts, and an empty side adds no space: "  buy " followed
    // by a tab, then "milk", gives "buy milk".
    const QList<std::tuple<QString, QString, QString>> cases{
        {"  buy \t", "milk", "buy milk"},
        {"   ", "milk", "milk"},
        {"", "milk", "milk"},
        {"buy", "", "buy"},
    };
    for (const auto& [draft, dictated, joined] : cases) {
        model->setDraft(draft);
        model->appendDictation(dictated);
        EXPECT_EQ(model->draft(), joined) << draft.toStdString();
    }
}

TEST_F(SpaceItems, MovesStayInsideTheSectionAndSwitchToManual)
{
    model->setSort(ItemOrder::Sort::due);
    add({"a", "b", "c"});
    const QStringList before = titles(model->openItems());
    // The first task can't go up and the last can't go down. Such a move must also leave the sort
    // alone, or a click without effect would switch the list to manual order.
    model->moveUp(model->openItems().first());
    model->moveDown(model->openItems().last());
    settle();
    EXPECT_EQ(titles(model->openItems()), before);
    EXPECT_EQ(model->sort(), ItemOrder::Sort::due);

    const Item middle = model->openItems()[1];
    // A move that does change places switches the sort from due date to manual, since the new
    // order could not hold under the old sort.
    model->moveUp(middle);
    settle();
    EXPECT_EQ(model->sort(), ItemOrder::Sort::manual);
    EXPECT_EQ(model->openItems()[0].id, middle.id);
    model->moveDown(model->openItems()[0]);
    settle();
    EXPECT_EQ(model->openItems()[1].id, middle.id);
}

// A row dragged in the list moves its item within its own section; a drop
// into the other section or onto the header moves nothing.
TEST_F(SpaceItems, DraggingARowMovesItsItemWithinItsSection)
{
    add({"a", "b", "c", "d"});
    // Leaves three open tasks in rows 0 to 2, the Done header in row 3 and the completed task in
    // row 4.
    model->toggleDone(model->openItems().last());
    settle();
    SpaceItemsRows rows(*model, [this] { return clock.now(); });
    EXPECT_TRUE(rows.flags(rows.index(0)) & Qt::ItemIsDragEnabled);
    // The invalid index stands for the list itself; accepting drops there is what allows a drop
    // between two rows.
    EXPECT_TRUE(rows.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    ASSERT_EQ(rows.kind(3), SpaceItemsRows::Kind::doneHeader);
    EXPECT_FALSE(rows.flags(rows.index(3)) & Qt::ItemIsDragEnabled);
    const QStringList open = titles(model->openItems());

    // The last argument is the place before which the row lands, counted before it is taken out.
    // Place 4 lies behind the header, and so in the done section.
    EXPECT_FALSE(rows.moveRows({}, 0, 1, {}, 4)) << "into the done section";
    EXPECT_FALSE(rows.moveRows({}, 4, 1, {}, 0)) << "into the open section";
    EXPECT_FALSE(rows.moveRows({}, 3, 1, {}, 0)) << "the header";
    settle();
    EXPECT_EQ(titles(model->openItems()), open);

    // The third open task goes before the first, so the order becomes third, first, second.
    EXPECT_TRUE(rows.moveRows({}, 2, 1, {}, 0));
    settle();
    EXPECT_EQ(titles(model->openItems()), (QStringList{open[2], open[0], open[1]}));
    EXPECT_EQ(model->sort(), ItemOrder::Sort::manual);
    // Place 3 is the header's row, and landing before it means the end of the open section. The
    // task just moved up returns there, which restores the first order.
    EXPECT_TRUE(rows.moveRows({}, 0, 1, {}, 3)) << "to the end of its section";
    settle();
    EXPECT_EQ(titles(model->openItems()), (QStringList{open[0], open[1], open[2]}));
}

// The flag is not changed ahead of the server's reply: a failed request leaves it unset, and a
// successful one updates both the model and the store from the returned space.
TEST_F(SpaceItems, FavouriteChangesWithTheAnswerOnly)
{
    Space favored = island();
    favored.favorite = true;
    service.answer("PUT /api/v1/spaces/s1/favorite", 500, R"({"error":{"code":"x","message":"no"}})");
    runTask(model->toggleFavorite());
    EXPECT_FALSE(model->space().favorite.has_value());
    // The request carries the wished value, true, though the model still has no flag.
    EXPECT_EQ(QJsonDocument::fromJson(service.requests.last().body.value_or("{}")).object(),
              QJsonObject({{"favorite", true}}));

    service.answer("PUT /api/v1/spaces/s1/favorite", 200,
                   QJsonDocument(favored.toJson().toObject()).toJson(QJsonDocument::Compact));
    runTask(model->toggleFavorite());
    EXPECT_EQ(model->space().favorite, std::optional<bool>(true));
    ASSERT_EQ(data->store().spaces().size(), 1);
    EXPECT_EQ(data->store().spaces()[0].favorite, std::optional<bool>(true));
}

TEST_F(SpaceItems, TheScreenBindsTheModel)
{
    // The saved mode decides which page the view opens on.
    defaults->setValue("world.view", "world");
    add({"water plants", "call mum"});
    SpaceItemsView view(island(), *data);
    view.resize(480, 720);
    // Before the model exists: the spinner, and no sort in the menu.
    auto* content = view.findChild<QStackedWidget*>();
    ASSERT_TRUE(content);
    // Page 0 of the stack is the spinner and page 1 the list, which the switch to list mode below
    // reaches.
    EXPECT_EQ(content->currentIndex(), 0);
    EXPECT_FALSE(ActionMenu::find(&view, "spaceItems.sort"));
    EXPECT_TRUE(ActionMenu::find(&view, "spaceItems.rename"));
    auto* picker = view.findChild<SpaceViewModePicker*>();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isVisibleTo(&view)) << "no switch before the list model exists";
    // Once it exists, the switch stands, over the spinner while it loads.
    view.model().start();
    EXPECT_TRUE(picker->isVisibleTo(&view));

    view.show();
    settle();
    // The World mode shows the island's room, once counted as opened.
    EXPECT_EQ(content->currentWidget()->objectName(), "room.view");
    EXPECT_EQ(eventOutcomes("world:room_open").size(), 1);
    EXPECT_TRUE(ActionMenu::find(&view, "spaceItems.sort"));
    ASSERT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->segment(SpaceViewMode::world)->isChecked());
    // Choosing a segment also writes the mode to the settings, so it is checked there as well as
    // on the page shown.
    QTest::mouseClick(picker->segment(SpaceViewMode::list), Qt::LeftButton);
    EXPECT_EQ(defaults->value("world.view").toString(), "list");
    EXPECT_EQ(content->currentIndex(), 1);
    EXPECT_TRUE(view.findChild<QPushButton*>("space.look"));
    EXPECT_FALSE(view.findChild<QPushButton*>("space.openIsland"));
    EXPECT_EQ(view.rows().rowCount(), 2);
    // The hint, the header picture and the composer scroll with the items:
    // one column, the list as tall as its rows, with no scroll bar of its own.
    auto* column = view.findChild<QScrollArea*>("spaceItems.scroll");
    ASSERT_TRUE(column);
    // The null check turns a part that was not found into a failed expectation instead of a crash.
    for (QWidget* part : {view.findChild<QWidget*>("spaceItems.composer"), static_cast<QWidget*>(view.list()),
                          static_cast<QWidget*>(view.findChild<SpaceBanner*>()), static_cast<QWidget*>(view.findChild<HintBanner*>())})
        EXPECT_TRUE(part && column->widget()->isAncestorOf(part));
    EXPECT_EQ(view.list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With its own scroll bar off, the list must be tall enough for its last row, or that row
    // could not be reached.
    EXPECT_LE(view.list()->visualRect(view.rows().index(1)).bottom(), view.list()->height());

    // A row moves by one place through its accessible actions alone: its
    // menu has no moves.
    view.list()->setCurrentIndex(view.rows().index(0));
    EXPECT_EQ(ActionMenu::find(view.list(), "spaceItems.row.moveUp"), nullptr);
    EXPECT_EQ(ActionMenu::find(view.list(), "spaceItems.row.moveDown"), nullptr);
    // Kept by id, because positions change with the move: the task from row 0 must be found in row
    // 1.
    const QString first = view.model().openItems().at(0).id;
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(view.list())->child(0);
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_EQ(row->actionInterface()->actionNames(), (QStringList{L10n::Common::moveUp(), L10n::Common::moveDown()}));
    row->actionInterface()->doAction(L10n::Common::moveDown());
    settle();
    ASSERT_EQ(view.model().openItems().size(), 2);
    EXPECT_EQ(view.model().openItems().at(1).id, first);

    // Delete asks first; dismissing keeps the item, confirming deletes it.
    view.list()->setCurrentIndex(view.rows().index(0));
    ASSERT_TRUE(ActionMenu::trigger(view.list(), "spaceItems.row.delete"));
    ASSERT_TRUE(view.deleteConfirmation());
    EXPECT_EQ(view.deleteConfirmation()->text(), L10n::Item::Card::DeleteConfirm::title());
    EXPECT_EQ(view.deleteConfirmation()->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(ZazorButtonRoles::of(view.deleteConfirmation()->findChild<QPushButton*>("spaceItems.deleteConfirm.confirm")),
              ZazorButtonRole::destructive);
    // Dismissing must clear the pending deletion too, not just close the dialog.
    view.deleteConfirmation()->reject();
    settle();
    EXPECT_FALSE(view.model().deleting().has_value());
    EXPECT_EQ(view.model().openItems().size(), 2);
    // Return answers Cancel: the task stays.
    ASSERT_TRUE(ActionMenu::trigger(view.list(), "spaceItems.row.delete"));
    ASSERT_TRUE(view.deleteConfirmation());
    QTest::keyClick(view.deleteConfirmation(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(view.deleteConfirmation());
    EXPECT_FALSE(view.model().deleting().has_value());
    EXPECT_EQ(view.model().openItems().size(), 2);
    ASSERT_TRUE(ActionMenu::trigger(view.list(), "spaceItems.row.delete"));
    // The same dialog for the third time, now confirmed with its own button; of the two tasks one
    // is left.
    view.deleteConfirmation()->findChild<QPushButton*>("spaceItems.deleteConfirm.confirm")->click();
    settle();
    EXPECT_EQ(view.model().openItems().size(), 1);

    // Completing the last open item leaves the open section saying it is
    // empty above the Done section.
    view.model().toggleDone(view.model().openItems()[0]);
    settle();
    EXPECT_EQ(view.rows().kind(0), SpaceItemsRows::Kind::openEmpty);
    EXPECT_EQ(view.rows().index(0).data().toString(), QStringLiteral("Empty. Add the first task"));
    EXPECT_EQ(view.rows().kind(1), SpaceItemsRows::Kind::doneHeader);
    // A row that only carries text has no item behind it, so callers of item() must be ready for
    // null.
    EXPECT_EQ(view.rows().item(0), nullptr);
    auto* emptyWords = view.list()->viewport()->findChild<QLabel*>(QStringLiteral("list.emptyState"));
    ASSERT_NE(emptyWords, nullptr);
    EXPECT_FALSE(emptyWords->isVisible()) << "the words stand in the open section, not over the list";

    ASSERT_TRUE(ActionMenu::trigger(&view, "spaceItems.addTask"));
    EXPECT_TRUE(data->router().showsQuickAdd());
}

// The page holds the island's hint, header, composer and tasks: the voice
// inbox waits after the ask bar of Today and of the island screen, and the
// goals section is the island screen's, not this page's.
TEST_F(SpaceItems, TheListPageHoldsNeitherTheVoiceInboxNorTheGoals)
{
    // With an entry waiting for this very island, a missing inbox can't be explained by there
    // being nothing to show.
    data->setVoiceInbox({VoiceInboxEntry(QStringLiteral("Buy bread"), island().id, std::nullopt, false, clock.now())});
    SpaceItemsView view(island(), *data);
    view.resize(480, 720);
    view.show();
    settle();
    EXPECT_EQ(view.findChild<VoiceInboxInline*>(), nullptr);
    EXPECT_EQ(view.findChild<IslandGoalsSection*>(), nullptr);
}

TEST_F(SpaceItems, ThePixelWorldShowsTheIslandPillAndNoSwitch)
{
    // The pixel world takes precedence over the saved mode: even with "world" stored, the switch
    // is hidden and the pill replaces the look button.
    defaults->setValue("world.pixel.enabled", true);
    defaults->setValue("world.view", "world");
    SpaceItemsView view(island(), *data);
    view.show();
    settle();
    EXPECT_FALSE(view.findChild<SpaceViewModePicker*>()->isVisible());
    EXPECT_FALSE(view.findChild<QPushButton*>("space.look"));
    auto* pill = view.findChild<QPushButton*>("space.openIsland");
    ASSERT_TRUE(pill);
    Space renamed = island();
    renamed.name = QStringLiteral("Home");
    // Renames the island after the pill was built. The click must still lead to the island's id,
    // s1, on the spaces tab.
    view.model().spaceChanged(renamed);
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_EQ(data->router().worldSpaceId(), std::optional<QString>("s1"));
    EXPECT_EQ(data->router().tab(), AppTab::spaces);
}

// The header is the island as the pixel world draws it, 168 points high,
// or the look's banner, 96 high, without it.
TEST_F(SpaceItems, TheHeaderIsTheIslandInThePixelWorldAndTheLookBannerOtherwise)
{
    // The setting is read for a new view, so each round writes it first and builds its own view.
    for (const bool pixel : {true, false}) {
        SCOPED_TRACE(pixel);
        defaults->setValue("world.pixel.enabled", pixel);
        SpaceItemsView view(island(), *data);
        view.resize(480, 720);
        view.show();
        settle();
        auto* banner = view.findChild<SpaceBanner*>();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->height(), pixel ? 168 : 96);
        // Exactly one of the two pictures exists in each mode, and the matching button, to the
        // island or to the look, goes with it.
        EXPECT_EQ(banner->island() != nullptr, pixel);
        EXPECT_EQ(banner->look() != nullptr, !pixel);
        QWidget* picture = pixel ? static_cast<QWidget*>(banner->island()) : banner->look();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->geometry(), banner->rect()) << "the picture fills the band";
        EXPECT_EQ(view.findChild<QPushButton*>("space.openIsland") != nullptr, pixel);
        EXPECT_EQ(view.findChild<QPushButton*>("space.look") != nullptr, !pixel);
    }
}

// An island without items says so inside its list, not as a row of it.
TEST_F(SpaceItems, AnEmptyIslandSaysSoInItsList)
{
    SpaceItemsView view(island(), *data);
    view.resize(480, 720);
    view.show();
    settle();
    // With neither open nor done tasks there is not even a row saying the section is empty. That
    // row appears when done tasks stand below it, as in the screen test above.
    EXPECT_EQ(view.rows().rowCount(), 0);
    auto* emptyWords = view.list()->viewport()->findChild<QLabel*>(QStringLiteral("list.emptyState"));
    ASSERT_NE(emptyWords, nullptr);
    EXPECT_TRUE(emptyWords->isVisible());
    EXPECT_EQ(emptyWords->text(), L10n::SpaceItems::empty());
}

TEST_F(SpaceItems, SmartListsFollowTheStore)
{
    // A task without the important mark, so the important list stays empty although the store
    // holds a task.
    add({"plain"});
    Item important = model->openItems()[0];
    SmartListModel list(SmartList::important, *data, data->userId());
    list.start();
    settle();
    EXPECT_TRUE(list.isEmpty());

    SmartListView view(SmartList::all, *data);
    view.show();
    settle();
    ASSERT_EQ(view.model().items().size(), 1);
    // Completing the one task moves it from the open items to the completed ones. The list widget
    // must stay visible, since it still has that task to show.
    view.model().toggleDone(view.model().items()[0]);
    settle();
    EXPECT_TRUE(view.model().items().isEmpty());
    ASSERT_EQ(view.model().completed().size(), 1);
    EXPECT_TRUE(view.list()->isVisible());
}

} // namespace space_items_test
