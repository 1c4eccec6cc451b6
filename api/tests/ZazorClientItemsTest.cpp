/*
 * Drives the client's operations on items, circles, accounts, habits and goals against canned
 * answers and checks both directions, what is sent and what comes back. A table pairs calls with
 * the request they must produce, and one test hands it to expectEveryRequest. The other tests put
 * an answer in place, run a call and look at the decoded value, the kind of failure or the
 * recorded requests. The answer has to be set before the call runs, and where nothing may be sent
 * the recorded list must stay empty.
 */
#include "api/tests/ZazorClientItemsFixtures.h"
#include "api/tests/OperationCases.h"

#include "api/client/TransportError.h"
#include "api/items/FilesConfig.h"
#include "api/items/ItemHistory.h"
#include "api/items/ItemLimits.h"
#include "api/items/ItemMarks.h"
#include "api/items/SyncMutationResult.h"
#include "api/records/AccountDeletion.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/ActivityEntry.h"
#include "api/records/AiDraftsResult.h"
#include "api/records/AiKey.h"
#include "api/records/CircleInviteCreated.h"
#include "api/records/CircleMembershipChange.h"
#include "api/records/CircleRole.h"
#include "api/records/Dailies.h"
#include "api/records/EditingField.h"
#include "api/records/Editor.h"
#include "api/records/FamilyCircle.h"
#include "api/records/FamilyCircleMember.h"
#include "api/records/GuideState.h"
#include "api/records/InvitePreview.h"
#include "api/records/Item.h"
#include "api/records/ItemPatch.h"
#include "api/records/Look.h"
#include "api/records/LookOwner.h"
#include "api/records/LookSlot.h"
#include "api/records/MapBounds.h"
#include "api/records/MemberPresence.h"
#include "api/records/Mood.h"
#include "api/records/OnboardingState.h"
#include "api/records/Page.h"
#include "api/records/Person.h"
#include "api/records/PersonKind.h"
#include "api/records/PresenceMode.h"
#include "api/records/PresenceState.h"
#include "api/records/RoomPosition.h"
#include "api/records/Space.h"
#include "api/records/SpaceMapSpot.h"
#include "api/records/SpaceRoom.h"
#include "api/records/SyncPull.h"
#include "api/records/TelegramLinkStart.h"
#include "api/records/TelegramLinkState.h"
#include "api/schema/Schemas/AiModuleAction.h"
#include "api/schema/Schemas/AiModuleApplied.h"
#include "api/schema/Schemas/CreateGoalBody.h"
#include "api/schema/Schemas/CreateHabitBody.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/Habit.h"
#include "api/schema/Schemas/HabitMarkValue.h"
#include "api/schema/Schemas/HabitsPage.h"
#include "api/schema/Schemas/MarkHabitResponse.h"
#include "api/schema/Schemas/NewGoalStep.h"
#include "api/schema/Schemas/UnmarkHabitResponse.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "api/schema/Schemas/UpdateHabitBody.h"
#include "api/schema/Schemas/WhatsappState.h"

#include <QtCore/QTimeZone>

