#include "DozudOru/app/AppRouter.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/calendar/quickadd/CalendarScheduleDraft.h"
#include "DozudOru/calendar/quickadd/QuickAddDetailsForm.h"
#include "DozudOru/calendar/quickadd/QuickAddPlaceStrip.h"
#include "DozudOru/calendar/quickadd/QuickAddStepsSection.h"
#include "DozudOru/calendar/quickadd/QuickAddWhenSection.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorCard.h"
#include "DozudOru/items/ScheduleEdits.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/Reveal.h"
#include "design-system/ui/Animations.h"
#include "testing/InMemoryDesktopMotion.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "testing/LanguageScope.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/SheetHost.h"
#include "platform/async/SharedOutcome.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Voice.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QTableView>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QApplication>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace quick_add_sheet_test {

using namespace app_data_fixture;
using State = QuickAddState;

const Calendar berlin(QTimeZone("Europe/Berlin"));

QDateTime wall(const char* localIso)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate);
    value.setTimeZone(QTimeZone("Europe/Berlin"));
    return value.toUTC();
}

Space space(const QString& id, const QString& ownerKind = QStringLiteral("user"), const QString& ownerId = QStringLiteral("me"),
            const QString& encMode = QStringLiteral("standard"))
{
    Space made;
    made.id = id;
    made.name = id;
    made.kind = QStringLiteral("home");
    made.owner = {ownerKind, ownerId};
    made.encMode = encMode;
    return made;
}

class QuickAdd : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        clock.setNow(wall("2025-03-12T08:00:00"));
        data = account(QStringLiteral("me"));
        service.answer("GET /api/v1/files/config", 200, R"({"attachmentsEnabled":true,"maxPerItem":3,"maxItemMb":1})");
    }
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }

    std::unique_ptr<CalendarQuickAddModel> make(QuickAddOpening opening)
    {
        auto model = std::make_unique<CalendarQuickAddModel>(std::move(opening), *data, client(),
                                                             QStringLiteral("me"), berlin);
        model->appear();
        settle();
        return model;
    }

    // Presents quick add in `host` as the program does, and says which model
    // the sheet made (the host builds the sheet; null until it has).
    CalendarQuickAddModel* presentSheet(SheetHost& host, std::optional<QuickAddOpening> opening = std::nullopt)
    {
        // The host keeps the builder: it holds nothing of this call's frame.
        auto model = std::make_shared<CalendarQuickAddModel*>(nullptr);
        host.present(QStringLiteral("quickAdd"),
                     [this, model, opening = opening.value_or(QuickAddOpening::forNow(clock.now(), {space("s1")},
                                                                                        std::nullopt))]() -> QWidget* {
                         *model = new CalendarQuickAddModel(opening, *data, client(), QStringLiteral("me"), berlin);
                         return new CalendarQuickAddSheet(*model);
                     });
        settle();
        return *model;
    }

    QList<QJsonObject> created()
    {
        QList<QJsonObject> fields;
        for (const QJsonObject& body : outbox(*data)) {
            if (body.value("op") == "create")
                fields.append(body.value("fields").toObject());
        }
        return fields;
    }
};

TEST_F(QuickAdd, SavingStoresOneItemOfflineAndShowsItCreated)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    auto model = make(QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt));
    QSignalSpy made(model.get(), &CalendarQuickAddModel::created);

    model->setTitle(QString::fromUtf8("купить молоко завтра в 10"));
    EXPECT_EQ(request.title(), model->state().title);
    // The draft on the grid follows the title's time with the form's hour.
    EXPECT_EQ(request.interval(), CalendarInterval(wall("2025-03-13T10:00:00"), wall("2025-03-13T11:00:00")));
    model->setNewStep(QStringLiteral("first"));
    model->addStep();
    model->setNewStep(QStringLiteral("typed only"));
    model->setNotes(QStringLiteral("by the door"));
    model->save();
    model->save();

    ASSERT_EQ(made.size(), 1);
    ASSERT_TRUE(model->state().created);
    EXPECT_EQ(model->state().detent, State::Detent::created);
    EXPECT_FALSE(request.interval());
    const QList<QJsonObject> fields = created();
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0].value("title").toString(), QString::fromUtf8("купить молоко"));
    EXPECT_EQ(fields[0].value("spaceId").toString(), "s1");
    EXPECT_EQ(ZazorClient::decodeDate(fields[0].value("startAt").toString()), wall("2025-03-13T10:00:00"));
    EXPECT_EQ(ZazorClient::decodeDate(fields[0].value("dueAt").toString()), wall("2025-03-13T11:00:00"));
    EXPECT_EQ(fields[0].value("steps").toArray().size(), 2);
    EXPECT_EQ(fields[0].value("notes").toString(), "by the door");
    const std::optional<Item> stored = data->store().item(model->state().created->id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->allSteps().size(), 2);
    EXPECT_EQ(stored->allSteps().at(1).title, "typed only");
}

TEST_F(QuickAdd, SheetKeepsWhatWasTypedWhenSavingFails)
{
    auto* model = new CalendarQuickAddModel(QuickAddOpening::forNow(clock.now(), {space("s1")}, std::nullopt), *data,
                                            client(), QStringLiteral("me"), berlin);
    CalendarQuickAddSheet sheet(model);
    sheet.show();
    settle();
    auto* title = sheet.findChild<QLineEdit*>("quickAdd.title");
    auto* save = sheet.findChild<QPushButton*>("quickAdd.save");
    ASSERT_TRUE(title && save);
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClicks(title, QStringLiteral("Call the plumber"));
    EXPECT_TRUE(save->isEnabled());

    // A typed step over the limit stops the save.
    model->setShowsDetails(true);
    auto* step = sheet.findChild<QLineEdit*>("quickAdd.newStep");
    ASSERT_TRUE(step);
    step->setFocus();
    QTest::keyClicks(step, QString(2001, QLatin1Char('s')));
    QTest::mouseClick(save, Qt::LeftButton);
    auto* failure = sheet.findChild<QLabel*>("quickAdd.failure");
    EXPECT_TRUE(failure->isVisibleTo(&sheet));
    EXPECT_EQ(failure->text(), L10n::Item::Card::stepTooLong(2000));
    EXPECT_EQ(title->text(), "Call the plumber");
    EXPECT_EQ(step->text().size(), 2001);
    EXPECT_TRUE(created().isEmpty());
    EXPECT_FALSE(model->state().created);

    // The storage refusing the item: its notice shows and the form stays.
    step->clear();
    model->setNewStep({});
    data->store().close();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(model->state().created);
    EXPECT_EQ(failure->text(), data->notice().value_or(QString()));
    EXPECT_FALSE(failure->text().isEmpty());
    EXPECT_EQ(title->text(), "Call the plumber");
    EXPECT_TRUE(save->isEnabled());
}

