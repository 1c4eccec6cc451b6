/*
 * Fills the gallery with pictures of the voice sheets and the Telegram inbox, using in-memory
 * recorders and recognizers, small coroutines and canned service answers in place of a microphone,
 * a speech engine and a network. Many states are not set directly but reached by driving the real
 * models: a take is started, fed and finished, or drafts are placed and saved. The order of calls
 * in a builder is therefore part of what the picture shows. Answers, stored spaces and shared
 * settings are put in place before the model that reads them is asked to work. The builders are
 * registered by the constant at the end.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/messenger/TelegramBusinessEntryModel.h"
#include "DozudOru/messenger/TelegramBusinessEntryView.h"
#include "DozudOru/messenger/TelegramBusinessModel.h"
#include "DozudOru/messenger/TelegramBusinessView.h"
#include "DozudOru/messenger/TelegramInboxButton.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceInboxWorker.h"
#include "DozudOru/voice/VoicePermissionSheet.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "api/records/Space.h"
#include "platform/async/SharedOutcome.h"
#include "store/LocalStore.h"
#include "testing/InMemoryAudioRecorder.h"
#include "testing/InMemorySpeechRecognizer.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"
#include "l10n/generated/Voice.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/TelegramBusiness.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QSettings>
#include <QtCore/QTimeZone>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace voice_screens {

// Ids are read as Latin-1 and names as UTF-8, so a name may hold letters outside ASCII while an id
// should not.
Space space(const char* id, const char* name)
{
    Space made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromUtf8(name);
    made.kind = QStringLiteral("personal");
    return made;
}

// The two permissions do not move alike: "granted" grants both, while "undetermined" leaves speech
// undecided and has the microphone denied.
QWidget* permission(GalleryWorkspace&, const QString& state)
{
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    recognizer->state = state == QStringLiteral("granted") ? SpeechRecognizer::Authorization::granted
                                                           : SpeechRecognizer::Authorization::undetermined;
    recognizer->locales = {QStringLiteral("en_US"), QStringLiteral("kk_KZ"), QStringLiteral("ru_RU")};
    const VoicePlatform::Microphone mic = state == QStringLiteral("granted") ? VoicePlatform::Microphone::granted
                                                                              : VoicePlatform::Microphone::denied;
    // The sheet is given nothing but callbacks, so what it should find has to be in the shared
    // platform before it is made. The recognizer is held by a shared pointer and so outlives this
    // function.
    VoicePlatform::setShared({{}, [mic] { return mic; }, recognizer});
    return new VoicePermissionSheet([] {}, [] {});
}

// Builds the services for the state, starts a take by showing the sheet, and then moves the model
// on as far as the state needs. "review" has no test of its own: it allows the cloud, records, and
// finishes the take.
QWidget* capture(GalleryWorkspace& workspace, const QString& state)
{
    VoiceCaptureModel::Services services;
    // A factory rather than one recorder, so that each take gets its own. The lambdas copy what
    // they need, as the sheet calls them after this function has returned.
    services.makeRecorder = [] { return std::make_unique<InMemoryAudioRecorder>(); };
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    // Listening on the device: the running transcript shows as it is heard.
    // "cloudNothing" is a take the device failed to hear, sent to the cloud
    // on the user's word, which heard nothing after the text before it.
    const bool cloudNothing = state == QStringLiteral("cloudNothing");
    const bool onDevice = state == QStringLiteral("listening") || cloudNothing;
    // The other states leave the recognizer without the locale and text given here.
    if (onDevice) {
        recognizer->locales = {QStringLiteral("en_US")};
        recognizer->text = QStringLiteral("Buy bread and milk, call the plumber");
    }
    services.recognizer = recognizer;
    // The sound and the language passed in are ignored. An empty text is a successful answer that
    // heard nothing, which is different from a failure.
    services.cloud = [cloudNothing](QByteArray, QString) -> QCoro::Task<QString> {
        co_return cloudNothing ? QString() : QStringLiteral("Buy bread and milk, call the plumber tomorrow at ten");
    };
    // The speech model's file gone from this computer.
    recognizer->missing = state == QStringLiteral("modelMissing");
    // Reads the flag set on the line before, so the two must stay in this order. The recognizer is
    // already in the services by then, but both hold the same object, so the change is seen there
    // too.
    const bool failed = state == QStringLiteral("failed") || recognizer->missing;
    // True for "recording", "review", "paused", "voiceMessage" and "preparing"; false for the two
    // device states and for "failed" and "modelMissing".
    services.cloudAllowed = [onDevice, failed] { return !onDevice && !failed; };
    services.locale = [] { return QStringLiteral("en_US"); };
    // The failed state offers the service in place of the device; while
    // preparing, the service's answer is still on its way.
    const bool preparing = state == QStringLiteral("preparing");
    // What a coroutine lambda captures lives in the lambda and not in the coroutine's frame. The
    // flag is read before the wait and no capture is touched after it, and it should stay so if
    // more is added.
    services.cloudStatus = [preparing]() -> QCoro::Task<std::optional<int>> {
        // An hour is far longer than taking a picture, so the sheet is caught still waiting. In
        // the other states the answer comes without a pause.
        if (preparing)
            co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return 60;
    };
    auto* model = new VoiceCaptureModel(services, 60);
    // The sheet for a voice message takes one more callback, which gets the recording along with
    // the text; here it reports success and keeps nothing.
    auto* sheet = state == QStringLiteral("voiceMessage")
                      ? new VoiceCaptureSheet(
                            model, [](const QString&, const QByteArray&) { return true; },
                            [](QString) {})
                      : new VoiceCaptureSheet(model, [](QString) {});
    sheet->setModelsSheet(VoiceCaptureSetup::modelsSheet(workspace.data()));
    sheet->setSettingsSheet(VoiceCaptureSetup::settingsSheet(workspace.data()));
    // Goes in before the take begins, so that it counts as text from before it.
    if (cloudNothing)
        model->setText(QStringLiteral("Call the plumber"));
    // The take starts as the sheet shows; the states past recording stop it
    // after that, so that showing the picture starts none again.
    sheet->show();
    // The locale was there for the start of the take. It is removed before the cloud is asked, so
    // that the recognizer has no language left to hear in.
    if (cloudNothing)
        recognizer->locales.clear();
    // Without a recorder the cast gives null and nothing is fed. Every seventh chunk is filled
    // with 2, the others with 8 + (n * 29) % 110: 37 for n = 1, 95 for n = 3, 14 for n = 4. The
    // largest possible value is 117, which still fits a signed char.
    if (auto* recorder = qobject_cast<InMemoryAudioRecorder*>(model->recorder())) {
        // A spoken phrase: louder and quieter stretches for the level meter.
        for (int n = 0; n < 28; ++n)
            recorder->feed(QByteArray(1600, char(n % 7 == 0 ? 2 : 8 + (n * 29) % 110)));
    }
    // Reached by "review", "paused", "failed", "voiceMessage" and "modelMissing"; the argument is
    // false for "paused" alone. "recording", "listening", "preparing" and "cloudNothing" keep
    // their take running here.
    if (state != QStringLiteral("recording") && !onDevice && !preparing)
        model->finish(state != QStringLiteral("paused"));
    // Comes last, after the text was set and the locale removed: the cloud then answers with an
    // empty text, and what was there before is what the picture is about.
    if (cloudNothing)
        model->recognizeInCloud();
    sheet->hide();
    return sheet;
}

// A coroutine of its own, so that what it waits on lives in its frame
// rather than in a lambda the sheet may drop first.
QCoro::Task<> untilSettled(SharedOutcome<bool> outcome)
{
    co_await outcome;
}

// Shows drafts made by the phrase rules, as the explanation says. "two" is the review as built,
// "one" drops the second draft, and "world" and "parsing" keep both.
QWidget* drafts(GalleryWorkspace& workspace, const QString& state)
{
    VoiceReview review;
    review.transcript = QStringLiteral("Buy bread and milk, call the plumber tomorrow at ten");
    review.spaceId = QStringLiteral("s1");
    review.spaceName = QStringLiteral("Home");
    review.explanation = L10n::Voice::basicParse();
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    // Each draft carries the words of the transcript it came from as its last value. "tomorrow at
    // ten" becomes 10:00 local time on the next date, counted from the day the picture is taken;
    // the first draft has no time at all.
    review.drafts = {VoiceDrafts::Draft(QStringLiteral("Buy bread and milk"), std::nullopt, std::nullopt,
                                        QStringLiteral("buy bread and milk")),
                     VoiceDrafts::Draft(QStringLiteral("Call the plumber"), QDateTime(tomorrow.date(), QTime(10, 0)),
                                        std::nullopt, QStringLiteral("call the plumber"))};
    if (state == QStringLiteral("one"))
        review.drafts.removeLast();
    // The pixel world heads the drafts with the mascot telling what it heard.
    UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"), state == QStringLiteral("world"));
    // "parsing" is a parse again still running: it ends with the workspace,
    // after the sheet has gone.
    SharedOutcome<bool> parsed;
    // Saving returns an empty set of ids, which means that no draft was stored. The parse waits
    // for an outcome that is resolved only in the "parsing" state, where the builder itself starts
    // one.
    VoiceDraftsSheet::Actions actions{
        [](const VoiceReview&, QList<VoiceReview::Draft>, QString) { return QSet<QUuid>(); },
        [parsed] { return untilSettled(parsed); }, [] {}};
    // Under the explanation, the models to set it right.
    actions.modelsSheet = VoiceCaptureSetup::modelsSheet(workspace.data(), nullptr, QStringLiteral("drafts"));
    auto* sheet = new VoiceDraftsSheet(review, {space("s1", "Home"), space("s2", "Work")}, actions);
    if (state == QStringLiteral("parsing")) {
        // Connected before the parse begins. When the workspace's data goes, the outcome is
        // resolved, the waiting coroutine runs to its end and its frame is freed. The lambda is
        // mutable because it resolves its own copy, which shares its state with the one being
        // awaited.
        QObject::connect(&workspace.data(), &QObject::destroyed, [parsed]() mutable { parsed.resolve(true); });
        sheet->parseAgain();
    }
    return sheet;
}

// Drafts a model made, each on its own island: "heard" has islands it heard
// and could not place (one with suggestions, one to create), "details" the
// repeat, steps and people of a draft, "failed" what a partial save left.
QWidget* reviewedDrafts(GalleryWorkspace& workspace, const QString& state)
{
    // "worldFailed" is "failed" under the pixel world's header.
    const bool world = state == QStringLiteral("worldFailed");
    // Set for each state, so "failed" is drawn without the header even right after "worldFailed".
    UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"), world);
    using Place = Components::Schemas::AiDraft::PlacePayload;
    // The title is used three times: for the draft, for its source words and inside the details.
    // No place means the draft named no island, so it has nothing to settle.
    const auto draft = [](const char* title, std::optional<Place> place = std::nullopt) {
        Components::Schemas::AiDraft details;
        details.title = QString::fromUtf8(title);
        details.place = std::move(place);
        return VoiceDrafts::Draft(details.title, std::nullopt, std::nullopt, details.title, details);
    };
    VoiceReview review;
    review.transcript = QStringLiteral("Water the plants every Monday with Anna and Boris, send the report at work, "
                                       "fix the shelf at the cottage");
    review.spaceId = QStringLiteral("s1");
    review.spaceName = QStringLiteral("Home");
    review.byModel = QStringLiteral("gpt-4o-mini");
    VoiceDrafts::Draft plants = draft("Water the plants");
    // The next Monday, never today: dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a
    // Monday adds 7 days, a Wednesday 5 and a Sunday 1.
    const QDateTime monday(QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek()), QTime(9, 0));
    plants.due = monday;
    // The optional has to hold a value before its fields are set through the arrow on the next
    // line.
    plants.recurrence = Recurrence();
    plants.recurrence->freq = Recurrence::Freq::weekly;
    // The same moment is kept twice, as a local time on the draft and as UTC text in the details,
    // so both have to change together.
    plants.details->due = monday.toUTC().toString(Qt::ISODate);
    plants.details->steps = QList<QString>{QStringLiteral("Fill the can"), QStringLiteral("Check the soil")};
    Components::Schemas::AiAssignee anna;
    anna.name = QStringLiteral("Anna");
    plants.details->assignees = QList<Components::Schemas::AiAssignee>{anna};
    // One of the two people in the transcript was matched and is an assignee; the other is listed
    // as missing.
    plants.details->whoMissing = QList<QString>{QStringLiteral("Boris")};
    // The words heard come with two suggestions, "s2" and "s3", which are ids of spaces handed to
    // the sheet below. The shelf's place has a name and no suggestions, which makes it the island
    // to create.
    const VoiceDrafts::Draft report =
        draft("Send the report", Place{QStringLiteral("at work"), std::nullopt, QList<QString>{"s2", "s3"}});
    const VoiceDrafts::Draft shelf = draft("Fix the shelf", Place{QStringLiteral("Cottage"), std::nullopt, std::nullopt});
    if (state == QStringLiteral("details"))
        review.drafts = {plants, draft("Buy bread")};
    else
        review.drafts = {plants, report, shelf};
    VoiceDraftsSheet::Actions actions;
    actions.data = &workspace.data();
    // The failed save stores the first draft only.
    const QUuid first = plants.id;
    // The id is copied into the lambda because the sheet calls it later. The result names the
    // drafts that were stored, so with three sent and one returned, two remain as failed.
    actions.save = [first](const VoiceReview&, QList<VoiceReview::Draft>, QString) { return QSet<QUuid>{first}; };
    auto* sheet = new VoiceDraftsSheet(
        review, {space("s1", "Home"), space("s2", "Work"), space("s3", "Work trips")}, actions);
    // The report and the shelf have places that are not settled, so each is given an island before
    // the save. Their ids still match, since the review holds copies of these drafts. The save
    // then goes through the action above.
    if (state == QStringLiteral("failed") || world) {
        sheet->assignPlace(report.id, QStringLiteral("s2"), QStringLiteral("Work"));
        sheet->assignPlace(shelf.id, QStringLiteral("s1"), QStringLiteral("Home"));
        sheet->saveIncluded();
    }
    return sheet;
}

// The voice button's notice after saving two spoken tasks; "consent" is a
// save parsed without the model for want of the moderation consent.
QWidget* notice(GalleryWorkspace& workspace, const QString& state)
{
    // Stored before the button is made, so that the island "s1" named by the save can be found.
    workspace.data().store().saveSpaces({space("s1", "Home"), space("s2", "Work")});
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->addStretch();
    auto* button = new VoiceButton(workspace.data(), false, false, frame);
    // At the trailing edge, as in the window's corner.
    column->addWidget(button, 0, Qt::AlignTrailing);
    VoiceInboxEntry ready(QStringLiteral("Buy bread and call the plumber"), QStringLiteral("s1"), std::nullopt, false,
                          QDateTime::currentDateTimeUtc());
    ready.setState(VoiceInboxEntry::State::ready);
    const auto draft = [](const char* title) {
        return VoiceInboxEntry::Draft{QString::fromUtf8(title), std::nullopt, std::nullopt, QString::fromUtf8(title),
                                      std::nullopt};
    };
    // Only "consent" has a moderation code; "saved" passes none and is otherwise the same.
    const std::optional<QString> moderation =
        state == QStringLiteral("consent") ? std::optional<QString>(QStringLiteral("consent_required")) : std::nullopt;
    // The outcome has to be on the entry before the review is made from it below.
    ready.setOutcome({draft("Buy bread"), draft("Call the plumber")}, std::nullopt, std::nullopt, moderation,
                     QStringLiteral("remote"));
    // Drafts parsed by the phrase rules: the notice offers the models.
    if (state == QStringLiteral("models")) {
        // No save takes place in this state: the worker's signal is emitted by hand with the text
        // to show, and the builder leaves before the inbox is touched.
        Q_EMIT button->worker()->notice({L10n::Voice::basicParse(), true, false, false},
                                        std::nullopt);
        return frame;
    }
    // The entry is put in the inbox before the worker saves the review made from it, as it would
    // be in use.
    workspace.data().setVoiceInbox({ready});
    const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
    // The notice comes from a save by the button's own worker, with both drafts going to "s1", and
    // not from a text written here.
    button->worker()->save(review, review.drafts, QStringLiteral("s1"));
    return frame;
}

// "ready" passes 1 and 2 as its counts, so it has a third count to deal with as well, while
// "failed" passes the third count alone. "parsing" has both at zero and just the flag set.
QWidget* chip(GalleryWorkspace&, const QString& state)
{
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    auto* made = new VoiceInboxChip({});
    if (state == QStringLiteral("ready"))
        made->setCounts(1, false, 2);
    else if (state == QStringLiteral("parsing"))
        made->setCounts(0, true, 0);
    else
        made->setCounts(0, false, 3);
    // Aligned to one side, so that the chip keeps its own width instead of filling the frame.
    column->addWidget(made, 0, Qt::AlignLeading);
    column->addStretch();
    return frame;
}

// A template for the connection's answer, with the mode left open as %1. inboxButton also searches
// it for the exact text of the pending count, so a space added there would make that replacement
// find nothing.
const QByteArray linkState =
    R"({"available":true,"linked":true,"botUsername":"zazor_inbox_bot","mode":"%1","connected":true,)"
    R"("consentVersion":"v3","retentionDays":7,"pending":3})";

// The number fills %1 first. The three texts then go in together, in the order of the template and
// not of the parameters: %3 is the text and %4 the chat. Filled in one pass, a percent sign inside
// a message is not taken for a place to fill. The texts are not escaped, so they must hold no
// double quotes or backslashes.
QByteArray entry(int n, const char* status, const char* chat, const char* text)
{
    return QStringLiteral(R"({"id":"e%1","version":1,"status":"%2","sourceChanged":false,)"
                          R"("source":{"text":"%3","author":"Aigerim","chat":"%4","outgoing":false,)"
                          R"("date":"2026-03-01T09:00:00.000Z"},"drafts":[],"created":[],)"
                          R"("expiresAt":"2026-03-08T09:00:00.000Z"})")
        .arg(n)
        .arg(QString::fromLatin1(status), QString::fromUtf8(text), QString::fromUtf8(chat))
        .toUtf8();
}

// The state's name is read in two parts: the start "connection" chooses the settings, and the end
// "Off" turns the mode off. "inbox" matches neither and so gets the inbox in cloud mode.
QWidget* business(GalleryWorkspace& workspace, const QString& state)
{
    const bool settings = state.startsWith(QStringLiteral("connection"));
    const QString mode = state.endsWith(QStringLiteral("Off")) ? QStringLiteral("off") : QStringLiteral("cloud");
    workspace.service().answer("GET /api/v1/me/telegram/business", 200, QString::fromLatin1(linkState).arg(mode).toUtf8());
    // Three entries, as many as the pending count in the connection's answer. The middle one has
    // another status and a text long enough to run over several lines.
    workspace.service().answer(
        "GET /api/v1/me/telegram/business/inbox", 200,
        "{\"items\":[" + entry(1, "new", "Dana", "Can you send the contract by Friday?") + "," +
            entry(2, "proposed", "Plumbing",
                  "I will come on Tuesday at 10, please be home. Bring the old tap and the receipt, and clear the "
                  "space under the sink so I can reach the pipes; if the water has to be shut off for the whole "
                  "building, tell your neighbours in the evening before, and leave the door to the cellar open") + "," +
            entry(3, "new", "Erlan", "Don't forget the keys for the summer house") +
            "],\"before\":\"c1\",\"snapshotAt\":\"2026-03-01T10:00:00.000Z\"}");
    auto* model = new TelegramBusinessModel(workspace.data().client(), settings,
                                            [](TelegramBusinessEntry::Source)
                                                -> QCoro::Task<std::optional<QList<TelegramBusinessDraft>>> {
                                                // Having no value means that no drafts were made, so
                                                // the entries stay as the service sent them.
                                                co_return std::nullopt;
                                            });
    auto* view = new TelegramBusinessView(model, [] {});
    // Started once both answers are registered and the view exists to follow the model.
    model->loadState();
    return view;
}

// The way into the inbox in the sidebar's width, over the toolbar's form;
// "many" has more waiting than the badge counts.
QWidget* inboxButton(GalleryWorkspace& workspace, const QString& state)
{
    const QString pending = state == QStringLiteral("many") ? QStringLiteral("12") : QStringLiteral("3");
    // For "many" the pending count of 3 in the template is replaced by 12. Both buttons ask this
    // same route, so they show the same number.
    workspace.service().answer("GET /api/v1/me/telegram/business", 200,
                               QString::fromLatin1(linkState).arg(QStringLiteral("cloud"))
                                   .replace(QStringLiteral("\"pending\":3"), QStringLiteral("\"pending\":") + pending)
                                   .toUtf8());
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    auto* sidebar = new TelegramInboxButton(workspace.data(), true);
    // The sidebar's button fills the width of the frame, while the toolbar's is aligned to one
    // side below and keeps its own.
    sidebar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* toolbar = new TelegramInboxButton(workspace.data(), false);
    for (TelegramInboxButton* button : {sidebar, toolbar}) {
        // A QCoro task starts at once and runs on after its handle is gone, so the loop does not
        // wait for the first answer before it asks for the second button.
        QCoro::Task<> asking = button->refresh();
        Q_UNUSED(asking);
    }
    column->addWidget(sidebar);
    column->addWidget(toolbar, 0, Qt::AlignLeading);
    column->addStretch();
    return frame;
}

// One message with two drafts; "accepting" is a save the service did not finish.
QWidget* businessEntry(GalleryWorkspace& workspace, const QString& state)
{
    TelegramBusinessEntry shown;
    shown.id = QStringLiteral("e1");
    shown.version = 3;
    // The gallery's state is used as the entry's status without translation, so the names
    // registered below have to be spelt as the statuses are.
    shown.status = state;
    shown.source = TelegramBusinessEntry::Source{
        QStringLiteral("I will come on Tuesday at 10 to fix the tap, please be home and leave the keys with Dana"),
        QStringLiteral("Erlan"), QStringLiteral("Plumbing"), false,
        QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
    // The first draft has every part filled in, with its due time as UTC text; the second has a
    // title and nothing more.
    shown.drafts = {TelegramBusinessDraft(QStringLiteral("Be home for the plumber"), QStringLiteral("Tap in the kitchen"),
                                          QStringLiteral("2026-03-03T10:00:00Z"), {QStringLiteral("Clear the sink")}),
                    TelegramBusinessDraft(QStringLiteral("Leave the keys with Dana"))};
    // One created item for each of the two drafts, both in the island "s1" that is stored below.
    if (state == QStringLiteral("accepted"))
        shown.created = {{QStringLiteral("i1"), QStringLiteral("s1")}, {QStringLiteral("i2"), QStringLiteral("s1")}};
    workspace.data().store().saveSpaces({space("s1", "Home"), space("s2", "Work")});
    auto* model = new TelegramBusinessEntryModel(TelegramBusinessEntryModel::forApp(workspace.data()), shown,
                                                 QStringLiteral("cloud"), [] {}, [](const TelegramBusinessEntry&) {});
    // Called by hand, after the spaces are stored and before the view is made.
    model->appear();
    // Pushed over the inbox in its sheet: the inbox's title row with Back.
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::TelegramBusiness::title(), sheet);
    auto* back = new QPushButton(L10n::Common::back());
    back->setFlat(true);
    back->setIcon(SymbolTable::icon(u"chevron.left", Theme::primary()));
    header->addLeading(back);
    header->addDoneButton(QStringLiteral("telegramBusiness.done"), [] {});
    column->addWidget(header);
    // The stretch factor gives the entry all the height that the title row leaves.
    column->addWidget(new TelegramBusinessEntryView(model), 1);
    return sheet;
}

// Runs while globals are initialised and only stores the names and functions; the builders
// themselves work when a picture is asked for. They can be passed by name since they all take a
// workspace and a state.
const bool registered = [] {
    Gallery::add({QStringLiteral("voice-permission-sheet"), {QStringLiteral("undetermined"), QStringLiteral("granted")},
                  QSize(520, 720), permission});
    Gallery::add({QStringLiteral("voice-capture-sheet"),
                  {QStringLiteral("recording"), QStringLiteral("listening"), QStringLiteral("review"),
                   QStringLiteral("paused"), QStringLiteral("failed"), QStringLiteral("voiceMessage"),
                   QStringLiteral("preparing"), QStringLiteral("modelMissing"), QStringLiteral("cloudNothing")},
                  QSize(560, 520), capture});
    Gallery::add({QStringLiteral("voice-notice"), {QStringLiteral("saved"), QStringLiteral("consent"), QStringLiteral("models")},
                  QSize(420, 620), notice});
    // "two" is not tested for in drafts(): it is the picture without any change. "heard" plays the
    // same part in the review pictures below.
    Gallery::add({QStringLiteral("voice-drafts-sheet"),
                  {QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("world"), QStringLiteral("parsing")},
                  QSize(560, 760), drafts});
    Gallery::add({QStringLiteral("voice-drafts-review"),
                  {QStringLiteral("heard"), QStringLiteral("details"), QStringLiteral("failed"),
                   QStringLiteral("worldFailed")},
                  QSize(560, 860),
                  reviewedDrafts});
    Gallery::add({QStringLiteral("voice-inbox-chip"),
                  {QStringLiteral("ready"), QStringLiteral("parsing"), QStringLiteral("failed")}, QSize(360, 80),
                  chip});
    Gallery::add({QStringLiteral("telegram-business"),
                  {QStringLiteral("connection"), QStringLiteral("connectionOff"), QStringLiteral("inbox")},
                  QSize(620, 900), business});
    Gallery::add({QStringLiteral("telegram-inbox-button"), {QStringLiteral("few"), QStringLiteral("many")},
                  QSize(260, 140), inboxButton});
    Gallery::add({QStringLiteral("telegram-business-entry"),
                  {QStringLiteral("new"), QStringLiteral("accepting"), QStringLiteral("accepted")}, QSize(560, 1000),
                  businessEntry});
    return true;
}();

}  // namespace voice_screens