namespace zazor_client_items_test {

using namespace zazor_client_test;
namespace fixtures = zazor_client_items_fixtures;

// Adds nothing to OperationTest; the separate name groups these tests, which take the client, the
// recorded requests and the answer helpers from the shared support.
class ZazorClientItems : public OperationTest {};

// Each row holds a name for failure messages, the call, the expected request and the answer to
// give. The request lists method, path, query and body. Paths are relative to the client's base
// address and already escaped, so the identifier "a 1/2" appears as a%201%2F2, while query values
// stand unescaped, as in c+1&x=#. A bare {} in the body place means that no body is sent; the
// quoted text "{}" means an empty JSON object. The two are different requests: leaving a circle
// sends no body, archiving one without a target sends the empty object.
QList<OperationCase> operationCases()
{
    namespace f = fixtures;
    // Covers what a patch can say about a field: title and dueAt get new values, notes is cleared,
    // and whatever is not touched here must be missing from the body.
    ItemPatch patch;
    patch.title = QStringLiteral("Oat milk");
    // Clearing is written as an explicit null. Leaving the field alone would write nothing, and
    // the stored notes would not be mentioned in the request.
    patch.notes = Patch<QString>::clear();
    patch.dueAt = Patch<QDateTime>::set(at("2025-03-02T09:00:00Z"));
    // The version travels inside the patch here, while moveItem and setItemMark take it as an
    // argument; in these requests it ends up as a top-level member of the body.
    patch.version = 12;
    // A mutation is already encoded JSON and is placed in the push body as it stands, not quoted
    // as a string. The device name next to it is encoded, so the quote in dev"1 comes out with a
    // backslash.
    const QList<QByteArray> mutations = QList<QByteArray>() << R"({"op":"delete","mutationId":"m1","itemId":"a1"})";
    // Read through the record's own reader and then sent as the map member of the private space
    // row, so that row covers reading and writing of the spot.
    const SpaceMapSpot spot = SpaceMapSpot::fromJson(JsonReader::parse(R"({"column":2,"row":3})"));
    // The room holds a nested list of pieces with a fractional and a whole coordinate; the row
    // that sends it expects the same structure under the room member.
    const SpaceRoom room = SpaceRoom::fromJson(
        JsonReader::parse(R"({"floor":"oak","pieces":[{"id":"pc1","kind":"sofa","x":1.5,"y":2,"turn":1}]})"));
    // The minimums are negative, so the circle map row also shows that the sign survives reading
    // and writing.
    const MapBounds bounds =
        MapBounds::fromJson(JsonReader::parse(R"({"minColumn":-2,"minRow":-1,"maxColumn":3,"maxRow":4})"));
    namespace schemas = Components::Schemas;
    // The same fixture text is the expected body of the module action row, which makes that row a
    // round trip through the schema type.
    const auto moduleAction = schemas::AiModuleAction::fromJson(JsonReader::parse(f::moduleAction));
    // Just the five members given here may appear in the request. Optional ones that were not set
    // must not turn up as null or as a default.
    const auto newHabit = schemas::CreateHabitBody::fromJson(
        JsonReader::parse(R"({"spaceId":"s1","title":"Read","kind":"build","icon":"book","target":5})"));
    // A false that was set is still a value: the body has to carry archived as false, since
    // dropping it would leave an empty object that changes nothing.
    const auto archive = schemas::UpdateHabitBody::fromJson(JsonReader::parse(R"({"archived":false})"));
    // The due date is read without a fraction but written with one, so 00:00:00Z goes out as
    // 00:00:00.000Z. The amount is text, which keeps 1500.00 with both decimals where a number
    // could lose them.
    const auto newGoal = schemas::CreateGoalBody::fromJson(JsonReader::parse(
        R"({"spaceId":"s1","title":"Sea trip","dueAt":"2025-06-01T00:00:00Z","money":{"target":{"amount":"1500.00",
        "asset":"KZT"}}})"));
    // A body with no member set is still sent as an empty object, not refused and not turned into
    // a request without a body.
    const auto noChange = schemas::UpdateGoalBody{};
    const auto step = schemas::NewGoalStep::fromJson(JsonReader::parse(R"({"title":"Book tickets","spaceId":"s2"})"));
    // Used for the shared choice in the preferences row. The map of features passed beside it is
    // empty there, and the member is still written as an empty object.
    const AiPrefs::Choice choice =
        AiPrefs::Choice::fromJson(JsonReader::parse(R"({"kind":"remote","provider":"openai"})"));
    // Times are converted to UTC with milliseconds: 14:30 at +05:00 becomes 09:30:00.000Z. Limits
    // pass through unchecked, so 0 and -5 are sent as given. A false filter is left out, as mine
    // and archived show, but an optional false such as forFund is written when it is set and
    // omitted when it is absent. Zone offsets go out as signed minutes: 570 * 60 seconds gives
    // 570, and three and a half hours west gives -210.
    return {
        // Sync
        {"first pull",
         OPERATION(c.syncPull(std::nullopt, std::nullopt, 500)),
         {"GET", "api/v1/sync/pull", {{"limit", "500"}}, {}},
         f::syncPage},
        {"pull of a space from a cursor",
         OPERATION(c.syncPull("c+1&x=#", "s/1", 0)),
         {"GET", "api/v1/sync/pull", {{"limit", "0"}, {"since", "c+1&x=#"}, {"spaceId", "s/1"}}, {}},
         f::syncPage},
        {"pull with a negative limit",
         OPERATION(c.syncPull(std::nullopt, std::nullopt, -5)),
         {"GET", "api/v1/sync/pull", {{"limit", "-5"}}, {}},
         f::syncPage},
        {"push",
         OPERATION(c.syncPush("dev\"1", mutations)),
         {"POST",
          "api/v1/sync/push",
          {},
          R"({"deviceId":"dev\"1","mutations":[{"op":"delete","mutationId":"m1","itemId":"a1"}]})"},
         f::pushResults},

        // Persons and circles
        {"persons", OPERATION(c.persons("c1")), {"GET", "api/v1/circles/c1/persons", {}, {}}, f::personPage},
        {"create a person with nothing optional",
         OPERATION(
             c.createPerson("c1", PersonKind::child, "Ali", std::nullopt, std::nullopt, std::nullopt, std::nullopt)),
         {"POST", "api/v1/circles/c1/persons", {}, R"({"kind":"child","name":"Ali"})"},
         f::person},
        {"create a person with a birthday and mood",
         OPERATION(
             c.createPerson("c1", PersonKind::pet, "Barsik", "2020-05-01", std::nullopt, std::nullopt, Mood::good)),
         {"POST", "api/v1/circles/c1/persons", {}, R"({"kind":"pet","name":"Barsik","birthday":"2020-05-01",
          "mood":"good"})"},
         f::person},
        {"update a person",
         OPERATION(c.updatePerson("c1", "p1", PersonKind::adult, "Dana", std::nullopt, std::nullopt, Mood::tired,
                                  PresenceMode::work)),
         {"PATCH", "api/v1/circles/c1/persons/p1", {}, R"({"kind":"adult","name":"Dana","mood":"tired",
          "mode":"work"})"},
         f::person},
        {"person state: a mood and an end without a mode",
         OPERATION(c.setPersonState("c1", "p1", Mood::low, std::nullopt, at("2025-03-01T18:00:00Z"))),
         {"PATCH", "api/v1/circles/c1/persons/p1", {}, R"({"mood":"low"})"},
         f::person},
        {"person state: a mode without an end",
         OPERATION(c.setPersonState("c1", "p1", std::nullopt, PresenceMode::gym, std::nullopt)),
         {"PATCH", "api/v1/circles/c1/persons/p1", {}, R"({"mode":"gym","modeUntil":null})"},
         f::person},
        {"person state: a mode with an end",
         OPERATION(c.setPersonState("c1", "p1", Mood::ok, PresenceMode::sleep, at("2025-03-02T07:00:00+05:00"))),
         {"PATCH", "api/v1/circles/c1/persons/p1", {}, R"({"mood":"ok","mode":"sleep",
          "modeUntil":"2025-03-02T02:00:00.000Z"})"},
         f::person},
        {"person state: nothing",
         OPERATION(c.setPersonState("c1", "p1", std::nullopt, std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/circles/c1/persons/p1", {}, "{}"},
         f::person},
        {"delete a person",
         OPERATION(c.deletePerson("c1", "p1")),
         {"DELETE", "api/v1/circles/c1/persons/p1", {}, {}},
         R"({"removed":true})"},
        {"rename a circle",
         OPERATION(c.updateCircle("c1", "Our home")),
         {"PATCH", "api/v1/circles/c1", {}, R"({"name":"Our home"})"},
         f::circle},
        {"members furnish",
         OPERATION(c.setMembersFurnish("c1", false)),
         {"PATCH", "api/v1/circles/c1", {}, R"({"membersFurnish":false})"},
         f::circle},
        {"member role",
         OPERATION(c.changeMemberRole("c1", "u2", CircleRole::viewer)),
         {"PATCH", "api/v1/circles/c1/members/u2", {}, R"({"role":"viewer"})"},
         f::member},
        {"member alias trimmed",
         OPERATION(c.renameMember("c1", "u2", " \n Mum \t")),
         {"PATCH", "api/v1/circles/c1/members/u2", {}, R"({"alias":"Mum"})"},
         f::member},
        {"member alias of white space clears",
         OPERATION(c.renameMember("c1", "u2", "  \n ")),
         {"PATCH", "api/v1/circles/c1/members/u2", {}, R"({"alias":null})"},
         f::member},
        {"remove a member",
         OPERATION(c.removeMember("c1", "u2")),
         {"DELETE", "api/v1/circles/c1/members/u2", {}, {}},
         f::membership},
        {"transfer ownership",
         OPERATION(c.transferOwnership("c1", "u2")),
         {"POST", "api/v1/circles/c1/transfer", {}, R"({"userId":"u2"})"},
         f::circle},
        {"leave a circle", OPERATION(c.leaveCircle("c1")), {"POST", "api/v1/circles/c1/leave", {}, {}}, f::membership},
        {"archive a circle",
         OPERATION(c.archiveCircle("c1", std::nullopt)),
         {"POST", "api/v1/circles/c1/archive", {}, "{}"},
         f::circle},
        {"archive a circle into a space",
         OPERATION(c.archiveCircle("c1", "s2")),
         {"POST", "api/v1/circles/c1/archive", {}, R"({"moveToSpaceId":"s2"})"},
         f::circle},

        // Invitations, messenger link, account
        {"preview an invitation",
         OPERATION(c.previewInvite("tok-1")),
         {"GET", "api/v1/invites/tok-1", {}, {}},
         f::invitePreview},
        {"accept an invitation",
         OPERATION(c.acceptInvite("tok-1")),
         {"POST", "api/v1/invites/tok-1/accept", {}, {}},
         f::circle},
        {"messenger link", OPERATION(c.telegram()), {"GET", "api/v1/me/telegram", {}, {}}, f::telegramState},
        {"start a messenger link",
         OPERATION(c.startTelegramLink("Asia/Almaty")),
         {"POST", "api/v1/me/telegram/link", {}, R"({"timeZone":"Asia/Almaty"})"},
         f::telegramStart},
        {"notify via",
         OPERATION(c.setTelegramNotifyVia("telegram")),
         {"PATCH", "api/v1/me/telegram", {}, R"({"notifyVia":"telegram"})"},
         f::telegramState},
        {"unlink the messenger",
         OPERATION(c.unlinkTelegram()),
         {"DELETE", "api/v1/me/telegram", {}, {}},
         R"({"enabled":true,"botUsername":"zazor_bot"})"},
        {"deletion state",
         OPERATION(c.accountDeletionState()),
         {"GET", "api/v1/me/deletion", {}, {}},
         f::deletionState},
        {"request deletion", OPERATION(c.requestAccountDeletion()), {"DELETE", "api/v1/me", {}, {}}, f::deletion},
        {"cancel deletion",
         OPERATION(c.cancelAccountDeletion()),
         {"POST", "api/v1/me/deletion/cancel", {}, {}},
         R"({"ok":true})"},

        // Items
        {"all items",
         OPERATION(c.items(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt)),
         {"GET", "api/v1/items", {}, {}},
         f::itemPage},
        {"items with every filter",
         OPERATION(
             c.items("s1", ItemType::shopping, ItemStatus::done, true, "u2", at("2025-03-01T14:30:00+05:00"), "n2", 0)),
         {"GET",
          "api/v1/items",
          {{"spaceId", "s1"},
           {"type", "shopping"},
           {"status", "done"},
           {"mine", "true"},
           {"assigneeId", "u2"},
           {"dueBefore", "2025-03-01T09:30:00.000Z"},
           {"cursor", "n2"},
           {"limit", "0"}},
          {}},
         f::itemPage},
        {"create an item",
         OPERATION(c.createItem("s1", "Buy milk", ItemType::task, std::nullopt, std::nullopt, false, "quick")),
         {"POST", "api/v1/items", {}, R"({"spaceId":"s1","title":"Buy milk","type":"task","forFund":false,
          "source":"quick"})"},
         f::item},
        {"create an item with a due time and assignee",
         OPERATION(c.createItem("s1", "Call", ItemType::event, at("2025-03-01T08:30:00Z"), "u2", std::nullopt, "app")),
         {"POST", "api/v1/items", {}, R"({"spaceId":"s1","title":"Call","type":"event",
          "dueAt":"2025-03-01T08:30:00.000Z","assigneeId":"u2","source":"app"})"},
         f::item},
        {"update an item",
         OPERATION(c.updateItem("a1", patch)),
         {"PATCH", "api/v1/items/a1", {}, R"({"title":"Oat milk","notes":null,"dueAt":"2025-03-02T09:00:00.000Z",
          "version":12})"},
         f::item},
        {"move an item",
         OPERATION(c.moveItem("a1", ItemSpot{3, 0.25}, 12)),
         {"PATCH", "api/v1/items/a1", {}, R"({"spot":{"x":3,"y":0.25},"version":12})"},
         f::item},
        {"update a step with nothing",
         OPERATION(c.updateStep("a1", "st1", std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/items/a1/steps/st1", {}, "{}"},
         f::item},
        {"update a step",
         OPERATION(c.updateStep("a1", "st1", true, "Oat")),
         {"PATCH", "api/v1/items/a1/steps/st1", {}, R"({"done":true,"title":"Oat"})"},
         f::item},
        {"complete an item",
         OPERATION(c.completeItem("a1", false)),
         {"POST", "api/v1/items/a1/complete", {}, R"({"done":false})"},
         f::item},
        {"one item", OPERATION(c.item("a 1/2")), {"GET", "api/v1/items/a%201%2F2", {}, {}}, f::item},
        {"delete an item",
         OPERATION(c.deleteItem("a1")),
         {"DELETE", "api/v1/items/a1", {}, {}},
         R"({"deleted":true})"},
        {"marks",
         OPERATION(c.itemMarks("a1", at("2025-03-01T05:00:00+05:00"), at("2025-04-01T00:00:00Z"))),
         {"GET",
          "api/v1/items/a1/marks",
          {{"from", "2025-03-01T00:00:00.000Z"}, {"to", "2025-04-01T00:00:00.000Z"}},
          {}},
         f::marks},
        {"set a mark",
         OPERATION(c.setItemMark("a1", at("2025-03-01T08:00:00Z"), ItemMarkOutcome::skipped, 12)),
         {"PUT", "api/v1/items/a1/marks", {}, R"({"occurrence":"2025-03-01T08:00:00.000Z","outcome":"skipped",
          "version":12})"},
         f::item},
        {"clear a mark",
         OPERATION(c.setItemMark("a1", at("2025-03-01T08:00:00Z"), std::nullopt, 12)),
         {"PUT", "api/v1/items/a1/marks", {}, R"({"occurrence":"2025-03-01T08:00:00.000Z","outcome":null,
          "version":12})"},
         f::item},
        {"history", OPERATION(c.itemHistory("a1")), {"GET", "api/v1/items/a1/history", {}, {}}, f::history},
        {"restore a revision",
         OPERATION(c.restoreItem("a1", 7, 12)),
         {"POST", "api/v1/items/a1/history/7/restore", {}, R"({"version":12})"},
         f::item},
        {"item limits", OPERATION(c.itemLimits()), {"GET", "api/v1/items/config", {}, {}}, f::limits},

        // Files and looks
        {"files configuration", OPERATION(c.filesConfig()), {"GET", "api/v1/files/config", {}, {}}, f::filesConfig},
        {"remove an attachment",
         OPERATION(c.removeAttachment("a1", "f1")),
         {"DELETE", "api/v1/items/a1/attachments/f1", {}, {}},
         f::item},
        {"attachment file",
         OPERATION(c.attachmentFile("a1", "f1", false)),
         {"GET", "api/v1/items/a1/attachments/f1/file", {}, {}},
         "JPEG"},
        {"original attachment file",
         OPERATION(c.attachmentFile("a1", "f1", true)),
         {"GET", "api/v1/items/a1/attachments/f1/file", {{"original", "1"}}, {}},
         "JPEG"},
        {"look preset",
         OPERATION(c.setLookPreset(LookOwner::space("s1"), "sea")),
         {"PATCH", "api/v1/spaces/s1", {}, R"({"lookPreset":"sea"})"},
         f::withLook},
        {"no look preset",
         OPERATION(c.setLookPreset(LookOwner::circle("c1"), std::nullopt)),
         {"PATCH", "api/v1/circles/c1", {}, R"({"lookPreset":null})"},
         f::withLook},
        {"clear a look image",
         OPERATION(c.clearLookImage(LookOwner::circle("c1"), LookSlot::thumb)),
         {"DELETE", "api/v1/circles/c1/look/thumb", {}, {}},
         "{}"},
        {"look image",
         OPERATION(c.lookImage(LookOwner::space("s1"), LookSlot::banner)),
         {"GET", "api/v1/spaces/s1/look/banner/file", {}, {}},
         ""},

        // Circles, spaces and invitations
        {"create a circle",
         OPERATION(c.createCircle("family", "Home")),
         {"POST", "api/v1/circles", {}, R"({"kind":"family","name":"Home"})"},
         f::circle},
        {"circle map",
         OPERATION(c.updateCircleMap("c1", bounds)),
         {"PATCH", "api/v1/circles/c1", {}, R"({"map":{"minColumn":-2,"minRow":-1,"maxColumn":3,"maxRow":4}})"},
         f::circle},
        {"create a plain space",
         OPERATION(c.createSpace(std::nullopt, "shared", "Trip", std::nullopt, std::nullopt, false, std::nullopt)),
         {"POST", "api/v1/spaces", {}, R"({"kind":"shared","name":"Trip"})"},
         f::space},
        {"create a private space",
         OPERATION(c.createSpace("c1", "shared", "Gifts", "gift", spot, true, std::nullopt)),
         {"POST", "api/v1/spaces", {}, R"({"circleId":"c1","kind":"shared","name":"Gifts","icon":"gift",
          "map":{"column":2,"row":3},"encMode":"private"})"},
         f::space},
        {"update a space with nothing",
         OPERATION(c.updateSpace("s1", std::nullopt, std::nullopt, std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/spaces/s1", {}, "{}"},
         f::space},
        {"update a space",
         OPERATION(c.updateSpace("s1", "Home", "house", std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/spaces/s1", {}, R"({"name":"Home","icon":"house"})"},
         f::space},
        {"space room",
         OPERATION(c.updateSpaceRoom("s1", room)),
         {"PATCH", "api/v1/spaces/s1", {}, R"({"room":{"floor":"oak","pieces":[{"id":"pc1","kind":"sofa","x":1.5,
          "y":2,"turn":1}]}})"},
         f::space},
        {"archive a space",
         OPERATION(c.archiveSpace("s1", std::nullopt)),
         {"POST", "api/v1/spaces/s1/archive", {}, "{}"},
         f::space},
        {"archive a space into another",
         OPERATION(c.archiveSpace("s1", "s2")),
         {"POST", "api/v1/spaces/s1/archive", {}, R"({"moveToSpaceId":"s2"})"},
         f::space},
        {"favourite",
         OPERATION(c.setSpaceFavorite("s1", false)),
         {"PUT", "api/v1/spaces/s1/favorite", {}, R"({"favorite":false})"},
         f::space},
        {"invite without spaces",
         OPERATION(c.createInvite("c1", "member", std::nullopt, "p1", QStringList())),
         {"POST", "api/v1/circles/c1/invites", {}, R"({"role":"member","personId":"p1"})"},
         f::inviteCreated},
        {"invite with spaces",
         OPERATION(c.createInvite("c1", "admin", "s1", std::nullopt, QStringList() << "s2")),
         {"POST", "api/v1/circles/c1/invites", {}, R"({"role":"admin","spaceId":"s1","openSpaceIds":["s2"]})"},
         f::inviteCreated},

        // Editing, calendar adjustment, presence
        {"mark editing without a field",
         OPERATION(c.markEditing("a1", std::nullopt)),
         {"POST", "api/v1/items/a1/editing", {}, "{}"},
         f::editors},
        {"mark editing",
         OPERATION(c.markEditing("a1", EditingField::steps)),
         {"POST", "api/v1/items/a1/editing", {}, R"({"field":"steps"})"},
         f::editors},
        {"stop editing",
         OPERATION(c.stopEditing("a1")),
         {"DELETE", "api/v1/items/a1/editing", {}, {}},
         R"({"editors":[]})"},
        {"adjust without a start",
         OPERATION(
             c.adjustCalendar("a1", at("2025-03-01T08:00:00Z"), at("2025-03-01T10:00:00Z"), std::nullopt, "one", 12)),
         {"POST", "api/v1/items/a1/calendar", {}, R"({"occurrenceAt":"2025-03-01T08:00:00.000Z",
          "dueAt":"2025-03-01T10:00:00.000Z","startAt":null,"scope":"one","version":12})"},
         f::item},
        {"adjust with a start",
         OPERATION(c.adjustCalendar("a1", at("2025-03-01T08:00:00Z"), at("2025-03-01T10:00:00Z"),
                                    at("2025-03-01T09:00:00Z"), "future", 12)),
         {"POST", "api/v1/items/a1/calendar", {}, R"({"occurrenceAt":"2025-03-01T08:00:00.000Z",
          "dueAt":"2025-03-01T10:00:00.000Z","startAt":"2025-03-01T09:00:00.000Z","scope":"future","version":12})"},
         f::item},
        {"presence without an end",
         OPERATION(c.setPresence(PresenceMode::work, Mood::none, std::nullopt, QStringList())),
         {"PUT", "api/v1/me/presence", {}, R"({"mode":"work","mood":"none","spaceIds":[]})"},
         f::presenceState},
        {"presence with an end",
         OPERATION(c.setPresence(PresenceMode::study, Mood::dnd, at("2025-03-01T12:00:00Z"), QStringList() << "s1")),
         {"PUT", "api/v1/me/presence", {}, R"({"mode":"study","mood":"dnd","until":"2025-03-01T12:00:00.000Z",
          "spaceIds":["s1"]})"},
         f::presenceState},
        {"space presence", OPERATION(c.spacePresence("s1")), {"GET", "api/v1/spaces/s1/presence", {}, {}}, f::people},
        {"presence around", OPERATION(c.presenceAround()), {"GET", "api/v1/me/presence/around", {}, {}}, f::people},
        {"activity",
         OPERATION(c.activity(at("2025-03-01T00:00:00Z"))),
         {"GET", "api/v1/me/activity", {{"since", "2025-03-01T00:00:00.000Z"}}, {}},
         f::activity},

        // Profile, onboarding, dailies, linked providers
        {"profile name only",
         OPERATION(c.updateProfile("Dana", std::nullopt, std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/me/profile", {}, R"({"name":"Dana"})"},
         f::onboarding},
        {"skip a step",
         OPERATION(c.skipOnboardingStep("avatar", std::nullopt)),
         {"POST", "api/v1/me/onboarding/avatar/skip", {}, {}},
         f::onboarding},
        {"skip a step with a first space",
         OPERATION(c.skipOnboardingStep("island", "s1")),
         {"POST", "api/v1/me/onboarding/island/skip", {}, R"({"firstSpaceId":"s1"})"},
         f::onboarding},
        {"the day's quests",
         OPERATION(c.dailies("2025-03-01", -300, std::nullopt)),
         {"GET", "api/v1/dailies", {{"day", "2025-03-01"}, {"offsetMinutes", "-300"}}, {}},
         f::dailies},
        {"a circle's quests",
         OPERATION(c.dailies("2025-03-01", 330, "c1")),
         {"GET", "api/v1/dailies", {{"circleId", "c1"}, {"day", "2025-03-01"}, {"offsetMinutes", "330"}}, {}},
         f::dailies},
        {"claim a daily",
         OPERATION(c.claimDaily("d1", "2025-03-01", -300, std::nullopt)),
         {"POST", "api/v1/dailies/d1/claim", {}, R"({"day":"2025-03-01","offsetMinutes":-300})"},
         f::dailies},
        {"claim a circle's daily",
         OPERATION(c.claimDaily("d1", "2025-03-01", 330, "c1")),
         {"POST", "api/v1/dailies/d1/claim", {}, R"({"day":"2025-03-01","offsetMinutes":330,"circleId":"c1"})"},
         f::dailies},
        {"link ticket",
         OPERATION(c.oauthLinkTicket()),
         {"POST", "api/v1/auth/native/oauth/link-ticket", {}, {}},
         R"({"ticket":"t-1"})"},
        {"unlink a provider",
         OPERATION(c.unlinkProvider("yandex")),
         {"DELETE", "api/v1/auth/oauth/yandex", {}, {}},
         R"({"success":true})"},

        // AI drafts, preferences and keys
        {"drafts",
         OPERATION(c.aiDrafts("buy milk tomorrow", 300, "r-1")),
         {"POST", "api/v1/ai/drafts", {}, R"({"text":"buy milk tomorrow","offsetMinutes":300,"requestId":"r-1"})"},
         f::drafts},
        {"preferences with no features",
         OPERATION(c.putAiPrefs(true, choice, QMap<QString, AiPrefs::Choice>())),
         {"PUT", "api/v1/me/ai/prefs", {}, R"({"single":true,"all":{"kind":"remote","provider":"openai"},
          "features":{}})"},
         f::aiPrefs},
        {"keys", OPERATION(c.aiKeys()), {"GET", "api/v1/me/ai/keys", {}, {}}, f::aiKeys},
        {"store a key",
         OPERATION(c.putAiKey("openai", "sk-secret", std::nullopt)),
         {"PUT", "api/v1/me/ai/keys/openai", {}, R"({"key":"sk-secret"})"},
         f::storedKey},
        {"store a key with a folder",
         OPERATION(c.putAiKey("yandex", "y-secret", "b1g")),
         {"PUT", "api/v1/me/ai/keys/yandex", {}, R"({"key":"y-secret","folderId":"b1g"})"},
         f::storedKey},
        {"delete a key", OPERATION(c.deleteAiKey("openai")), {"DELETE", "api/v1/me/ai/keys/openai", {}, {}}, f::aiKeys},
        {"models of a key",
         OPERATION(c.aiModels("openai")),
         {"GET", "api/v1/me/ai/keys/openai/models", {}, {}},
         f::models},

        // Room and guide
        {"room positions",
         OPERATION(c.roomPositions("s1")),
         {"GET", "api/v1/spaces/s1/room/positions", {}, {}},
         f::positions},
        {"stand in the room",
         OPERATION(c.standInRoom("s1", 0.5, 2)),
         {"PUT", "api/v1/spaces/s1/room/positions", {}, R"({"x":0.5,"y":2})"},
         R"({"ok":true})"},
        {"leave the room",
         OPERATION(c.leaveRoom("s1")),
         {"DELETE", "api/v1/spaces/s1/room/positions", {}, {}},
         R"({"ok":true})"},
        {"guide",
         OPERATION(c.guide("ru")),
         {"GET", "api/v1/guide", {{"locale", "ru"}}, {}},
         f::guide},
        {"start a story",
         OPERATION(c.startGuideStory("st1", "kk")),
         {"POST", "api/v1/guide/stories/st1/start", {{"locale", "kk"}}, "{}"},
         f::guide},
        {"claim a story",
         OPERATION(c.claimGuideStory("st1", "ru")),
         {"POST", "api/v1/guide/stories/st1/claim", {{"locale", "ru"}}, "{}"},
         f::guide},

        // WhatsApp link
        {"start a WhatsApp link",
         OPERATION(c.startWhatsappLink()),
         {"POST", "api/v1/me/whatsapp", {}, {}},
         R"({"url":"https://api.example.test/wa/start?text=link%20abc"})"},
        {"confirm a WhatsApp number",
         OPERATION(c.confirmWhatsappLink("")),
         {"PATCH", "api/v1/me/whatsapp", {}, R"({"action":"confirm","confirmation":""})"},
         f::whatsappState},
        {"WhatsApp reminders off",
         OPERATION(c.setWhatsappNotifications(false)),
         {"PATCH", "api/v1/me/whatsapp", {}, R"({"action":"notifications","enabled":false})"},
         f::whatsappState},

        // Habits, goals and module actions
        {"module action",
         OPERATION(c.applyModuleAction(moduleAction)),
         {"POST", "api/v1/ai/module-action", {}, f::moduleAction},
         R"({"id":"act1"})"},
        {"habits",
         OPERATION(c.habits("2025-03-09")),
         {"GET", "api/v1/habits", {{"today", "2025-03-09"}}, {}},
         f::habitsPage},
        {"create a habit",
         OPERATION(c.createHabit(newHabit)),
         {"POST", "api/v1/habits", {}, R"({"spaceId":"s1","title":"Read","kind":"build","icon":"book","target":5})"},
         f::habit},
        {"restore a habit",
         OPERATION(c.updateHabit("h1", archive)),
         {"PATCH", "api/v1/habits/h1", {}, R"({"archived":false})"},
         f::habit},
        {"mark a habit",
         OPERATION(c.markHabit("h1", "2025-03-09", schemas::HabitMarkValue::slip, "party", QTimeZone(570 * 60))),
         {"PUT", "api/v1/habits/h1/marks/2025-03-09", {}, R"({"value":"slip","trigger":"party","offsetMinutes":570})"},
         f::markResponse},
        {"mark a habit west of UTC",
         OPERATION(c.markHabit("h1", "2025-03-09", schemas::HabitMarkValue::done, std::nullopt,
                               QTimeZone(-(3 * 3600 + 30 * 60)))),
         {"PUT", "api/v1/habits/h1/marks/2025-03-09", {}, R"({"value":"done","offsetMinutes":-210})"},
         f::markResponse},
        {"unmark a habit",
         OPERATION(c.unmarkHabit("h1", "2025-03-09")),
         {"DELETE", "api/v1/habits/h1/marks/2025-03-09", {}, {}},
         R"({"ok":true})"},
        {"goals", OPERATION(c.goals(false)), {"GET", "api/v1/goals", {}, {}}, R"({"items":[]})"},
        {"archived goals",
         OPERATION(c.goals(true)),
         {"GET", "api/v1/goals", {{"archived", "true"}}, {}},
         R"({"items":[]})"},
        {"one goal", OPERATION(c.goal("g1")), {"GET", "api/v1/goals/g1", {}, {}}, f::goal},
        {"create a goal",
         OPERATION(c.createGoal(newGoal)),
         {"POST", "api/v1/goals", {}, R"({"spaceId":"s1","title":"Sea trip","dueAt":"2025-06-01T00:00:00.000Z",
          "money":{"target":{"amount":"1500.00","asset":"KZT"}}})"},
         f::goal},
        {"change nothing of a goal",
         OPERATION(c.updateGoal("g1", noChange)),
         {"PATCH", "api/v1/goals/g1", {}, "{}"},
         f::goal},
        {"add a goal step",
         OPERATION(c.addGoalStep("g1", step)),
         {"POST", "api/v1/goals/g1/steps", {}, R"({"title":"Book tickets","spaceId":"s2"})"},
         f::goal},
    };
}

}  // namespace zazor_client_items_test