// The title keeps what was typed, pasted or dictated, however long: the
// field cuts nothing and says no limit of its own.
TEST_F(QuickAdd, TheTitleKeepsWhatWasTypedWhole)
{
    auto* model = new CalendarQuickAddModel(QuickAddOpening::forNow(clock.now(), {space("s1")}, std::nullopt), *data,
                                            client(), QStringLiteral("me"), berlin);
    CalendarQuickAddSheet sheet(model);
    sheet.show();
    settle();
    auto* title = sheet.findChild<QLineEdit*>("quickAdd.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(sheet.findChild<QLabel*>("quickAdd.titleLimit"), nullptr);

    title->selectAll();
    title->insert(QString(301, u'p'));
    EXPECT_EQ(title->text().size(), 301);
    EXPECT_EQ(model->state().title.size(), 301);
    model->appendToTitle(QStringLiteral("and the rest"));
    EXPECT_EQ(model->state().title, QString(301, u'p') + QStringLiteral(" and the rest"));
    settle();
    EXPECT_EQ(title->text(), model->state().title);
    QTest::mouseClick(sheet.findChild<QPushButton*>("quickAdd.save"), Qt::LeftButton);
    ASSERT_TRUE(model->state().created);
    EXPECT_EQ(model->state().created->title, QString(301, u'p') + QStringLiteral(" and the rest"));
}

// Opened from an empty slot of the week, the sheet gives the title the
// keys: the first space typed is the title's, nothing closes, and the
// sheet stays compact beside its draft, until a click into the title (which
// holds the keys already) makes it large with the full form.
TEST_F(QuickAdd, FromAnEmptySlotTheTitleTakesTheFirstKeysAndAClickIntoItGrowsTheSheet)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    request.setInterval(CalendarInterval(wall("2025-03-12T14:00:00"), wall("2025-03-12T15:00:00")));
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddModel* model =
        presentSheet(host, QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt));
    ASSERT_TRUE(host.dialog());
    auto* title = host.dialog()->findChild<QLineEdit*>("quickAdd.title");
    ASSERT_EQ(host.dialog()->focusWidget(), title);
    QTest::keyClick(host.dialog()->focusWidget(), Qt::Key_Space);
    QTest::keyClicks(host.dialog()->focusWidget(), QStringLiteral("Swim"));
    settle();
    ASSERT_TRUE(host.isPresented());
    EXPECT_EQ(model->state().title, QStringLiteral(" Swim"));
    EXPECT_TRUE(model->isCompact());

    ASSERT_TRUE(title->hasFocus());
    QTest::mouseClick(title, Qt::LeftButton);
    settle();
    EXPECT_FALSE(model->isCompact());
    EXPECT_EQ(host.dialog()->height(), CalendarQuickAddSheet::fullHeight);
    EXPECT_TRUE(host.dialog()->findChild<QWidget*>("quickAdd.places")->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral(" Swim"));
}

// While the title is being dictated the form cannot be added; closing the
// dictation gives Add back and keeps what was typed.
TEST_F(QuickAdd, WhileTheTitleIsDictatedTheFormWaits)
{
    auto* model = new CalendarQuickAddModel(QuickAddOpening::forNow(clock.now(), {space("s1")}, std::nullopt), *data,
                                            client(), QStringLiteral("me"), berlin);
    CalendarQuickAddSheet sheet(model);
    sheet.show();
    settle();
    auto* title = sheet.findChild<QLineEdit*>("quickAdd.title");
    auto* save = sheet.findChild<QPushButton*>("quickAdd.save");
    auto* microphone = sheet.findChild<QAction*>("quickAdd.title.dictate");
    ASSERT_TRUE(title && save && microphone);
    QTest::keyClicks(title, QStringLiteral("Call mum"));
    ASSERT_TRUE(save->isEnabled());

    microphone->trigger();
    settle();
    QDialog* dictation = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window);
            dialog && dialog->isVisible() && dialog->findChild<VoiceCaptureSheet*>())
            dictation = dialog;
    }
    ASSERT_NE(dictation, nullptr);
    EXPECT_TRUE(model->state().voiceActive);
    EXPECT_FALSE(save->isEnabled());

    dictation->reject();
    settle();
    EXPECT_FALSE(model->state().voiceActive);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(title->text(), "Call mum");

    // What is dictated joins the title after one space.
    QTest::keyClicks(title, QStringLiteral("  "));
    microphone->trigger();
    settle();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            if (auto* capture = dialog->findChild<VoiceCaptureSheet*>()) {
                if (capture->model()->phase() == VoiceCaptureModel::Phase::recording)
                    QTest::mouseClick(capture->pauseButton(), Qt::LeftButton);
                capture->editor()->setPlainText(QStringLiteral("at noon"));
                QTest::mouseClick(capture->useButton(), Qt::LeftButton);
            }
    }
    settle();
    EXPECT_EQ(model->state().title, "Call mum at noon");
    EXPECT_EQ(title->text(), "Call mum at noon");
}

