/*
 * Builds the gallery's screens of assistant result cards from fixed JSON replies. A state name
 * picks the reply and the look, the reply is parsed into an AssistantResult, and the view's model
 * is then prepared and, for one state, switched to editing. The consent screen takes a separate
 * path and returns early with its own card. The callbacks complete with true at once, so no
 * request is needed to settle a card.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/AssistantResultCards.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QVBoxLayout>

namespace assistant_card_screens {

// A reply with every kind of card: two drafts (one with money), an edit, a
// presence change with an open button, a guest action, a look and a habit.
const char* const everything = R"({
  "drafts":[
    {"title":"Buy a birthday cake","source":"chat","due":"2026-03-20T14:00:00Z","steps":["Order","Pick up"],
     "assignees":[{"kind":"person","id":"p1","name":"Ali"}]},
    {"title":"Lunch with the team","source":"chat","unsure":true,
     "money":{"kind":"expense","status":"planned","asset":"KZT",
              "budget":{"name":"Food","asset":"KZT","left":"4500000","perDay":"150000"}}},
    {"title":"Taxi","source":"chat","money":{"kind":"expense","status":"actual","asset":"KZT","amount":"250000",
     "only":true,"categoryName":"Transport"}}],
  "edits":[{"target":"report","hint":"Two tasks are called report",
    "candidates":[{"id":"i1","title":"Quarterly report","spaceId":"s1","status":"open","steps":[]},
                  {"id":"i2","title":"Report for school","spaceId":"s1","status":"open","steps":[]}],
    "chosen":["i1"],"changes":{"due":"2026-03-21T18:59:00Z","addSteps":["Check the numbers"],"done":false}}],
  "people":[{"who":{"kind":"user","id":"me","name":"Me","me":true},"mode":"gym","mood":"good","open":true}],
  "guestActions":[{"kind":"answer","itemId":"e1","title":"Picnic","status":"going"}],
  "looks":[{"target":"space","id":"s1","name":"Home","slot":"banner","chatId":"c1","fileId":"f1","fileName":"a.jpg"}],
  "moduleActions":[{"id":"m1","module":"habit","action":"create","spaceId":"s1","spaceName":"Home","title":"Walk",
                    "habitKind":"build","target":5}]
})";

// Three drafts that differ in one thing each: the first has a due time and a person, the second
// names a similar open task, and the third carries planned money without a budget.
const char* const draftsOnly = R"({"drafts":[
    {"title":"Buy a birthday cake","source":"chat","due":"2026-03-20T14:00:00Z",
     "assignees":[{"kind":"person","id":"p1","name":"Ali"}]},
    {"title":"Call the plumber","source":"chat","similar":[{"id":"x","title":"Plumber","status":"open"}]},
    {"title":"Lunch with the team","source":"chat","money":{"kind":"expense","status":"planned","asset":"KZT"}}]})";

QWidget* cards(GalleryWorkspace& workspace, const QString& state)
{
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    if (state == QStringLiteral("consent")) {
        // The coroutine lambda has no captures, so nothing it needs can be gone when the card
        // calls it later.
        column->addWidget(new ModerationConsentCard([]() -> QCoro::Task<bool> { co_return true; }, page));
        column->addStretch();
        return page;
    }
    // "chatCards" and "editing" share the drafts and, further down, the pixel look. "rows" and
    // "settled" get the full reply without that look.
    const bool chat = state == QStringLiteral("chatCards") || state == QStringLiteral("editing");
    const char* json = chat ? draftsOnly : everything;
    // Malformed JSON gives a null document and so an empty object here. A slip in the texts above
    // would therefore show as absent cards, not as an error.
    const AssistantResult result = AssistantResult::fromJson(QJsonDocument::fromJson(json).object());
    const auto settle = [](QString, QList<ResultCardsModel::AppliedTask>) -> QCoro::Task<bool> { co_return true; };
    ChatMessage message;
    message.id = QStringLiteral("m1");
    message.chatId = QStringLiteral("c1");
    message.role = QStringLiteral("assistant");
    if (state == QStringLiteral("settled")) {
        message.note = QStringLiteral("Added 2 tasks · Changed 1 task");
        // A result already applied: the created task carries its due time in UTC, the same moment
        // as in the draft above, and the changed task has none, hence nullopt.
        message.applied = QList<ResultCardsModel::AppliedTask>{
            {QStringLiteral("i9"), QStringLiteral("Buy a birthday cake"), QStringLiteral("s1"),
             ResultCardsModel::AppliedTask::KindPayload::created, QDateTime(QDate(2026, 3, 20), QTime(14, 0), Qt::UTC)},
            {QStringLiteral("i1"), QStringLiteral("Quarterly report"), QStringLiteral("s1"),
             ResultCardsModel::AppliedTask::KindPayload::changed, std::nullopt}};
    }
    auto* view = new AssistantResultCards(workspace.data(), message, result, {}, settle, page);
    // The look is set before prepare() and editing is turned on after it, so "editing" is the
    // prepared "chatCards" screen with one more step.
    view->model().setPixelWorld(chat);
    view->model().prepare();
    if (state == QStringLiteral("editing"))
        view->model().setEditing(true);
    column->addWidget(view);
    column->addStretch();
    return page;
}

// Runs during static initialisation and adds the screen to the gallery. "rows" has no branch in
// cards(): it is what remains when no other name matches.
const bool registered = [] {
    Gallery::add({QStringLiteral("assistant-cards"),
                  {QStringLiteral("rows"), QStringLiteral("chatCards"), QStringLiteral("editing"),
                   QStringLiteral("settled"), QStringLiteral("consent")},
                  QSize(620, 1100), cards});
    return true;
}();

}  // namespace assistant_card_screens