using namespace zazor_client_items_test;

// Several rows differ in one argument to pin down an edge. For a person's state, an end without a
// mode is dropped, a mode without an end sends modeUntil as null, and a mode with an end sends
// both. An alias is trimmed first, and one made only of white space becomes null, which clears it.
// A missing calendar start and a missing mark outcome are written as null, whereas a missing
// presence end is left out. An empty list of open spaces is omitted from an invitation, yet an
// empty list of presence spaces is sent.
TEST_F(ZazorClientItems, EveryOperationSendsItsExactRequest)
{
    expectEveryRequest(operationCases());
}

// Follows one pull page and one push answer through decoding, then spoils the push answer in three
// ways to show that no partial list is handed out.
TEST_F(ZazorClientItems, SyncPagesAndPushResultsDecode)
{
    // The call is passed as a lambda, so the answer can be put in place before the client is asked
    // for anything.
    const SyncPull page =
        answerOf(fixtures::syncPage, [&] { return client.syncPull(std::nullopt, std::nullopt, 500); });
    EXPECT_EQ(page.cursor, QStringLiteral("c-41"));
    EXPECT_TRUE(page.more);
    EXPECT_EQ(page.deleted, QStringList{"a9"});
    EXPECT_EQ(page.spaces, (QList<SyncSpace>{{"s1", false}}));
    // The fixture has no resync member, so this checks the default. A default of true would tell
    // the caller to resync after an ordinary page.
    EXPECT_FALSE(page.resync);

    // The mutations are empty objects because the canned answer does not depend on them. They
    // serve the body check further down, where their exact placement counts.
    const QList<SyncMutationResult> results = answerOf(fixtures::pushResults, [&] {
        return client.syncPush("d1", QList<QByteArray>() << "{}"
                                                         << "{}");
    });
    // Stops the test here on a wrong count, since the lines below index both results directly.
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].status, SyncMutationResult::Status::merged);
    EXPECT_EQ(results[0].rejectedFields, (QStringList{"title", "dueAt"}));
    // The item is optional and is dereferenced on the next line, so its absence has to end the
    // test first.
    ASSERT_TRUE(results[0].item);
    EXPECT_EQ(results[0].item->version, 13);
    EXPECT_EQ(results[1].mutationId, QStringLiteral("m2"));
    EXPECT_EQ(results[1].status, SyncMutationResult::Status::rejected);
    EXPECT_EQ(results[1].code, QStringLiteral("steps_too_many"));
    EXPECT_EQ(results[1].limit, 50);
    // A refused mutation brings a code and a limit but no item, and the reader must leave the item
    // empty instead of failing on it.
    EXPECT_FALSE(results[1].item);
    // Compared byte for byte: the two texts are joined with a comma inside the array, without
    // added spaces and without being encoded a second time.
    EXPECT_EQ(local.requests.last().body, QByteArray(R"({"deviceId":"d1","mutations":[{},{}]})"));

    // Anything wrong with one result fails the whole answer: a status word
    // outside the four (in another letter case too) or an unreadable item.
    for (const auto& [from, to] : {std::pair{"\"rejected\"", "\"postponed\""}, std::pair{"\"rejected\"", "\"Rejected\""},
                                   std::pair{"\"version\":13", "\"version\":\"13\""}}) {
        SCOPED_TRACE(to);
        // A new copy is taken in each round, so that one replacement does not carry over into the
        // next and hide which change caused the failure.
        QByteArray bad = fixtures::pushResults;
        // The quotes belong to the searched text. Without them the search would also hit the
        // member name rejectedFields. The last pair turns the number 13 into a string, which must
        // not be accepted as a version.
        bad.replace(from, to);
        // The status stays 200, so the failure can only come from reading the body and not from
        // the handling of refusals.
        local.answers = {{200, bad}};
        // An empty list of mutations is enough here: the request still goes out, and it is the
        // spoiled answer that ends the call.
        EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.syncPush("d1", {})).kind(),
                  ZazorClient::TransportError::Kind::decoding);
    }
}