// Until the item exists, the window's close button keeps the sheet and what
// was typed; Cancel closes it, by a click or by Escape (its key, empty form
// or not), and Escape closes it once the item is made.
TEST_F(QuickAdd, OnlyCancelClosesTheFormBeforeTheItemExists)
{
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddModel* model = nullptr;
    // Escape reaches Cancel as its shortcut, in the window that has the
    // keyboard.
    const auto present = [&] {
        model = presentSheet(host);
        ASSERT_NE(host.dialog(), nullptr);
        host.dialog()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.dialog()));
    };
    present();
    QTest::keyClick(host.dialog()->findChild<QLineEdit*>("quickAdd.title"), Qt::Key_Escape);
    // A shortcut clicks its button a moment later, as a press would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.isPresented(); }, eventWaitMs)) << "Escape on the empty form is its Cancel";

    present();
    auto* title = host.dialog()->findChild<QLineEdit*>("quickAdd.title");
    QTest::keyClicks(title, QStringLiteral("Buy milk tomorrow at 10"));
    host.dialog()->close();
    settle();
    ASSERT_TRUE(host.isPresented()) << "the close button threw the typed task away";
    EXPECT_EQ(host.dialog()->findChild<QLineEdit*>("quickAdd.title")->text(), "Buy milk tomorrow at 10");
    QTest::keyClick(title, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.isPresented(); }, eventWaitMs)) << "Escape presses Cancel";

    present();
    QTest::keyClicks(host.dialog()->findChild<QLineEdit*>("quickAdd.title"), QStringLiteral("Call"));
    QTest::mouseClick(host.dialog()->findChild<QPushButton*>("quickAdd.cancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.isPresented());

    present();
    model->setTitle(QStringLiteral("Buy milk"));
    model->save();
    settle();
    ASSERT_TRUE(model->state().created);
    QTest::keyClick(host.dialog(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(host.isPresented());
}

// Return in the title goes on to the steps; Ctrl+Return is no key of the
// sheet; Return that no field takes presses Add, once, however often it is
// pressed.
TEST_F(QuickAdd, ReturnOutsideTheFieldsSavesOnceAndCtrlReturnNothing)
{
    QWidget window;
    window.resize(800, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    SheetHost host(&window);
    CalendarQuickAddModel* model = presentSheet(host);
    auto* title = host.dialog()->findChild<QLineEdit*>("quickAdd.title");
    QTest::keyClick(title, Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(model->state().created) << "saved with no title";
    QTest::keyClicks(title, QStringLiteral("Water the plants"));
    QTest::keyClick(title, Qt::Key_Return);
    settle();
    EXPECT_FALSE(model->state().created) << "Return in the title saved";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused, title);
    QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(model->state().created) << "Ctrl+Return saved";
    QTest::keyClick(host.dialog(), Qt::Key_Return);
    QTest::keyClick(host.dialog(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(model->state().created);
    EXPECT_EQ(created().size(), 1);
}

TEST_F(QuickAdd, FirstAppearanceAndReactions)
{
    // Opened for a day: 09:00 to 10:00, the first space, a task not yet due.
    auto plain = make(QuickAddOpening::forNow(wall("2025-03-12T16:20:00"), {space("a"), space("b")}, std::nullopt));
    {
        const LanguageScope russian(QStringLiteral("ru"));
        const QuickAddWhenSection when(*plain);
        for (const char* name : {"quickAdd.due", "quickAdd.allDay"})
            EXPECT_TRUE(when.findChild<QCheckBox*>(name)->property("zazorSwitch").toBool()) << name << " is a switch";
        const QuickAddDetailsForm details(*plain);
        EXPECT_TRUE(details.findChild<QCheckBox*>("quickAdd.important")->property("zazorSwitch").toBool())
            << "Important is a switch";
        // The pickers write the interface language's short date, then
        // hours and minutes.
        for (const char* name : {"quickAdd.from", "quickAdd.to"}) {
            const auto* picker = when.findChild<QDateTimeEdit*>(name);
            ASSERT_NE(picker, nullptr) << name;
            EXPECT_EQ(picker->locale(), L10n::formattingLocale()) << name;
            EXPECT_EQ(picker->locale().language(), QLocale::Russian) << name;
            EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd.MM.yyyy HH:mm")) << name;
        }
        // Hours and minutes, also where the short form carries seconds.
        EXPECT_EQ(QuickAddWhenSection::dateAndClock(QLocale::c()), QStringLiteral("d MMM yyyy HH:mm"));
        EXPECT_EQ(QuickAddWhenSection::dateAndClock(QLocale(QStringLiteral("en_US"))), QStringLiteral("M/d/yy h:mm AP"));
    }
    EXPECT_EQ(plain->state().time, wall("2025-03-12T09:00:00"));
    EXPECT_EQ(plain->state().endTime, wall("2025-03-12T10:00:00"));
    EXPECT_EQ(plain->state().spaceId, "a");
    EXPECT_FALSE(plain->state().scheduled);
    // The main window's opening still takes a repeat from the title.
    EXPECT_FALSE(plain->state().hasChosenRepeat);

    plain->setType(ItemType::event);
    EXPECT_TRUE(plain->state().scheduled);
    plain->setType(ItemType::task);
    EXPECT_TRUE(plain->state().scheduled);
    plain->chooseRepeat(RepeatPreset::weekly);
    plain->setScheduled(false);
    EXPECT_FALSE(plain->state().recurrence);
    EXPECT_TRUE(plain->state().hasChosenRepeat);

    // Return in the title opens the details on the new step.
    plain->submitTitle();
    EXPECT_TRUE(plain->state().showsDetails);
    EXPECT_EQ(plain->state().focus, State::Field::newStep());

    // A hand-chosen Friday 15:00 moves the day "tomorrow" is read against.
    plain->setScheduled(true);
    plain->moveStart(wall("2025-03-14T15:00:00"));
    plain->setTitle(QString::fromUtf8("уборка завтра"));
    ASSERT_TRUE(plain->reading().due);
    EXPECT_EQ(*plain->reading().due, wall("2025-03-15T23:59:00"));
}

// The kind is one segmented choice, named for screen readers and at most
// 260 points wide: it shows the model's kind and a click sets it. The title
// under it sits on a card.
TEST_F(QuickAdd, TheKindIsOneSegmentedChoice)
{
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddModel* model = presentSheet(host);
    ASSERT_NE(host.dialog(), nullptr);
    auto* kinds = host.dialog()->findChild<ZazorSegmentedControl*>("quickAdd.type");
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->accessibleName(), L10n::Calendar::New::title());
    EXPECT_LE(kinds->width(), 260);
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->segment(0)->text(), L10n::Calendar::New::task());
    EXPECT_EQ(kinds->segment(1)->text(), L10n::Calendar::New::event());
    EXPECT_EQ(kinds->current(), 0);
    QTest::mouseClick(host.dialog()->findChild<QPushButton*>("quickAdd.type.event"), Qt::LeftButton);
    settle();
    EXPECT_EQ(model->state().type, ItemType::event);
    EXPECT_EQ(kinds->current(), 1);
    model->setType(ItemType::task);
    settle();
    EXPECT_EQ(kinds->current(), 0) << "follows the model";
    // The title below is a plain field on its own card, 12 points in.
    auto* title = host.dialog()->findChild<QLineEdit*>("quickAdd.title");
    ASSERT_NE(title, nullptr);
    auto* titleCard = qobject_cast<ZazorCard*>(title->parentWidget());
    ASSERT_NE(titleCard, nullptr);
    EXPECT_FALSE(title->hasFrame());
    EXPECT_EQ(titleCard->layout()->contentsMargins().left(), 12);
    host.present(QString(), {});
    settle();
}

// "All day" and the pickers come and go with the default animation as Due
// and All day change: they fade and fold away before they leave the form, and
// with the desktop's animations off they go at once.
TEST_F(QuickAdd, TheAllDaySwitchAndThePickersComeAndGoAnimated)
{
    auto model = make(QuickAddOpening::forNow(wall("2025-03-12T16:20:00"), {space("a")}, std::nullopt));
    model->setScheduled(true);
    model->setShowsWhen(true);
    QuickAddWhenSection when(*model);
    when.refresh();
    when.show();
    settle();
    auto* allDay = when.findChild<QCheckBox*>("quickAdd.allDay");
    auto* from = when.findChild<QDateTimeEdit*>("quickAdd.from");
    ASSERT_TRUE(allDay && from);
    QWidget* pickers = from->parentWidget();
    Reveal* allDayMotion = allDay->findChild<Reveal*>();
    Reveal* pickersMotion = pickers->findChild<Reveal*>();
    ASSERT_TRUE(allDayMotion && pickersMotion);
    ASSERT_TRUE(allDay->isVisible() && pickers->isVisible());

    Animations::setEnabled(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    const int open = pickers->height();
    model->setAllDay(true);
    when.refresh();
    ASSERT_TRUE(pickersMotion->running());
    EXPECT_TRUE(pickers->isVisible()) << "still on screen while it closes";
    pickersMotion->animation().setCurrentTime(Reveal::durationMs / 2);
    EXPECT_LT(pickers->maximumHeight(), open);
    EXPECT_GT(pickers->maximumHeight(), 0);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(pickers->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->opacity(), 0);
    EXPECT_LT(fade->opacity(), 1);
    pickersMotion->animation().setCurrentTime(Reveal::durationMs);
    EXPECT_FALSE(pickersMotion->running());
    EXPECT_FALSE(pickers->isVisible());
    EXPECT_EQ(pickers->graphicsEffect(), nullptr);

    model->setScheduled(false);
    when.refresh();
    EXPECT_TRUE(allDayMotion->running()) << "Due takes All day away animated";
    allDayMotion->animation().setCurrentTime(Reveal::durationMs);
    EXPECT_FALSE(allDay->isVisible());

    desktop.setAnimationsOff(true);
    model->setScheduled(true);
    model->setAllDay(false);
    when.refresh();
    EXPECT_FALSE(allDayMotion->running());
    EXPECT_FALSE(pickersMotion->running());
    EXPECT_TRUE(allDay->isVisible() && pickers->isVisible()) << "at once without motion";
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

TEST_F(QuickAdd, DraftOnTheGridAndFormStayInStep)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    request.setInterval(CalendarInterval(wall("2025-03-12T14:00:00"), wall("2025-03-12T15:30:00")));
    auto model = make(QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt));
    EXPECT_TRUE(model->isCompact());
    EXPECT_EQ(model->state().endTime, wall("2025-03-12T15:30:00"));

    // A clock in the title moves the draft, keeping 90 minutes.
    model->setTitle(QString::fromUtf8("отчёт каждый понедельник в 10"));
    EXPECT_EQ(request.interval(), CalendarInterval(wall("2025-03-17T10:00:00"), wall("2025-03-17T11:30:00")));

    // Moving the draft takes the phrase out of the title and keeps its repeat.
    QSignalSpy redraws(&request, &CalendarQuickAddRequest::intervalChanged);
    request.setInterval(CalendarInterval(wall("2025-03-13T08:00:00"), wall("2025-03-13T09:00:00")));
    EXPECT_EQ(redraws.size(), 1);
    EXPECT_EQ(model->state().title.trimmed(), QString::fromUtf8("отчёт"));
    EXPECT_TRUE(model->state().hasChosenRepeat);
    ASSERT_TRUE(model->state().recurrence);
    EXPECT_EQ(model->state().recurrence->freq, Recurrence::Freq::weekly);
    EXPECT_EQ(model->state().time, wall("2025-03-13T08:00:00"));
    EXPECT_EQ(model->state().endTime, wall("2025-03-13T09:00:00"));
    EXPECT_EQ(model->formInterval(), request.interval());

    // The same span again changes nothing; all day takes the draft off the grid.
    request.setInterval(request.interval());
    EXPECT_EQ(redraws.size(), 1);
    model->setAllDay(true);
    EXPECT_FALSE(request.interval());

    // A field taking the focus makes the sheet large.
    model->setFocus(State::Field::notes());
    EXPECT_FALSE(model->isCompact());
    // Shrinking it again adds the typed step and clears the focus.
    model->setFocus(State::Field::newStep());
    model->setNewStep(QStringLiteral("pack"));
    model->setDetent(State::Detent::compact);
    EXPECT_EQ(model->state().steps.size(), 1);
    EXPECT_FALSE(model->state().focus);
}

TEST_F(QuickAdd, StepLimitsPeopleAndPlaces)
{
    auto model = make(QuickAddOpening::forWindow(wall("2025-03-12T10:00:00"), wall("2025-03-12T11:00:00"),
                                                 {space("mine"), space("priv", "user", "me", "private")},
                                                 QStringLiteral("c1"), {{Assignee::Kind::user, QStringLiteral("u2")}}));
    // The window's people survive the first choice of a place.
    EXPECT_EQ(model->state().type, ItemType::event);
    EXPECT_EQ(model->state().assignees.size(), 1);

    // In this order: a success leaves an earlier warning as it was.
    const struct {
        const char* name;
        int present;
        QString text;
        std::optional<QString> failure;
    } steps[]{{"blank adds nothing", 0, QStringLiteral(" \n "), std::nullopt},
              {"2000 units pass", 0, QString(2000, QLatin1Char('a')), std::nullopt},
              {"2001 units do not", 0, QString(2001, QLatin1Char('a')), L10n::Item::Card::stepTooLong(2000)},
              {"a surrogate pair counts twice", 0, QString(1999, QLatin1Char('a')) + QString::fromUtf8("😀"),
               L10n::Item::Card::stepTooLong(2000)},
              {"the count is checked first", 50, QString(2001, QLatin1Char('a')), L10n::Item::Card::stepsTooMany(50)}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        const QList<State::DraftStep> old = model->state().steps;
        for (const State::DraftStep& step : old)
            model->removeStep(step.id);
        for (int i = 0; i < c.present; ++i) {
            model->setNewStep(QStringLiteral("s"));
            model->addStep();
        }
        model->setNewStep(c.text);
        model->addStep();
        EXPECT_EQ(model->state().failure, c.failure);
        const bool added = !c.failure && !c.text.trimmed().isEmpty();
        EXPECT_EQ(model->state().steps.size(), c.present + (added ? 1 : 0));
        EXPECT_EQ(model->state().newStep.isEmpty(), added);
    }

    // At most ten people.
    for (int i = 0; i < 12; ++i)
        model->toggleAssignee(Assignee::Kind::person, QString::number(i));
    EXPECT_EQ(model->state().assignees.size(), Assignee::limit);
    model->toggleAssignee(Assignee::Kind::user, QStringLiteral("u2"));
    EXPECT_EQ(model->state().assignees.size(), Assignee::limit - 1);

    // Another place drops the people, the island area and, for a private one, the files.
    model->setArea(QStringLiteral("left"));
    model->addPendingFile(QStringLiteral("a.txt"), QStringLiteral("text/plain"), "a");
    ASSERT_EQ(model->state().files.size(), 1);
    model->setSpaceId(QStringLiteral("priv"));
    EXPECT_TRUE(model->state().assignees.isEmpty());
    EXPECT_EQ(model->state().area, "house");
    EXPECT_TRUE(model->state().files.isEmpty());
    model->setSpaceId(QStringLiteral("mine"));
    EXPECT_TRUE(model->state().files.isEmpty());
}

// Each step, and the new step's field with its add button, sits on its own
// small card (12 points of padding, corners of 14), and so does the note,
// which draws no frame of its own; the places read in the subheadline size.
TEST_F(QuickAdd, StepsSitOnCardsAndPlacesReadInTheSubheadlineSize)
{
    auto model = make(QuickAddOpening::forNow(wall("2025-03-12T16:20:00"), {space("a"), space("b")}, std::nullopt));
    model->setNewStep(QStringLiteral("Buy bread"));
    model->addStep();
    QuickAddStepsSection steps(*model);
    const QString id = model->state().steps.value(0).id.toString(QUuid::WithoutBraces).toUpper();
    for (const QString& field : {QStringLiteral("quickAdd.step.") + id, QStringLiteral("quickAdd.newStep")}) {
        auto* edit = steps.findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        ZazorCard* card = nullptr;
        for (QWidget* up = edit->parentWidget(); up && !card; up = up->parentWidget())
            card = qobject_cast<ZazorCard*>(up);
        ASSERT_NE(card, nullptr) << field.toStdString() << " is on a card";
        EXPECT_EQ(card->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
        EXPECT_NE(card->findChild<QToolButton*>(), nullptr) << "its button is on the card too";
        EXPECT_FALSE(edit->hasFrame()) << "a plain field on its card";
    }
    const QuickAddDetailsForm details(*model);
    auto* notes = details.findChild<QPlainTextEdit*>("quickAdd.notes");
    ASSERT_NE(notes, nullptr);
    auto* noteCard = qobject_cast<ZazorCard*>(notes->parentWidget());
    ASSERT_NE(noteCard, nullptr) << "the note is on a card";
    EXPECT_EQ(noteCard->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(notes->frameShape(), QFrame::NoFrame);

    QuickAddPlaceStrip places(*model);
    const QList<CapsuleChip*> chips = places.findChildren<CapsuleChip*>();
    ASSERT_FALSE(chips.isEmpty());
    for (const CapsuleChip* chip : chips)
        EXPECT_EQ(chip->look().textStyle, TypeScale::Style::subheadline);
}

TEST_F(QuickAdd, PeopleOfACirclesPlaceAndLateAnswers)
{
    service.answer("GET /api/v1/circles", 200, R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"me",
        "fundBalance":0,"seatsLimit":10,"members":[
        {"userId":"me","role":"owner","status":"active"},
        {"userId":"u2","role":"member","name":"Ann","status":"active"},
        {"userId":"u3","role":"member","name":"Invited","status":"invited"}]}]})");
    service.answer("GET /api/v1/circles/c1/persons", 200,
                   R"({"items":[{"id":"p1","circleId":"c1","kind":"child","name":"Tim"}]})");
    auto model = make(QuickAddOpening::forNow(clock.now(), {space("mine"), space("home", "circle", "c1")},
                                              QStringLiteral("home")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->state().persons.isEmpty(); }, eventWaitMs));
    ASSERT_EQ(model->state().members.size(), 2);
    EXPECT_EQ(model->memberName(model->state().members[0]), L10n::Item::Card::assigneeMe());
    EXPECT_EQ(model->state().persons[0].name, "Tim");

    // A personal place empties the lists at once, without asking the service.
    const int asked = service.count("GET /api/v1/circles");
    model->setSpaceId(QStringLiteral("mine"));
    EXPECT_TRUE(model->state().members.isEmpty());
    EXPECT_EQ(service.count("GET /api/v1/circles"), asked);

    // An answer for a place left meanwhile is dropped.
    service.gate = SharedOutcome<bool>();
    model->setSpaceId(QStringLiteral("home"));
    model->setSpaceId(QStringLiteral("mine"));
    service.gate->resolve(true);
    settle();
    QTest::qWait(20);
    EXPECT_TRUE(model->state().members.isEmpty());
    EXPECT_TRUE(model->state().persons.isEmpty());
}

TEST_F(QuickAdd, PendingFilesWithinLimitsAndSentOneByOne)
{
    auto model = make(QuickAddOpening::forNow(clock.now(), {space("s1")}, std::nullopt));
    ASSERT_TRUE(model->state().filesConfig);
    const qint64 limit = 1048576;
    model->addPendingFile(QStringLiteral("a"), QStringLiteral("x/y"), QByteArray(limit - 10, 'a'));
    model->addPendingFile(QStringLiteral("b"), QStringLiteral("x/y"), QByteArray(11, 'b'));
    EXPECT_EQ(model->state().failure, L10n::Item::Files::itemTooBig(1));
    model->addPendingFile(QStringLiteral("b"), QStringLiteral("x/y"), QByteArray(10, 'b'));
    model->addPendingFile(QStringLiteral("c"), QStringLiteral("x/y"), QByteArray());
    EXPECT_FALSE(model->state().failure);
    model->addPendingFile(QStringLiteral("d"), QStringLiteral("x/y"), QByteArray());
    EXPECT_EQ(model->state().failure, L10n::Item::Files::tooMany(3));
    ASSERT_EQ(model->state().files.size(), 3);
    EXPECT_EQ(model->photoRoom(), 1);

    // The second file is refused: the first is gone, the rest wait for another run.
    QStringList sent;
    bool refuse = true;
    model->setUploader([&](Item, QString name, QString, QByteArray) -> QCoro::Task<std::optional<QString>> {
        sent.append(name);
        if (name == QLatin1String("b") && refuse)
            co_return QStringLiteral("refused");
        co_return std::nullopt;
    });
    model->setTitle(QStringLiteral("with files"));
    model->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->state().uploading; }, eventWaitMs));
    EXPECT_EQ(sent, (QStringList{"a", "b"}));
    EXPECT_EQ(model->state().failure, "refused");
    EXPECT_EQ(model->state().files.size(), 2);

    refuse = false;
    model->uploadAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->state().uploading; }, eventWaitMs));
    EXPECT_EQ(sent, (QStringList{"a", "b", "b", "c"}));
    EXPECT_TRUE(model->state().files.isEmpty());
    EXPECT_FALSE(model->state().failure);
}

TEST_F(QuickAdd, CompactSheetGrowsThenShowsAndOpensTheCreatedItem)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    CalendarQuickAddSheet sheet(new CalendarQuickAddModel(QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt),
                                                          *data, client(), QStringLiteral("me"), berlin));
    sheet.show();
    settle();
    auto* expand = sheet.findChild<QPushButton*>("quickAdd.expand");
    auto* places = sheet.findChild<QWidget*>("quickAdd.places");
    ASSERT_TRUE(expand && places);
    EXPECT_TRUE(expand->isVisibleTo(&sheet));
    EXPECT_FALSE(places->isVisibleTo(&sheet));
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_FALSE(expand->isVisibleTo(&sheet));
    EXPECT_TRUE(places->isVisibleTo(&sheet));

    QTest::keyClicks(sheet.findChild<QLineEdit*>("quickAdd.title"), QStringLiteral("Swim"));
    QSignalSpy made(&sheet, &CalendarQuickAddSheet::created);
    ASSERT_TRUE(sheet.findChild<QWidget*>("sheet.header")->isVisibleTo(&sheet));
    QTest::mouseClick(sheet.findChild<QPushButton*>("quickAdd.save"), Qt::LeftButton);
    ASSERT_EQ(made.size(), 1);
    auto* open = sheet.findChild<QPushButton*>("quickAdd.openCreated");
    EXPECT_TRUE(open->isVisibleTo(&sheet));
    EXPECT_EQ(open->text(), L10n::Voice::openItem(QStringLiteral("Swim")));
    EXPECT_FALSE(sheet.findChild<QPushButton*>("quickAdd.save")->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.findChild<QPushButton*>("quickAdd.attachAgain")->isVisibleTo(&sheet));
    // Neither a title nor a button is left for the header: no empty band.
    EXPECT_FALSE(sheet.findChild<QWidget*>("sheet.header")->isVisibleTo(&sheet));
    EXPECT_FALSE(request.interval());
    // The new item's times can be copied into an outside calendar.
    auto* copy = sheet.findChild<CalendarCopyButton*>("quickAdd.calendarCopy");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isVisibleTo(&sheet));
    EXPECT_EQ(copy->events().size(), 1);

    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_FALSE(data->router().currentPath().isEmpty());
    EXPECT_EQ(data->router().currentPath().last(), Route::item(sheet.model()->state().created->id));
}