// Covers operations whose answer wraps the useful value in an object. Callers get the inner list,
// text or number, so the wrapper's member names matter only inside the client.
TEST_F(ZazorClientItems, UnwrappingOperationsGiveTheWrappedValue)
{
    // The page has two persons and the cursor "more". The operation returns the first page alone,
    // and the request count below proves that the cursor is not followed.
    const QList<Person> persons = answerOf(fixtures::personPage, [&] { return client.persons("c1"); });
    ASSERT_EQ(persons.size(), 2);
    EXPECT_EQ(persons[1].kind, PersonKind::pet);
    EXPECT_EQ(local.requests.size(), 1) << "a next cursor asks for no further page";

    // For an empty list value(0) gives a default-made element where an index would be out of
    // range, so a decoding slip shows as a failed comparison and not as a crash.
    EXPECT_EQ(answerOf(fixtures::editors, [&] { return client.markEditing("a1", std::nullopt); }).value(0).field,
              EditingField::title);
    // The answer also describes the stored key, but the caller is given the model names only, in
    // the order of the answer.
    EXPECT_EQ(answerOf(fixtures::storedKey, [&] { return client.putAiKey("openai", "k", std::nullopt); }),
              (QStringList{"gpt-a", "gpt-b"}));
    EXPECT_EQ(answerOf(fixtures::models, [&] { return client.aiModels("openai"); }), (QStringList{"m1", "m2"}));
    EXPECT_EQ(answerOf(fixtures::aiKeys, [&] { return client.aiKeys(); }).value(0).hint, QStringLiteral("sk-...abcd"));
    EXPECT_EQ(answerOf(R"({"ticket":"t-1"})", [&] { return client.oauthLinkTicket(); }), QStringLiteral("t-1"));
    EXPECT_EQ(answerOf(fixtures::people, [&] { return client.spacePresence("s1"); }).value(0).mode, PresenceMode::gym);
    EXPECT_EQ(answerOf(fixtures::activity, [&] { return client.activity(at("2025-03-01T00:00:00Z")); }).value(0).by,
              QStringLiteral("u2"));
    EXPECT_EQ(answerOf(fixtures::positions, [&] { return client.roomPositions("s1"); }).value(0).y, 0.25);
    // An empty list is a valid answer and differs from a missing items member, which fails
    // decoding in a later test.
    EXPECT_TRUE(answerOf(R"({"items":[]})", [&] { return client.roomPositions("s1"); }).isEmpty());
    // Here the page itself is returned and not just its list. The caller passes the cursor back to
    // items to get the next part, so it must not be lost on the way.
    EXPECT_EQ(answerOf(fixtures::itemPage,
                       [&] {
                           return client.items(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt,
                                               std::nullopt, std::nullopt, std::nullopt);
                       })
                  .nextCursor,
              QStringLiteral("n2"));

    // The answer to changing a preset is the owner's record; only its look member is taken out,
    // and it may be absent.
    const std::optional<Look> look =
        answerOf(fixtures::withLook, [&] { return client.setLookPreset(LookOwner::space("s1"), "sea"); });
    ASSERT_TRUE(look);
    EXPECT_EQ(look->preset, QStringLiteral("sea"));
    EXPECT_EQ(look->banner->width, 1200);
    // Once the last part of a look is cleared, the service may leave the member out or send null.
    // Both have to read as no look, and neither may count as a decoding error.
    EXPECT_FALSE(answerOf("{}", [&] { return client.clearLookImage(LookOwner::space("s1"), LookSlot::banner); }));
    EXPECT_FALSE(
        answerOf(R"({"look":null})", [&] { return client.clearLookImage(LookOwner::space("s1"), LookSlot::banner); }));
}