// The window of a quick add opened on the calendar says what the sheet
// says, and nothing once the item exists.
TEST_F(QuickAdd, TheCalendarsQuickAddWindowIsNamedAfterItsSheet)
{
    const LanguageScope english(QStringLiteral("en"));
    QWidget window;
    window.resize(900, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T15:00:00"));
    CalendarQuickAddModel* model = presentSheet(host, QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(host.dialog(), nullptr);
    EXPECT_EQ(host.dialog()->windowTitle(), L10n::Calendar::New::title());
    model->setTitle(QStringLiteral("Swim"));
    model->save();
    settle();
    ASSERT_TRUE(model->state().created);
    EXPECT_EQ(host.dialog()->windowTitle(), QString());
}

// A title as long as a title may be shows in the created sheet as two whole
// lines, the second ending in an ellipsis; no line is cut by its box, and
// the button that names it keeps to the sheet's width.
TEST_F(QuickAdd, TheCreatedSheetShowsALongTitleInTwoWholeLines)
{
    const LanguageScope english(QStringLiteral("en"));
    QWidget window;
    window.resize(900, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddModel* model = presentSheet(host);
    ASSERT_NE(model, nullptr);
    const QString title = QStringLiteral("Ask the dentist about the crown ").repeated(10).left(300);
    model->setTitle(title);
    model->save();
    settle();
    ASSERT_TRUE(model->state().created);
    QDialog* dialog = host.dialog();
    auto* shown = dialog->findChild<QLabel*>("quickAdd.createdTitle");
    auto* open = dialog->findChild<QPushButton*>("quickAdd.openCreated");
    ASSERT_TRUE(shown && open);
    ASSERT_TRUE(shown->isVisible());
    const QStringList lines = shown->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 2) << shown->text().toStdString();
    EXPECT_TRUE(lines.last().endsWith(u'\u2026')) << lines.last().toStdString();
    EXPECT_TRUE(title.startsWith(lines.first()));
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << "a line is cut at the top or the bottom";
    EXPECT_EQ(shown->accessibleName(), title);
    EXPECT_LE(open->geometry().right(), shown->geometry().right());
    EXPECT_LE(dialog->width(), window.width());
    EXPECT_EQ(open->text(), L10n::Voice::openItem(title));
}

// A sheet opened on the grid goes from the full form back to the compact
// one when the user makes it as low as that (the desktop's drag of the
// sheet): the step being typed is kept, the focus leaves the form (so it
// does not grow again at once) and the title stays as typed. Made taller
// again, it takes the full form. No button of its own does that.
TEST_F(QuickAdd, TheFullFormGoesBackToTheCompactOneWhenTheSheetIsMadeLow)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    CalendarQuickAddModel* model =
        presentSheet(host, QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt));
    ASSERT_TRUE(host.dialog());
    QDialog* dialog = host.dialog();
    auto* expand = dialog->findChild<QPushButton*>("quickAdd.expand");
    auto* places = dialog->findChild<QWidget*>("quickAdd.places");
    auto* title = dialog->findChild<QLineEdit*>("quickAdd.title");
    ASSERT_TRUE(expand && places && title);
    EXPECT_EQ(dialog->findChild<QWidget*>("quickAdd.collapse"), nullptr);

    QTest::mouseClick(expand, Qt::LeftButton);
    settle();
    QTest::keyClicks(title, QStringLiteral("Swim"));
    model->setNewStep(QStringLiteral("towel"));
    model->setFocus(State::Field::newStep());
    ASSERT_FALSE(model->isCompact());
    const int fullHeight = dialog->height();
    ASSERT_GT(fullHeight, CalendarQuickAddSheet::detentThreshold);

    // Lower, but not yet near the compact height: still the full form.
    dialog->resize(dialog->width(), CalendarQuickAddSheet::detentThreshold + 40);
    settle();
    ASSERT_FALSE(model->isCompact());
    dialog->resize(dialog->width(), CalendarQuickAddSheet::compactHeight + 20);
    settle();
    EXPECT_TRUE(model->isCompact());
    EXPECT_FALSE(model->state().focus);
    EXPECT_FALSE(places->isVisibleTo(dialog));
    EXPECT_TRUE(expand->isVisibleTo(dialog));
    EXPECT_LT(dialog->height(), fullHeight);
    EXPECT_EQ(title->text(), "Swim");
    ASSERT_EQ(model->state().steps.size(), 1);
    EXPECT_EQ(model->state().steps.first().title, "towel");

    dialog->resize(dialog->width(), CalendarQuickAddSheet::fullHeight);
    settle();
    EXPECT_FALSE(model->isCompact());
    EXPECT_TRUE(places->isVisibleTo(dialog));

    // Without a draft on the grid there is no compact form to go back to.
    QWidget otherWindow;
    otherWindow.resize(800, 700);
    otherWindow.show();
    SheetHost other(&otherWindow);
    CalendarQuickAddModel* unscheduled =
        presentSheet(other, QuickAddOpening::forNow(clock.now(), {space("s1")}, std::nullopt));
    ASSERT_TRUE(other.dialog());
    other.dialog()->resize(other.dialog()->width(), CalendarQuickAddSheet::compactHeight);
    settle();
    EXPECT_FALSE(unscheduled->isCompact());
}

// While the files are still sent, "Open task", Escape and the window's close
// button each close the sheet ("Open task" also goes to the item); Done
// waits. The files are sent all the same, and the model goes after them.
TEST_F(QuickAdd, TheCreatedSheetClosesDuringAnUploadAndTheFilesAreStillSent)
{
    struct Case {
        const char* name;
        std::function<void(QDialog*)> close;
        bool opensItem;
    };
    const QList<Case> cases{
        {"open", [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("quickAdd.openCreated"), Qt::LeftButton); },
         true},
        {"escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"close button", [](QDialog* d) { d->close(); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 700);
        window.show();
        SheetHost host(&window);
        CalendarQuickAddModel* model = presentSheet(host);
        ASSERT_TRUE(host.dialog() && model->state().filesConfig);
        QPointer<CalendarQuickAddModel> alive(model);
        SharedOutcome<bool> gate;
        QStringList sent;
        model->setUploader([&sent, gate](Item, QString name, QString, QByteArray) -> QCoro::Task<std::optional<QString>> {
            const SharedOutcome<bool> held = gate;
            co_await held;
            sent.append(name);
            co_return std::nullopt;
        });
        model->addPendingFile(QStringLiteral("a"), QStringLiteral("x/y"), QByteArray(10, 'a'));
        model->setTitle(QStringLiteral("Swim"));
        model->save();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->state().uploading; }, eventWaitMs));
        const QString id = model->state().created->id;
        EXPECT_FALSE(host.dialog()->findChild<QPushButton*>("quickAdd.done")->isEnabled());
        EXPECT_TRUE(host.dialog()->findChild<QPushButton*>("quickAdd.openCreated")->isEnabled());
        const int shownBefore = int(data->router().currentPath().size());

        c.close(host.dialog());
        settle();
        EXPECT_FALSE(host.isPresented()) << "the sheet stayed up over its uploads";
        if (c.opensItem) {
            ASSERT_FALSE(data->router().currentPath().isEmpty());
            EXPECT_EQ(data->router().currentPath().last(), Route::item(id));
        } else {
            EXPECT_EQ(data->router().currentPath().size(), shownBefore);
        }

        gate.resolve(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, eventWaitMs)) << "the model outlived its uploads";
        EXPECT_EQ(sent, QStringList{"a"});
    }
}