// Reads whole records and concentrates on members that are optional, unknown or easy to swap.
TEST_F(ZazorClientItems, RecordAnswersDecodeFromRealisticBodies)
{
    const ItemMarks marks = answerOf(fixtures::marks, [&] {
        return client.itemMarks("a1", at("2025-03-01T00:00:00Z"), at("2025-04-01T00:00:00Z"));
    });
    ASSERT_EQ(marks.marks.size(), 2);
    EXPECT_TRUE(marks.marks[0].canClear());
    // An outcome word that is not known here is mapped to unknown, so a newer word does not cost
    // the caller the whole list. The status of a push result is stricter: there an unknown word
    // fails the answer.
    EXPECT_EQ(marks.marks[1].outcome, ItemMark::Outcome::unknown);
    // The fixture writes this time without a fraction; it must be the same instant as the form
    // with .000.
    EXPECT_EQ(marks.marks[1].at, at("2025-03-02T08:00:00.000Z"));
    ASSERT_TRUE(marks.course);
    EXPECT_EQ(marks.course->total, 7);
    // The course has no nextStart member, which must read as absent and not as some default date.
    EXPECT_FALSE(marks.course->nextStart);
    // Taken from the answer, not counted: just one of the two marks listed is done, while the
    // total says 4.
    EXPECT_EQ(marks.done, 4);

    const ItemHistory history = answerOf(fixtures::history, [&] { return client.itemHistory("a1"); });
    ASSERT_EQ(history.revisions.size(), 2);
    // A revision's id() gives its version, here 7, and that number is also what restoreItem puts
    // into its path.
    EXPECT_EQ(history.revisions[0].id(), 7);
    EXPECT_EQ(history.revisions[0].fields, (QStringList{"title", "dueAt"}));
    // The snapshot is a complete item of that time, so it is read by the item's own rules and
    // keeps the old title.
    EXPECT_EQ(history.revisions[0].snapshot.title, QStringLiteral("Milk"));
    EXPECT_FALSE(history.revisions[1].actorId);

    // Both values are plain numbers, and different ones, so a swap of the two in the reader would
    // show.
    EXPECT_EQ(answerOf(fixtures::limits, [&] { return client.itemLimits(); }), (ItemLimits{50, 2000}));
    EXPECT_EQ(answerOf(fixtures::filesConfig, [&] { return client.filesConfig(); }), (FilesConfig{true, 10, 25}));
    EXPECT_EQ(answerOf(fixtures::invitePreview, [&] { return client.previewInvite("t"); }).personName, std::nullopt);
    EXPECT_EQ(
        answerOf(fixtures::telegramState, [&] { return client.setTelegramNotifyVia("telegram"); }).link->notifyVia,
        QStringLiteral("telegram"));
    // After unlinking, the service still describes the bot but sends no link. That is the state
    // without a link and not an incomplete answer.
    EXPECT_FALSE(
        answerOf(R"({"enabled":true,"botUsername":"zazor_bot"})", [&] { return client.unlinkTelegram(); }).link);
    EXPECT_EQ(
        answerOf(fixtures::membership, [&] { return client.removeMember("c1", "u2"); }).rotatedSpaces.value(0).keyEpoch,
        3);
    // Accepting an invitation gives the circle joined, with both members of the fixture decoded.
    EXPECT_EQ(answerOf(fixtures::circle, [&] { return client.acceptInvite("t"); }).members.size(), 2);
}