// The place row follows the pixel world as it is switched while the sheet
// is open, and needs the chosen island among the offered ones.
TEST_F(QuickAdd, ThePlaceRowFollowsThePixelWorldWhileOpen)
{
    CalendarQuickAddRequest request(wall("2025-03-12T14:00:00"), wall("2025-03-12T14:00:00"));
    CalendarQuickAddSheet sheet(new CalendarQuickAddModel(QuickAddOpening::forRequest(&request, {space("s1")}, std::nullopt),
                                                          *data, client(), QStringLiteral("me"), berlin));
    sheet.show();
    settle();
    QTest::mouseClick(sheet.findChild<QPushButton*>("quickAdd.expand"), Qt::LeftButton);
    sheet.model()->setSpaceId(QStringLiteral("s1"));
    sheet.model()->setShowsDetails(true);
    auto* areas = sheet.findChild<QWidget*>("quickAdd.areas");
    ASSERT_TRUE(areas);
    EXPECT_FALSE(areas->isVisibleTo(&sheet));
    PixelWorldSetting::setEnabled(true);
    EXPECT_TRUE(areas->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.findChild<QWidget*>("quickAdd.area.house"));
    sheet.model()->setSpaceId(QStringLiteral("elsewhere"));
    EXPECT_FALSE(areas->isVisibleTo(&sheet)) << "an island not offered has no places";
    sheet.model()->setSpaceId(QStringLiteral("s1"));
    PixelWorldSetting::setEnabled(false);
    EXPECT_FALSE(areas->isVisibleTo(&sheet));
}