// Removes one needed member or spoils one value at a time. The status is 200 throughout, so a
// caller would otherwise take a half-filled record for a good answer.
TEST_F(ZazorClientItems, AnAnswerWithoutItsRequiredMemberFailsAsADecodingError)
{
    using Kind = ZazorClient::TransportError::Kind;
    // Takes the call as a function so that the answer is set before the task is made. It replaces
    // the whole list of answers, so nothing left from an earlier check can be used by mistake.
    const auto decodingFailure = [this](const char* answer, auto call) {
        local.answers = {{200, QByteArray(answer)}};
        return failureOf<ZazorClient::TransportError>(call()).kind();
    };
    // The models are there and are all the operation returns, but without the key member the
    // answer still does not count as complete.
    EXPECT_EQ(decodingFailure(R"({"models":[]})", [&] { return client.putAiKey("openai", "k", std::nullopt); }),
              Kind::decoding);
    EXPECT_EQ(decodingFailure("{}", [&] { return client.aiKeys(); }), Kind::decoding);
    // maxItemMb is missing. Filling in zero would amount to a limit that no file can meet, so the
    // absence must be an error.
    EXPECT_EQ(decodingFailure(R"({"attachmentsEnabled":true,"maxPerItem":10})", [&] { return client.filesConfig(); }),
              Kind::decoding);
    // The more member is missing. It tells the caller whether to go on pulling and has no default,
    // unlike resync.
    EXPECT_EQ(decodingFailure(R"({"items":[],"deleted":[],"spaces":[],"cursor":"c"})",
                              [&] { return client.syncPull(std::nullopt, std::nullopt, 1); }),
              Kind::decoding);
    QByteArray badSnapshot = fixtures::history;
    // The closing brace makes the search match only the older snapshot, deep inside the second
    // revision. The value 6.5 is a number but not a whole one, and it must fail the history
    // instead of being rounded.
    badSnapshot.replace("\"version\":6}", "\"version\":6.5}");
    EXPECT_EQ(decodingFailure(badSnapshot.constData(), [&] { return client.itemHistory("a1"); }), Kind::decoding);
}

// A refusal has its own error type, apart from transport errors, and carries the status and the
// code word that a caller can act on.
TEST_F(ZazorClientItems, RefusalsOfTheServiceReachTheCallerUnchanged)
{
    local.answers = {{409, R"({"error":{"code":"version_conflict","message":"Stale version"}})"}};
    // The version 3 is only sent along; it is the canned 409 that makes the conflict here.
    const auto error = failureOf<ZazorClient::APIError>(client.moveItem("a1", ItemSpot{1, 2}, 3));
    EXPECT_EQ(error.status, 409);
    EXPECT_EQ(error.code, QStringLiteral("version_conflict"));
    // One request shows that a conflict is not tried again behind the caller's back, with the same
    // stale version or another.
    EXPECT_EQ(local.requests.size(), 1);
}

TEST_F(ZazorClientItems, ABodyWithANumberThatIsNotFiniteFailsBeforeSending)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // JSON has no form for a number that is not finite, so the encoder throws its own error type.
    // The checks put such a value in either coordinate, and in the nested spot of an item.
    EXPECT_THROW(runTask(client.standInRoom("s1", std::nan(""), 2)), JsonEncodingError);
    EXPECT_THROW(runTask(client.standInRoom("s1", 1, -infinity)), JsonEncodingError);
    EXPECT_THROW(runTask(client.moveItem("a1", ItemSpot{infinity, 2}, 3)), JsonEncodingError);
    // The body is encoded before the transport is used; the failed calls therefore leave no trace
    // at the service.
    EXPECT_TRUE(local.requests.isEmpty());
}

TEST_F(ZazorClientItems, AnIdentifierThatWouldLeaveItsPathIsRefusedBeforeSending)
{
    // Dots are path steps, and escaping does not change them: with "..", api/v1/items/.. would
    // resolve to api/v1. An empty identifier would address the list instead of one item. These are
    // refused as invalidResponse, although no response was involved.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.item(id)).kind(),
                  ZazorClient::TransportError::Kind::invalidResponse);
        // In this path the identifier stands in the middle, where dropping or resolving it would
        // move the parts that follow.
        EXPECT_EQ(
            failureOf<ZazorClient::TransportError>(client.lookImage(LookOwner::circle(id), LookSlot::thumb)).kind(),
            ZazorClient::TransportError::Kind::invalidResponse);
    }
    // Checked after the loop, so it covers both operations with all three identifiers.
    EXPECT_TRUE(local.requests.isEmpty());
}