TEST(QuickAddSchedule, SlotsStartFromTheFormTimeAndFollowTheRepeat)
{
    L10n::configure(QStringLiteral("en"), {});
    const auto slot = [](const char* start, const char* end) {
        return ScheduleSlot{QString::fromLatin1(start), QString::fromLatin1(end)};
    };
    const struct {
        ScheduleSlot initial;
        QList<ScheduleSlot> slots;
    } starts[]{{slot("10:00", "11:00"), {slot("10:00", "11:00"), slot("12:00", "13:00")}},
               {slot("23:00", "23:30"), {slot("23:00", "23:30")}},
               {slot("14:00", "14:00"), {slot("09:00", "10:00"), slot("11:00", "12:00")}}};
    for (const auto& c : starts) {
        std::optional<Schedule> seen;
        CalendarScheduleDraft draft([&seen](const std::optional<Schedule>& schedule) { seen = schedule; });
        draft.present(std::nullopt, std::nullopt, c.initial);
        draft.startSchedule();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->slots, c.slots);
        EXPECT_FALSE(seen->byWeekday);
        EXPECT_FALSE(seen->dates);
    }

    std::optional<Schedule> seen;
    CalendarScheduleDraft draft([&seen](const std::optional<Schedule>& schedule) { seen = schedule; });
    const std::optional<Recurrence> weekdays = RepeatPreset(RepeatPreset::weekdays).rule();
    draft.present(std::nullopt, weekdays, slot("09:00", "10:00"));
    draft.startSchedule();
    draft.present(seen, weekdays, slot("09:00", "10:00"));
    EXPECT_TRUE(draft.findChild<QCheckBox*>("quickAdd.schedule.byWeekday")->property("zazorSwitch").toBool())
        << "own slots per weekday is a switch";
    draft.setPerDay(true);
    EXPECT_TRUE(draft.findChild<QWidget*>("quickAdd.schedule.weekday.5"));
    EXPECT_FALSE(draft.findChild<QWidget*>("quickAdd.schedule.weekday.6"));
    seen = ScheduleEdits::withWeekday(*seen, 2, {slot("07:00", "08:00")});
    draft.present(seen, weekdays, slot("09:00", "10:00"));
    // A monthly repeat takes the weekday lists away.
    draft.present(seen, RepeatPreset(RepeatPreset::monthly).rule(), slot("09:00", "10:00"));
    EXPECT_FALSE(draft.perDay());
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->byWeekday);

    // An exception for a date already there is replaced by an empty one.
    const QDate day = QDate::currentDate().addDays(3);
    draft.present(ScheduleEdits::withDate(*seen, ItemTime::dayKey(QDateTime(day, QTime(12, 0)), Calendar::current()),
                                          QList<ScheduleSlot>{slot("08:00", "09:00")}),
                  std::nullopt, slot("09:00", "10:00"));
    draft.addDate(day);
    ASSERT_TRUE(seen->dates);
    EXPECT_EQ(seen->dates->values(), QList<QList<ScheduleSlot>>{QList<ScheduleSlot>()});

    // At most 120 dates; "No time range" drops the whole schedule.
    Schedule full = *seen;
    for (int i = 0; i < Schedule::maxDateExceptions; ++i)
        full = ScheduleEdits::withDate(full, QDate(2030, 1, 1).addDays(i).toString(Qt::ISODate), QList<ScheduleSlot>());
    draft.present(full, std::nullopt, slot("09:00", "10:00"));
    EXPECT_FALSE(draft.findChild<QPushButton*>("quickAdd.schedule.addDate")->isEnabled());
    QTest::mouseClick(draft.findChild<QPushButton*>("quickAdd.schedule.none"), Qt::LeftButton);
    EXPECT_FALSE(seen);
}

// "Exception for a date" offers the program's month grid from today on;
// Done adds the chosen date, and the sheet opens again at that date.
TEST(QuickAddSchedule, AnExceptionsDateIsChosenOnTheProgramsMonthGrid)
{
    L10n::configure(QStringLiteral("en"), {});
    std::optional<Schedule> seen;
    QWidget window;
    auto* draft = new CalendarScheduleDraft([&seen](const std::optional<Schedule>& schedule) { seen = schedule; });
    (new QVBoxLayout(&window))->addWidget(draft);
    const ScheduleSlot slot{QStringLiteral("09:00"), QStringLiteral("10:00")};
    draft->present(std::nullopt, std::nullopt, slot);
    draft->startSchedule();
    draft->present(seen, std::nullopt, slot);
    window.show();
    const auto open = [&] {
        QTest::mouseClick(draft->findChild<QPushButton*>("quickAdd.schedule.addDate"), Qt::LeftButton);
        QWidget* sheet = nullptr;
        waitFor([&] {
            for (QWidget* made : window.findChildren<QWidget*>("quickAdd.schedule.pickDate"))
                if (made->isVisible())
                    sheet = made;
            return sheet != nullptr;
        });
        return sheet;
    };
    QWidget* sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QCalendarWidget*>(), nullptr);
    auto* picker = sheet->findChild<GraphicalDatePicker*>("quickAdd.schedule.pickDate.picker");
    ASSERT_NE(picker, nullptr);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(picker->selectedDate(), today);
    picker->setSelectedDate(today.addDays(-2));
    EXPECT_EQ(picker->selectedDate(), today) << "no date before today";
    const QDate day = today.addDays(3);
    picker->showMonth(day);
    const QModelIndex cell = picker->model()->indexOf(day);
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, picker->grid()->visualRect(cell).center());
    QTest::mouseClick(sheet->findChild<QPushButton*>("quickAdd.schedule.pickDate.done"), Qt::LeftButton);
    ASSERT_TRUE(seen && seen->dates);
    EXPECT_EQ(seen->dates->keys(), QStringList{ItemTime::dayKey(QDateTime(day, QTime(12, 0)), Calendar::current())});

    draft->present(seen, std::nullopt, slot);
    sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<GraphicalDatePicker*>()->selectedDate(), day);
}

}  // namespace quick_add_sheet_test