TEST_F(ZazorClientItems, DownloadsGiveTheBytesAsTheyCame)
{
    // The length 10 is needed because of the zero byte: without it the data would end after six
    // bytes, and a download cut at a zero would go unnoticed. The trailing underscore avoids the
    // keyword export.
    const QByteArray export_ = QByteArray("\x89PNG\r\n\0raw", 10);
    local.answers = {{200, export_}};
    EXPECT_EQ(run(client.exportMyData()), export_);
    // The test address has a path of its own, /base, which must stay in front of the operation's
    // path.
    EXPECT_EQ(local.requests.last().url.path(), QStringLiteral("/base/api/v1/me/export"));
    // The bytes are handed over without being read as JSON, so the request does not ask for JSON
    // either.
    EXPECT_FALSE(local.requests.last().header("Accept"));
    EXPECT_FALSE(local.requests.last().body);

    // An empty file is a valid download. With JSON operations an empty body could not be decoded,
    // but here it comes back as empty bytes.
    local.answers = {{200, QByteArray()}};
    EXPECT_TRUE(run(client.attachmentFile("a1", "f1", true)).isEmpty());
    EXPECT_FALSE(local.requests.last().header("Accept"));
}

TEST_F(ZazorClientItems, UploadsSendOneFilePart)
{
    struct Upload {
        const char* name;
        // The operations return different types. The wrapper brings them to one task type, so that
        // they fit into one list.
        std::function<QCoro::Task<int>(const ZazorClient&)> call;
        QByteArray method;
        QString path;
        QByteArray disposition;
        QByteArray contentType;
        const char* answer;
    };
    // The attachment name keeps its Cyrillic letters as they are and writes a double quote as %22;
    // the streamed upload tested elsewhere uses a single quote for it. For looks the caller passes
    // only a place and the bytes: the name comes from the slot, as thumb.jpg or banner.jpg, and
    // the type is image/jpeg. The banner row answers with an empty object, which is accepted as no
    // look.
    const QList<Upload> uploads = {
        {"attachment", OPERATION(c.addAttachment("a1", "Счёт \"март\".pdf", "application/octet-stream", "%PDF")),
         "POST", "/base/api/v1/items/a1/attachments",
         "Content-Disposition: form-data; name=\"file\"; filename=\"Счёт %22март%22.pdf\"", "application/octet-stream",
         fixtures::item},
        {"circle thumbnail", OPERATION(c.setLookImage(LookOwner::circle("c1"), LookSlot::thumb, "\xFF\xD8jpeg")), "PUT",
         "/base/api/v1/circles/c1/look/thumb", "Content-Disposition: form-data; name=\"file\"; filename=\"thumb.jpg\"",
         "image/jpeg", fixtures::withLook},
        {"space banner", OPERATION(c.setLookImage(LookOwner::space("s1"), LookSlot::banner, "\xFF\xD8jpeg")), "PUT",
         "/base/api/v1/spaces/s1/look/banner", "Content-Disposition: form-data; name=\"file\"; filename=\"banner.jpg\"",
         "image/jpeg", "{}"},
    };
    for (const Upload& upload : uploads) {
        SCOPED_TRACE(upload.name);
        // The helper answers the call and gives back the request that was recorded, so the checks
        // below see the final headers and body.
        const ZazorClient::Request request = sentBy(upload.call, upload.answer);
        EXPECT_EQ(request.method, upload.method);
        EXPECT_EQ(request.url.path(QUrl::FullyEncoded), upload.path);
        const QByteArray type = request.header("Content-Type").value_or(QByteArray());
        // Ends the test when the header has another form, because the boundary is cut out of it by
        // position: everything after the first equals sign.
        ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=zazor-"));
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        // A missing body becomes an empty one, which then fails the checks below with a readable
        // message.
        const QByteArray body = request.body.value_or(QByteArray());
        // The part opens with two dashes and the boundary, then its two headers in this order, and
        // a blank line before the file's bytes.
        EXPECT_TRUE(body.startsWith("--" + boundary + "\r\n" + upload.disposition
                                    + "\r\nContent-Type: " + upload.contentType + "\r\n\r\n"))
            << body.toStdString();
        // The closing line has two more dashes after the boundary; a receiver needs them to know
        // that no part follows.
        EXPECT_TRUE(body.endsWith("\r\n--" + boundary + "--\r\n"));
    }
}

// Checks answers of the schema types, and that links and goals follow the same failure rules as
// the other records.
TEST_F(ZazorClientItems, HabitGoalAndLinkAnswers)
{
    namespace schemas = Components::Schemas;
    const schemas::HabitsPage page = answerOf(fixtures::habitsPage, [&] { return client.habits("2025-03-09"); });
    EXPECT_EQ(page.marks.value(0).value, schemas::HabitMarkValue::held);
    EXPECT_EQ(page.supported.value(0).week->limit, 3);
    // The supported entry comes without a title and must still decode, so that the rest of the
    // habit can be shown.
    EXPECT_FALSE(page.supported.value(0).title);
    EXPECT_EQ(page.sprouts.value(0).stage, schemas::SproutStage::bloom);

    const schemas::MarkHabitResponse marked = answerOf(fixtures::markResponse, [&] {
        return client.markHabit("h1", "2025-03-09", schemas::HabitMarkValue::done, std::nullopt, QTimeZone(0));
    });
    EXPECT_EQ(marked.energy, 2);
    // ok is false with a status of 200. It is passed on as data and raises no error, so it is up
    // to the caller to look at it.
    EXPECT_TRUE(answerOf(R"({"ok":false})", [&] { return client.unmarkHabit("h1", "2025-03-09"); }).ok == false);

    // Joins the goal fixture and a changed copy into a list of two. The replacement works on a
    // temporary byte array, so the shared text stays as it is, and the quotes around g1 limit it
    // to the identifier.
    const QByteArray goals = QByteArray(R"({"items":[)") + fixtures::goal + ","
                             + QByteArray(fixtures::goal).replace("\"g1\"", "\"g2\"") + "]}";
    const QList<schemas::Goal> list = answerOf(goals.constData(), [&] { return client.goals(false); });
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].id, QStringLiteral("g2"));
    EXPECT_EQ(list[0].steps.value(0).title, QStringLiteral("Buy milk"));
    // An absent title is allowed even though hideTitle is false in the fixture; the reader does
    // not link the two.
    EXPECT_FALSE(list[0].title);

    // The escaped blank in the query has to survive, as the link is opened later with its text
    // argument.
    EXPECT_EQ(
        answerOf(R"({"url":"https://api.example.test/wa/start?text=link%20abc"})", [&] { return client.startWhatsappLink(); }),
        QUrl("https://api.example.test/wa/start?text=link%20abc"));
    EXPECT_EQ(answerOf(fixtures::whatsappState, [&] { return client.setWhatsappNotifications(false); }).link->last4,
              QStringLiteral("4321"));

    // The member is present and is a string, but it does not form a link. It fails as a decoding
    // error instead of giving the caller an invalid QUrl.
    local.answers = {{200, R"({"url":"not a url"})"}};
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.startWhatsappLink()).kind(),
              ZazorClient::TransportError::Kind::decoding);
    // A 404 arrives as an APIError with its status, so a goal that does not exist can be told from
    // an answer that could not be read.
    local.answers = {{404, R"({"error":{"code":"not_found","message":"No such goal"}})"}};
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.goal("g9")).status, 404);
}
