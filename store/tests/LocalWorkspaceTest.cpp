/*
 * Runs LocalWorkspace, which answers a guest's API requests from the local store, without a
 * network. A long script of requests, mutations and meta reads goes through one workspace in
 * order, each row checked for its outcome, part of its answer and the needs-account notice it
 * emits. Smaller tests cover the seeding of an empty store, the life of the transport, and the
 * real client reading the answers into its own records. All of them share the fixture's store,
 * manual clock and recorded lists, so versions and timestamps can be worked out by hand.
 */
#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "api/client/JsonDecodingError.h"
#include "api/client/JsonReader.h"
#include "api/client/TransportError.h"
#include "api/records/ActivityEntry.h"
#include "api/records/Editor.h"
#include "api/records/ItemPatch.h"
#include "api/records/MemberPresence.h"
#include "api/records/OnboardingState.h"
#include "api/records/Page.h"
#include "api/records/PresenceState.h"
#include "api/records/RoomPosition.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace local_workspace_test {

// One step of the script below, run in order against one workspace.
//
// method: an HTTP method; "UPLOAD" (a multipart POST); "MUTATE" or
// "MUTATE-DELETE" (applyMutation with `body` as the mutation and, when
// `path` is given, the stored item, or a new task, with the members of
// `path` replaced as the caller's item); "META" (with `body` sets the key
// `path`, without it checks the stored object against `answer`).
// path: after "api/v1/", or a whole path when it starts with "/".
// outcome: "200", "400" (invalid_local_operation), "403" (account_required),
// "decode" (a JsonDecodingError: JSON or a record that does not read).
// answer: members the answer must hold; "<absent>" for a member that must be
// missing and "<any>" for one that must be there; arrays must match
// element by element.
// notified: the route of the needs-account notice the step must emit.
//
// Placeholders: {home} the seeded space's id, {now} the clock at this step,
// {then} at the step before (the clock moves a minute after every step),
// {name60}, {name61}, {title300}, {title301}, {id40}, {id41}, {steps50},
// {steps51}.
struct Step {
    // A word beginning with "MUTATE" and "META" reach the workspace or the store directly; every
    // other word becomes a request through handle().
    const char* method;
    // May carry a query, such as "items?status=done". Null means an empty path, except for a
    // mutation, where it means that the caller gives no item.
    const char* path;
    // Null sends no body and no content type, which is different from "{}".
    const char* body;
    // The two refusals differ: a route or item that the guest has no local answer for is "403"
    // (GET items/missing), while a known operation with bad input or an unknown space is "400"
    // (GET spaces/nowhere).
    const char* outcome;
    // Null checks the outcome alone. Members that the text does not mention are not compared, so a
    // row names just what it is about.
    const char* answer;
    // A row that leaves this out still asserts something: that no notice came. That is how the
    // script tells quiet reads from refused changes.
    const char* notified = nullptr;
};

// The rows build on each other, so a row added or removed changes what follows. Each accepted
// change raises an item's version by one: i-task starts at 3, reaches 7 after the direct updates
// and calendar moves, 10 after three patches (an empty one counts too) and 19 after the steps.
// Refused rows leave the version alone. Setting localTransferOwner near the end closes the
// workspace to changes for good, since no row undoes it; rows that change data belong above it.
const Step script[] = {
    // Request handling.
    {"GET", "/api/v2/items", nullptr, "403", nullptr},
    {"POST", "/other/v1/items", nullptr, "403", nullptr, "items"},
    {"UPLOAD", "items/i-task/attachments", nullptr, "403", nullptr, "items/i-task/attachments"},
    {"PUT", "me/presence", "[1, 2]", "400", nullptr},
    {"PUT", "me/presence", "not json", "decode", nullptr},
    {"HEAD", "circles", nullptr, "403", nullptr},
    {"GET", "items/missing", nullptr, "403", nullptr},
    {"PATCH", "items/missing", R"({"title": "x"})", "403", nullptr, "items/missing"},
    {"POST", "items", R"({"title": "x"})", "403", nullptr, "items"},
    {"DELETE", "items/i-task", nullptr, "403", nullptr, "items/i-task"},
    {"POST", "me/unknown", nullptr, "403", nullptr, "me/unknown"},

    // AI, presence, circles, profile and settings.
    {"GET", "ai/config", nullptr, "200",
     R"({"enabled": true, "providers": [], "remoteSurfaces": [], "catalog": [], "customDeviceModels": true,
         "deviceModels": "<absent>", "features": [{"id": "drafts", "onDevice": true}, {"id": "chat", "onDevice": true},
         {"id": "speech", "onDevice": true}]})"},
    {"META", "localDeviceCatalog", R"({"models": [{"id": "m1"}]})", "200", nullptr},
    {"GET", "ai/config", nullptr, "200", R"({"deviceModels": [{"id": "m1"}], "customDeviceModels": "<absent>"})"},
    {"META", "localDeviceCatalog", R"({"models": [], "custom": false})", "200", nullptr},
    {"GET", "ai/config", nullptr, "200", R"({"deviceModels": [], "customDeviceModels": false})"},
    {"GET", "me/ai/prefs", nullptr, "200",
     R"({"single": false, "all": {"kind": "device"}, "features": {}, "consents": {}})"},
    {"PUT", "me/ai/prefs", R"({"single": true, "all": {"kind": "none"}, "consents": {"speech": "yes"}})", "200",
     R"({"single": true, "all": {"kind": "none"}, "consents": {}})"},
    {"GET", "me/ai/prefs", nullptr, "200", R"({"single": true, "all": {"kind": "none"}, "consents": {}})"},
    {"PUT", "me/ai/prefs", R"({"all": {"kind": "cloud"}})", "403", nullptr, "me/ai/prefs"},
    {"PUT", "me/ai/prefs", R"({"features": {"chat": {"kind": "device"}}})", "403", nullptr, "me/ai/prefs"},
    {"PUT", "me/ai/prefs", R"({"all": {"kind": "device"}, "features": {"chat": {"kind": "provider"}}})", "403",
     nullptr, "me/ai/prefs"},
    {"GET", "me/ai/prefs", nullptr, "200", R"({"all": {"kind": "none"}})"},
    {"GET", "me/presence", nullptr, "200", R"({"mode": "none", "spaceIds": [], "updatedAt": "{now}"})"},
    {"GET", "me/presence", nullptr, "200", R"({"updatedAt": "{now}"})"},
    {"PUT", "me/presence", R"({"mode": "busy"})", "200", R"({"mode": "busy", "updatedAt": "{now}"})"},
    {"GET", "me/presence", nullptr, "200", R"({"mode": "busy", "spaceIds": "<absent>", "updatedAt": "{then}"})"},
    {"GET", "me/presence/around", nullptr, "200", R"({"people": []})"},
    {"GET", "circles", nullptr, "200", R"({"items": []})"},
    {"GET", "presence", nullptr, "200", R"({"items": []})"},
    {"PATCH", "me/profile", R"({"name": null, "country": "KZ", "email": "x@y.z"})", "200",
     R"({"completed": [], "pending": []})"},
    {"META", "localUser", nullptr, "200", R"({"id": "guest-1", "name": null, "country": "KZ", "email": ""})"},
    {"GET", "me/settings", nullptr, "200", R"({"surfaces": [{"surface": "ios", "notifications": {}, "behavior": {}}]})"},
    {"PUT", "me/settings/macos", R"({"notifications": {"digest": true}})", "200",
     R"({"surface": "macos", "notifications": {"digest": true}, "behavior": {}})"},
    {"PUT", "me/settings/web", R"({"notifications": {"sound": false}, "theme": "dark"})", "200",
     R"({"surface": "macos", "notifications": {"digest": true, "sound": false}, "theme": "dark"})"},
    {"GET", "me/settings", nullptr, "200", R"({"surfaces": [{"surface": "macos", "theme": "dark"}]})"},
    {"PATCH", "me/settings", R"({"anything": 1})", "200", R"({"anything": 1})"},

    // What needs an account is refused: a read quietly, a change with the
    // needs-account notice.
    {"GET", "me/activity?since=2025-03-01T00:00:00.000Z", nullptr, "403", nullptr},
    {"GET", "me/calendars", nullptr, "403", nullptr},
    {"GET", "polls", nullptr, "403", nullptr},
    {"GET", "ai/chats?limit=20", nullptr, "403", nullptr},
    {"GET", "guide?locale=kk", nullptr, "403", nullptr},
    {"GET", "dailies?day=2025-03-01&offsetMinutes=300", nullptr, "403", nullptr},
    {"GET", "dailies", nullptr, "403", nullptr},
    {"POST", "ai/chats", R"({"title": "x"})", "403", nullptr, "ai/chats"},
    {"POST", "polls", R"({"title": "x"})", "403", nullptr, "polls"},
    {"GET", "me/hints", nullptr, "403", nullptr},
    {"POST", "me/hints/reentry", nullptr, "403", nullptr, "me/hints/reentry"},
    {"POST", "me/hints/disable", nullptr, "403", nullptr, "me/hints/disable"},
    {"DELETE", "me/hints", nullptr, "403", nullptr, "me/hints"},
    {"GET", "me/energy", nullptr, "403", nullptr},

    // Spaces.
    {"GET", "spaces?circleId=c1", nullptr, "200",
     R"({"items": [{"id": "{home}", "kind": "other", "icon": "🪴", "modules": ["tasks"], "favorite": false,
         "owner": {"kind": "user", "id": "guest-1"}}, {"id": "garden"}, {"id": "empty"}, {"id": "theirs"}]})"},
    {"POST", "spaces", R"({"circleId": null, "kind": "home", "name": "{name60}", "modules": ["chat"], "encMode": "private"})",
     "200", R"({"name": "{name60}", "kind": "home", "modules": ["tasks"], "encMode": "standard", "keyEpoch": 1,
               "memberScope": "inherit", "owner": {"kind": "user", "id": "guest-1"}, "id": "<any>"})"},
    {"GET", "spaces", nullptr, "200",
     R"({"items": [{"id": "{home}"}, {"id": "garden"}, {"id": "empty"}, {"id": "theirs"}, {"name": "{name60}"}]})"},
    {"POST", "spaces", R"({"kind": "home", "name": "{name61}"})", "400", nullptr},
    {"POST", "spaces", R"({"kind": "home", "name": " \n "})", "400", nullptr},
    {"POST", "spaces", R"({"kind": "home", "name": 5})", "400", nullptr},
    {"POST", "spaces", R"({"circleId": "c1", "kind": "home", "name": "Shared"})", "403", nullptr, "spaces"},
    {"POST", "spaces", R"({"name": "No kind"})", "decode", nullptr},
    {"GET", "spaces/theirs/presence", nullptr, "400", nullptr},
    {"GET", "spaces/{home}/presence", nullptr, "200", R"({"people": []})"},
    {"PUT", "spaces/{home}/room/positions", R"({"x": 9, "y": 0})", "200", R"({"ok": true})"},
    {"PUT", "spaces/{home}/room/positions", R"({"x": 9.5, "y": 0})", "400", nullptr},
    {"PUT", "spaces/{home}/room/positions", R"({"x": 1, "y": -1})", "400", nullptr},
    {"PUT", "spaces/{home}/room/positions", R"({"x": 1})", "400", nullptr},
    {"GET", "spaces/{home}/room/positions", nullptr, "200", R"({"items": [{"userId": "guest-1", "x": 9, "y": 0}]})"},
    {"PUT", "spaces/theirs/room/positions", R"({"x": 1, "y": 1})", "400", nullptr},
    {"POST", "spaces/{home}/room/positions", nullptr, "403", nullptr, "spaces/{home}/room/positions"},
    {"DELETE", "spaces/{home}/room/positions", nullptr, "200", R"({"ok": true})"},
    {"GET", "spaces/{home}/room/positions", nullptr, "200", R"({"items": []})"},
    {"GET", "spaces/nowhere", nullptr, "400", nullptr},
    {"PATCH", "spaces/nowhere", R"({"name": "x"})", "400", nullptr},
    {"GET", "spaces/garden", nullptr, "200", R"({"id": "garden", "name": "Garden", "favorite": "<absent>"})"},
    {"PATCH", "spaces/garden", R"({"favorite": true, "modules": ["chat"], "name": "Orchard", "memberScope": "x"})", "200",
     R"({"favorite": true, "modules": ["tasks", "shopping"], "name": "Orchard", "memberScope": "inherit"})"},
    {"PUT", "spaces/garden/favorite", R"({"favorite": false})", "200", R"({"favorite": false, "name": "Orchard"})"},
    {"GET", "spaces/garden", nullptr, "200", R"({"favorite": false, "name": "Orchard"})"},
    {"DELETE", "spaces/garden", nullptr, "403", nullptr, "spaces/garden"},
    {"POST", "spaces/garden/archive", nullptr, "400", nullptr},
    {"POST", "spaces/garden/archive", R"({"moveToSpaceId": "garden"})", "400", nullptr},
    {"POST", "spaces/garden/archive", R"({"moveToSpaceId": "theirs"})", "400", nullptr},
    {"POST", "spaces/garden/archive", R"({"moveToSpaceId": "{home}"})", "200", R"({"id": "garden", "name": "Orchard"})"},
    {"GET", "spaces/garden", nullptr, "400", nullptr},
    {"GET", "items/i-garden", nullptr, "200", R"({"spaceId": "{home}", "version": 2})"},
    {"META", "localCompletions", nullptr, "200", R"([{"itemId": "i-garden", "spaceId": "{home}"}])"},
    {"POST", "spaces/empty/archive", nullptr, "200", R"({"id": "empty"})"},
    {"GET", "spaces", nullptr, "200", R"({"items": [{"id": "{home}"}, {"id": "theirs"}, {"name": "{name60}"}]})"},

    // Item reads and direct updates.
    {"GET", "items?status=done", nullptr, "200", R"({"items": [{"id": "i-done"}], "nextCursor": null})"},
    {"GET", "items?status=someday", nullptr, "200", R"({"items": [], "nextCursor": null})"},
    {"GET", "items?spaceId={home}&status=open&limit=1", nullptr, "200",
     R"({"items": [{"id": "i-task"}, {"id": "i-series"}, {"id": "i-one"}, {"id": "i-many"}, {"id": "i-garden"}]})"},
    {"GET", "items/i-task", nullptr, "200", R"({"id": "i-task", "title": "Buy milk", "notes": "2 litres", "version": 3})"},
    {"GET", "items/i-task/editing", nullptr, "200", R"({"ok": true})"},
    {"POST", "items/i-task/editing", R"({"field": "title"})", "200", R"({"editors": []})"},
    {"PATCH", "items/i-task", R"({"title": "   "})", "400", nullptr},
    {"PATCH", "items/i-task", R"({"title": "{title301}"})", "400", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"title": "Buy milk", "version": 3})"},
    {"PATCH", "items/i-task", R"({"notes": null, "version": 99, "forFund": true, "status": "done"})", "200",
     R"({"notes": null, "version": 4, "forFund": "<absent>", "status": "open", "updatedAt": "2025-02-01T00:00:00.000Z"})"},
    {"PATCH", "items/i-task/scene", R"({"title": "{title300}"})", "200", R"({"title": "{title300}", "notes": "<absent>", "version": 5})"},
    {"GET", "calendar?from=2025-03-01T00:00:00.000Z", nullptr, "400", nullptr},
    {"GET", "calendar?from=yesterday&to=2025-03-01T00:00:00.000Z", nullptr, "decode", nullptr},

    // Calendar moves.
    {"POST", "items/i-task/calendar",
     R"({"version": 4, "dueAt": "2025-03-02T10:00:00Z", "occurrenceAt": "x", "scope": "one"})", "400", nullptr},
    {"POST", "items/i-task/calendar",
     R"({"version": 5, "dueAt": "2025-03-02T10:00:00Z", "occurrenceAt": "tomorrow", "scope": "one"})", "200",
     R"({"dueAt": "2025-03-02T10:00:00Z", "startAt": null, "version": 6, "updatedAt": "2025-02-01T00:00:00.000Z"})"},
    {"GET", "items/i-task", nullptr, "200", R"({"dueAt": "2025-03-02T10:00:00.000Z", "startAt": "<absent>"})"},
    {"POST", "items/i-task/calendar",
     R"({"version": 6, "dueAt": "2025-03-02T10:00:00Z", "startAt": "2025-03-02T10:00:00Z", "occurrenceAt": "x", "scope": "all"})",
     "200", R"({"startAt": "2025-03-02T10:00:00Z", "version": 7})"},
    {"POST", "items/i-task/calendar",
     R"({"version": 7, "dueAt": "2025-03-02T10:00:00Z", "startAt": "2025-03-02T10:00:01Z", "occurrenceAt": "x", "scope": "one"})",
     "400", nullptr},
    {"POST", "items/i-task/calendar", R"({"version": 7, "dueAt": "2025-03-02T10:00:00Z", "occurrenceAt": "x", "scope": "this"})",
     "400", nullptr},
    {"POST", "items/i-task/calendar", R"({"version": 7, "occurrenceAt": "x", "scope": "one"})", "400", nullptr},
    {"POST", "items/i-series/calendar",
     R"({"version": 2, "dueAt": "2025-03-02T10:00:00Z", "occurrenceAt": "tomorrow", "scope": "one"})", "decode", nullptr},
    {"POST", "items/i-series/calendar",
     R"({"version": 2, "occurrenceAt": "2025-03-02T09:00:00.000Z", "dueAt": "2025-03-02T11:00:00.000Z", "scope": "one"})",
     "200",
     R"({"dueAt": "2025-03-01T09:00:00.000Z", "startAt": "2025-03-01T08:30:00.000Z", "recurrence": {"freq": "daily"},
         "version": 3, "calendarEdits": [{"scope": "all", "deltaMs": 3600000},
         {"occurrenceAt": "2025-03-02T09:00:00.000Z", "scope": "one", "deltaMs": 3600000, "durationMs": null}]})"},
    {"POST", "items/i-many/calendar",
     R"({"version": 1, "occurrenceAt": "2025-03-01T09:00:00Z", "dueAt": "2025-03-01T09:30:00Z", "startAt": "2025-03-01T09:00:00Z", "scope": "future"})",
     "200", R"({"version": 2})"},
    {"GET", "items/i-many", nullptr, "200", R"({"calendarEdits": "<any>"})"},
    {"POST", "items/i-many/calendar",
     R"({"version": 2, "occurrenceAt": "2025-03-01T09:00:00Z", "dueAt": "2025-03-01T09:30:00Z", "scope": "one"})", "400",
     nullptr},

    // Item mutations.
    {"MUTATE", "{}", "not json", "decode", nullptr},
    {"MUTATE", nullptr, R"([1])", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "fields": {}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "rename", "itemId": "i-task"})", "400", nullptr},
    {"MUTATE", nullptr, R"({"itemId": "i-task", "fields": {}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "nothing", "fields": {}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "create", "itemId": "i-task", "fields": {}})", "400", nullptr},
    {"MUTATE", "{}", R"({"op": "create", "itemId": "i-task", "fields": {}})", "400", nullptr},
    {"MUTATE", R"({"spaceId": "theirs"})", R"({"op": "create", "itemId": "i-new"})", "400", nullptr},
    {"MUTATE", R"({"steps": {steps51}})", R"({"op": "create", "itemId": "i-new"})", "400", nullptr},
    {"MUTATE", R"({"title": "Water", "dueAt": "2025-03-04T06:00:00.000Z", "recurrence": {"freq": "daily", "interval": 1}, "steps": {steps50}})",
     R"({"op": "create", "mutationId": "m1", "itemId": "i-new", "fields": {"title": "ignored"}})", "200", nullptr},
    {"GET", "items/i-new", nullptr, "200",
     R"({"title": "Water", "version": 1, "updatedAt": "2025-02-01T00:00:00.000Z",
         "recurrence": {"freq": "daily", "start": "2025-03-04T06:00:00.000Z"}})"},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "baseVersion": 1, "fields": {"title": "Oat milk", "forFund": true, "place": {"area": "a"}}})",
     "200", nullptr},
    {"GET", "items/i-task", nullptr, "200",
     R"({"title": "Oat milk", "forFund": "<absent>", "place": "<absent>", "version": 8, "updatedAt": "{then}"})"},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"spaceId": "theirs"}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"spaceId": "nowhere"}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"title": "{title301}"}})", "400", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"title": null}})", "decode", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"notes": "kept"}})", "200", nullptr},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {}})", "200", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"title": "Oat milk", "notes": "kept", "version": 10})"},
    {"MUTATE", nullptr, R"({"op": "patch", "itemId": "i-task", "fields": {"notes": null, "recurrence": {"freq": "weekly", "interval": 1}}})",
     "200", nullptr},
    {"GET", "items/i-task", nullptr, "200",
     R"({"notes": "<absent>", "recurrence": {"freq": "weekly", "start": "2025-03-02T10:00:00.000Z"},
         "calendarEdits": "<absent>", "recurrenceBase": "<absent>"})"},

    // Steps: s1 "shop" is stored; the caller's item carries the step's new state.
    {"MUTATE", nullptr, R"({"op": "step_add", "itemId": "i-task", "stepId": "s2", "title": "pay"})", "400", nullptr},
    {"MUTATE", R"({"steps": [{"id": "s1", "title": "shop", "done": false}]})",
     R"({"op": "step_add", "itemId": "i-task", "stepId": "s2"})", "400", nullptr},
    {"MUTATE", R"({"steps": [{"id": "s1", "title": "shop", "done": false}, {"id": "s2", "title": "pay", "done": false}]})",
     R"({"op": "step_add", "itemId": "i-task", "stepId": "s2", "title": "ignored"})", "200", nullptr},
    {"MUTATE", R"({"steps": [{"id": "s2", "title": "pay", "done": true}]})",
     R"({"op": "step_update", "itemId": "i-task", "stepId": "s2", "baseVersion": 1, "beforeStepId": "s1"})", "200", nullptr},
    {"GET", "items/i-task", nullptr, "200",
     R"({"steps": [{"id": "s2", "title": "pay", "done": true}, {"id": "s1", "title": "shop", "done": false}]})"},
    {"MUTATE", R"({"steps": [{"id": "s2", "title": "pay", "done": true}]})",
     R"({"op": "step_update", "itemId": "i-task", "stepId": "s2", "beforeStepId": null})", "200", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"steps": [{"id": "s1"}, {"id": "s2"}]})"},
    {"MUTATE", R"({"steps": [{"id": "s1", "title": "shop", "done": true}]})",
     R"({"op": "step_update", "itemId": "i-task", "stepId": "s1", "beforeStepId": "gone"})", "200", nullptr},
    {"MUTATE", R"({"steps": [{"id": "s2", "title": "pay up", "done": true}]})",
     R"({"op": "step_update", "itemId": "i-task", "stepId": "s2"})", "200", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"steps": [{"id": "s2", "title": "pay up"}, {"id": "s1", "done": true}]})"},
    {"MUTATE", R"({"steps": [{"id": "{id41}", "title": "long id", "done": false}]})",
     R"({"op": "step_add", "itemId": "i-task", "stepId": "{id41}"})", "400", nullptr},
    {"MUTATE", R"({"steps": [{"id": "{id40}", "title": "long id", "done": false}]})",
     R"({"op": "step_add", "itemId": "i-task", "stepId": "{id40}"})", "200", nullptr},
    {"MUTATE", nullptr, R"({"op": "step_remove", "itemId": "i-task", "stepId": "{id40}"})", "200", nullptr},
    {"MUTATE", nullptr, R"({"op": "step_remove", "itemId": "i-task", "stepId": "nope"})", "200", nullptr},
    {"MUTATE", nullptr, R"({"op": "step_remove", "itemId": "i-task"})", "400", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"steps": [{"id": "s2"}, {"id": "s1"}], "version": 19})"},

    // Completions: i-series is due 09:00 with a start at 08:30, and an edit
    // of every occurrence by an hour without a duration; i-one's occurrence at
    // 07:00 was moved half an hour with ten minutes' length.
    {"MUTATE", R"({"status": "done"})", R"({"op": "complete", "itemId": "i-series", "baseVersion": 2, "done": true})", "400",
     nullptr},
    {"MUTATE", R"({"status": "done", "completedAt": "2025-03-01T10:00:00.000Z"})",
     R"({"op": "complete", "itemId": "i-series", "baseVersion": 3, "done": true, "occurrence": "2025-03-01T09:00:00.000Z"})",
     "200", nullptr},
    {"GET", "items/i-series", nullptr, "200",
     R"({"status": "done", "completedAt": "2025-03-01T10:00:00.000Z", "startAt": "2025-03-01T08:30:00.000Z",
         "steps": "<absent>", "version": 4, "updatedAt": "{then}"})"},
    {"MUTATE", R"({"status": "open"})", R"({"op": "complete", "itemId": "i-series", "baseVersion": 4, "done": false})", "200",
     nullptr},
    {"MUTATE", R"({"status": "done"})", R"({"op": "complete", "itemId": "i-series", "baseVersion": 5, "done": true})", "200",
     nullptr},
    {"MUTATE", R"({"status": "done"})", R"({"op": "complete", "itemId": "i-one", "baseVersion": 1, "done": true})", "200",
     nullptr},
    {"MUTATE", R"({"status": "done"})", R"({"op": "complete", "itemId": "i-done", "baseVersion": 1, "done": true})", "200",
     nullptr},
    {"META", "localCompletions", nullptr, "200",
     R"([{"itemId": "i-garden"},
         {"key": "i-series:2025-03-01T10:00:00.000Z", "itemId": "i-series", "spaceId": "{home}", "title": "Stretch",
          "type": "task", "dueAt": "2025-03-01T10:00:00.000Z", "occurrenceAt": "2025-03-01T09:00:00.000Z",
          "startAt": "<absent>", "done": true, "recurring": true, "current": false, "important": true, "assignees": [],
          "id": "<any>", "completedAt": "<any>"},
         {"key": "i-one:2025-03-05T07:30:00.000Z", "dueAt": "2025-03-05T07:30:00.000Z",
          "occurrenceAt": "2025-03-05T07:00:00.000Z", "startAt": "2025-03-05T07:20:00.000Z", "important": false}])"},
    {"GET", "calendar?from=2025-03-01T10:00:00Z&to=2025-03-05T07:30:00.000Z", nullptr, "200",
     R"({"entries": [{"itemId": "i-series"}], "external": []})"},
    {"GET", "calendar?from=2025-03-01T00:00:00Z&to=2025-03-06T00:00:00Z&spaceId=elsewhere", nullptr, "200",
     R"({"entries": []})"},

    // Deleting, and the guest data being moved into an account.
    {"MUTATE-DELETE", nullptr, R"({"itemId": "never-stored"})", "200", nullptr},
    {"MUTATE-DELETE", nullptr, R"({"op": "delete", "itemId": "i-one"})", "200", nullptr},
    {"GET", "items/i-one", nullptr, "403", nullptr},
    {"GET", "calendar?from=2025-03-01T00:00:00Z&to=2025-03-06T00:00:00Z&spaceId={home}", nullptr, "200",
     R"({"entries": [{"itemId": "i-series"}]})"},
    {"META", "localTransferOwner", "account-9", "200", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"id": "i-task"})"},
    {"GET", "me/presence", nullptr, "200", R"({"mode": "busy"})"},
    {"PUT", "me/presence", R"({"mode": "away"})", "403", nullptr, "me/presence"},
    {"PATCH", "items/i-task", R"({"title": "x"})", "403", nullptr, "items/i-task"},
    {"POST", "spaces", R"({"kind": "home", "name": "x"})", "403", nullptr, "spaces"},
    {"MUTATE-DELETE", nullptr, R"({"itemId": "i-task"})", "403", nullptr},
    {"GET", "items/i-task", nullptr, "200", R"({"id": "i-task"})"},
};

// Takes QString because rows, meta values and answers are all held as text here; the reader works
// on UTF-8 bytes.
QJsonValue parse(const QString& text)
{
    return JsonReader::parse(text.toUtf8());
}

// Builds texts exactly at a limit and one past it: a space name of 60 characters is taken and 61
// refused, a title of 300 and 301, a step id of 40 and 41.
QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

// Gives `count` steps with distinct ids, so that nothing but their number can decide: 50, with ids
// s0 to s49, are accepted, and 51 are refused.
QString stepsJson(int count)
{
    QJsonArray steps;
    for (int index = 0; index < count; ++index)
        steps.append(QJsonObject{{"id", QStringLiteral("s%1").arg(index)}, {"title", "step"}, {"done", false}});
    return QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact));
}

// Where `actual` differs from `expected` (see Step::answer); empty when it
// matches.
QString mismatch(const QJsonValue& expected, const QJsonValue& actual, const QString& at)
{
    // The two markers are tested before the types are compared, as they stand where a value of any
    // type may be. A member that is present with null satisfies "<any>".
    if (expected == QJsonValue(QStringLiteral("<any>")))
        return actual.isUndefined() ? at + " is missing" : QString();
    // Null is not absence: after a calendar move the answer holds "startAt": null, while the item
    // read back must have no such member at all.
    if (expected == QJsonValue(QStringLiteral("<absent>")))
        return actual.isUndefined() ? QString() : at + " should be absent";
    // Objects are compared one way, expected against actual, so extra members in the answer are
    // ignored. An empty object therefore matches any object.
    if (expected.isObject() && actual.isObject()) {
        const QJsonObject want = expected.toObject();
        const QJsonObject have = actual.toObject();
        for (auto it = want.begin(); it != want.end(); ++it) {
            // Looking up a missing key gives Undefined, which is what lets "<absent>" succeed. The
            // path grows on the way down, giving for example "answer.items[0].id".
            const QString found = mismatch(it.value(), have.value(it.key()), at + "." + it.key());
            // The first difference ends the search, so the message names one place.
            if (!found.isEmpty())
                return found;
        }
        return {};
    }
    // Arrays must have the same length, but their elements are again compared by the members
    // named. An empty array matches just an empty array, unlike an empty object.
    if (expected.isArray() && actual.isArray()) {
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        // Checked before the elements, so the index below is within both arrays and the message
        // gives both sizes.
        if (want.size() != have.size())
            return QStringLiteral("%1 has %2 elements, not %3").arg(at).arg(have.size()).arg(want.size());
        for (qsizetype index = 0; index < want.size(); ++index) {
            const QString found = mismatch(want.at(index), have.at(index), QStringLiteral("%1[%2]").arg(at).arg(index));
            if (!found.isEmpty())
                return found;
        }
        return {};
    }
    // Reached for plain values and for two different types. Dates are compared as text:
    // "2025-03-02T10:00:00Z" and "2025-03-02T10:00:00.000Z" are the same moment but do not match.
    // The value is wrapped in an array for the message because a QJsonDocument holds an array or
    // an object at its top.
    if (expected != actual)
        return at + " is " + QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact));
    return {};
}

// Holds what a workspace is built on. The tests keep the workspace in a local variable, so it is
// destroyed before the store, the clock and the lists its callbacks write to.
class LocalWorkspaceTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalStore> store = LocalStore::open();
    // An hour before i-series is first due. Time stands still unless a test advances it, so a
    // timestamp in an answer can be compared exactly.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC)};
    // Its id is the owner of the guest's spaces and the createdBy of the items below; the three
    // have to agree, as ownership decides what the guest may change.
    AuthUser guest{"guest-1", "", QStringLiteral("Guest"), std::nullopt, std::nullopt, "user", "active"};
    // Collects the names the workspace passes to its action callback, over the whole test.
    QStringList actions;
    // Collects the route of every needsAccount signal; the script clears it before each step.
    QStringList notices;

    // `name` is used for the space that is seeded into an empty store, and has no effect on a
    // store that already has its spaces.
    std::unique_ptr<LocalWorkspace> makeWorkspace(const QString& name = QStringLiteral("Personal"))
    {
        auto workspace = std::make_unique<LocalWorkspace>(
            *store, guest, name, [this](const QString& action) { actions.append(action); }, clock);
        // There is no receiver object, so the connection lasts as long as the workspace that sends
        // the signal. The lambda runs directly on emission, which means the notice is in the list
        // when the call returns.
        QObject::connect(workspace.get(), &LocalWorkspace::needsAccount,
                         [this](const QVariantMap& info) { notices.append(info.value("route").toString()); });
        return workspace;
    }

    // Fills in what a record needs and lets the given JSON replace it, so that a caller writes
    // just id, spaceId, title and what matters: "version": 3 takes the place of 1. The updatedAt
    // of 1 February lies well before the clock, which shows whether a change stamped the item.
    Item item(const QString& json)
    {
        const QJsonObject base{{"type", "task"},        {"status", "open"},
                               {"createdBy", "guest-1"}, {"createdAt", "2025-02-01T00:00:00.000Z"},
                               {"updatedAt", "2025-02-01T00:00:00.000Z"}, {"version", 1}};
        QJsonObject object = base;
        const QJsonObject given = parse(json).toObject();
        // Replaces whole members: a given list takes the place of a default and is not merged with
        // it.
        for (auto it = given.begin(); it != given.end(); ++it)
            object.insert(it.key(), it.value());
        return Item::fromJson(object);
    }

    // The guest's own spaces garden and empty, someone else's space, and
    // items on the seeded space and the garden.
    void seed(const QString& home)
    {
        // Starts from the stored list so that the space the workspace seeded is saved again
        // together with the new ones. The script expects them in this order: seeded, garden,
        // empty, theirs.
        QList<Space> spaces = store->spaces();
        // Two modules are stored so that a patch asking for "chat" can be seen to leave them as
        // they are. This space holds an item, so archiving it requires another space of the guest
        // to move to.
        spaces.append(Space::fromJson(parse(R"({"id": "garden", "owner": {"kind": "user", "id": "guest-1"}, "kind": "home",
            "name": "Garden", "modules": ["tasks", "shopping"], "encMode": "standard", "keyEpoch": 1, "memberScope": "inherit"})")));
        // Without items, this space can be archived with no body at all.
        spaces.append(Space::fromJson(parse(R"({"id": "empty", "owner": {"kind": "user", "id": "guest-1"}, "kind": "home",
            "name": "Empty", "modules": ["tasks"], "encMode": "standard", "keyEpoch": 1, "memberScope": "inherit"})")));
        // Listed with the others, but someone else owns it: standing in its room, moving items
        // into it or creating an item on it is answered with 400.
        spaces.append(Space::fromJson(parse(R"({"id": "theirs", "owner": {"kind": "user", "id": "someone"}, "kind": "home",
            "name": "Theirs", "modules": ["tasks"], "encMode": "standard", "keyEpoch": 1, "memberScope": "inherit"})")));
        store->saveSpaces(spaces);
        // A JSON fragment to insert into the texts below, since the id of the seeded space is not
        // known until the workspace has made it.
        const QString inHome = QStringLiteral(R"("spaceId": "%1")").arg(home);
        // The item most rows work on. Version 3 lets a row send a wrong version, and the one step
        // is what the later step rows add to and reorder.
        store->upsertItem(item(QStringLiteral(R"({"id": "i-task", %1, "title": "Buy milk", "notes": "2 litres", "version": 3,
            "steps": [{"id": "s1", "title": "shop", "done": false}]})").arg(inHome)));
        // Has neither a due date nor a recurrence: completing it counts as an action but leaves no
        // entry in the completion log.
        store->upsertItem(item(QStringLiteral(R"({"id": "i-done", %1, "title": "Done", "status": "done"})").arg(inHome)));
        // The edit moves every occurrence by 3600000 ms, one hour, so the completion due at 09:00
        // is logged under "i-series:2025-03-01T10:00:00.000Z". A later move of the next day's
        // occurrence to 11:00 is stored as 3600000 more, because that occurrence already shows at
        // 10:00: 09:00 + 1 h + 1 h.
        store->upsertItem(item(QStringLiteral(R"({"id": "i-series", %1, "title": "Stretch", "important": true, "version": 2,
            "dueAt": "2025-03-01T09:00:00.000Z", "startAt": "2025-03-01T08:30:00.000Z",
            "recurrence": {"freq": "daily", "interval": 1},
            "calendarEdits": [{"occurrenceAt": "2025-03-01T09:00:00.000Z", "scope": "all", "deltaMs": 3600000}]})")
                                   .arg(inHome)));
        // The first edit gives 07:00 + 1800000 ms = 07:30 as the due time, and 07:30 - 600000 ms =
        // 07:20 as the start. The second belongs to the next day and must not be applied. The
        // script also asks for a calendar that ends exactly at 07:30 and expects this completion
        // to be left out, while one at the very start of the range is included.
        store->upsertItem(item(QStringLiteral(R"({"id": "i-one", %1, "title": "Run", "dueAt": "2025-03-05T07:00:00.000Z",
            "recurrence": {"freq": "daily", "interval": 1},
            "calendarEdits": [{"occurrenceAt": "2025-03-05T07:00:00.000Z", "scope": "one", "deltaMs": 1800000, "durationMs": 600000},
                              {"occurrenceAt": "2025-03-06T07:00:00.000Z", "scope": "one", "deltaMs": 60000}]})")
                                   .arg(inHome)));
        // One short of a limit: with 99 edits stored, the next calendar move is accepted as the
        // 100th, and the one after it is refused with 400 although it names the right version.
        QJsonArray edits;
        for (int index = 0; index < 99; ++index)
            edits.append(QJsonObject{{"occurrenceAt", "2025-01-01T09:00:00.000Z"}, {"scope", "one"}, {"deltaMs", 0}});
        // Goes through Item and back to JSON to gain the defaults, then the edits are put in as an
        // array, which is easier than writing 99 of them into the text.
        QJsonObject many = item(QStringLiteral(R"({"id": "i-many", %1, "title": "Many", "dueAt": "2025-03-01T09:00:00.000Z",
            "recurrence": {"freq": "daily", "interval": 1}})").arg(inHome)).toJson().toObject();
        many.insert("calendarEdits", edits);
        store->upsertItem(Item::fromJson(many));
        // Lives on the garden, so archiving that space must move it: afterwards it is on the
        // seeded space with version 2.
        store->upsertItem(item(R"({"id": "i-garden", "spaceId": "garden", "title": "Dig"})"));
        // The log entry names the garden too, and has to follow its item to the new space when the
        // garden is archived.
        store->setMeta("localCompletions", R"([{"id": "c0", "itemId": "i-garden", "spaceId": "garden"}])");
    }

    // Turns a row into a request as the client would send it. A null body leaves both the body and
    // the JSON content type unset.
    ZazorClient::Request request(const QString& method, const QString& path, const char* body)
    {
        ZazorClient::Request request;
        // A path with a leading slash is used whole, which is how a row reaches another API
        // version or another root; everything else goes below "/api/v1/".
        request.url = QUrl(QStringLiteral("https://zazor.test") + (path.startsWith('/') ? path : "/api/v1/" + path));
        // "UPLOAD" is the script's own word, and must become a POST that is told from others by
        // its multipart content type.
        request.method = method == "UPLOAD" ? QByteArray("POST") : method.toLatin1();
        if (method == "UPLOAD")
            request.setHeader("Content-Type", "multipart/form-data; boundary=zazor");
        if (body) {
            request.body = QString(body).toUtf8();
            request.setHeader("Content-Type", "application/json");
        }
        return request;
    }
};

// Runs one step; gives the outcome word and the answer.
struct Outcome {
    // Uses the same words as Step::outcome. It starts empty, and no row expects an empty word.
    QString word;
    // Stays without a value for mutations and for rows that set a meta key; their effect is
    // checked by a later read.
    QJsonValue answer;
};

// Each round fills the row's placeholders, runs it by one of three ways (the store, applyMutation
// or handle), turns the result or the exception into an outcome word, and compares that, the
// answer and the notices. Mismatches are recorded without ending the loop, so one run can show
// several.
TEST_F(LocalWorkspaceTest, AnswersRequestsAndAppliesMutationsAsTheServiceWould)
{
    // Must come first: building the workspace puts the space into the empty store whose id the
    // next line reads.
    auto workspace = makeWorkspace();
    const QString home = store->spaces().first().id;
    seed(home);
    // Empty during the first row; a row with {then} needs at least one before it.
    QString then;

    int row = 0;
    for (const Step& step : script) {
        ++row;
        // Taken before the step runs, and the clock does not move during it, so whatever the step
        // stamps equals {now}. A read in the next row sees that same value as {then}.
        const QString now = ZazorClient::encodeDate(clock.now());
        // Used for the path, the body, the answer and the notice alike, so a placeholder means the
        // same in all four. The text is read as UTF-8 because some rows hold characters beyond
        // ASCII.
        const auto fill = [&](const char* text) {
            return QString::fromUtf8(text)
                .replace("{home}", home)
                .replace("{now}", now)
                .replace("{then}", then)
                .replace("{name60}", repeated('n', 60))
                .replace("{name61}", repeated('n', 61))
                .replace("{title300}", repeated('t', 300))
                .replace("{title301}", repeated('t', 301))
                .replace("{id40}", repeated('d', 40))
                .replace("{id41}", repeated('d', 41))
                .replace("{steps50}", stepsJson(50))
                .replace("{steps51}", stepsJson(51));
        };
        const QString method = step.method;
        const QString path = step.path ? fill(step.path) : QString();
        const QByteArray body = step.body ? fill(step.body).toUtf8() : QByteArray();
        // The last three values go into one arg() call, which replaces them in a single pass, so a
        // percent sign in a path or body is not taken for a place to fill. The row number counts
        // from 1.
        SCOPED_TRACE(QStringLiteral("step %1: %2 %3 %4").arg(row).arg(method, path, QString::fromUtf8(body)).toStdString());
        // The notices belong to one row, whereas `actions` is left to grow and is checked once at
        // the end.
        notices.clear();

        Outcome outcome;
        try {
            if (method == "META" && step.body) {
                // Writes past the workspace, straight into the store, so the next request shows
                // that the workspace reads the key afresh: the device catalog of ai/config changes
                // this way between two rows.
                store->setMeta(path, QString::fromUtf8(body));
                outcome = {"200", {}};
            } else if (method == "META") {
                // A key that is not set reads as JSON null rather than stopping the script.
                outcome = {"200", parse(store->meta(path).value_or("null"))};
            } else if (method.startsWith("MUTATE")) {
                // The caller's item carries the new state and the mutation says what happened to
                // it. Without it a step_add, for instance, is refused, since there is no step to
                // take over.
                std::optional<Item> given;
                if (step.path) {
                    const QJsonObject mutation = parse(QString::fromUtf8(body)).toObject();
                    const QString itemId = mutation.value("itemId").toString();
                    // A stored item is the base when there is one. Otherwise a new task on the
                    // seeded space is made up, as for i-new, which then becomes "Water" through
                    // the row's changes.
                    QJsonObject object = store->item(itemId) ? store->item(itemId)->toJson().toObject()
                                                             : item(QStringLiteral(R"({"id": "%1", "spaceId": "%2", "title": "New"})")
                                                                        .arg(itemId, home))
                                                                   .toJson()
                                                                   .toObject();
                    // Each member is replaced whole: {"steps": [...]} gives the caller's item
                    // exactly that list. A step_update may therefore carry s2 alone, and s1 must
                    // still be there in the stored item afterwards.
                    const QJsonObject changes = parse(path).toObject();
                    for (auto it = changes.begin(); it != changes.end(); ++it)
                        object.insert(it.key(), it.value());
                    given = Item::fromJson(object);
                }
                // Takes the body as the raw bytes, so reading the mutation and refusing a
                // malformed one is part of what is tested. A mutation has no answer: returning
                // without an exception is the success.
                workspace->applyMutation(body, given, method == "MUTATE-DELETE");
                outcome = {"200", {}};
            } else {
                // Refusals come out of the task as exceptions, so a response that arrives has to
                // be a success.
                const ZazorClient::Response response =
                    runTask(workspace->handle(request(method, path, step.body ? body.constData() : nullptr)));
                // Ends the whole test, unlike the checks below.
                ASSERT_EQ(response.status, 200);
                outcome = {"200", parse(QString::fromUtf8(response.body))};
            }
        } catch (const ZazorClient::APIError& error) {
            // The number of the status is the outcome word, so a status the script does not expect
            // shows up in the comparison.
            outcome.word = QString::number(error.status);
            // Ties each status to its code: a 403 must be account_required, and any other must be
            // invalid_local_operation.
            EXPECT_EQ(error.code, error.status == 403 ? "account_required" : "invalid_local_operation");
        } catch (const JsonDecodingError&) {
            // Stands apart from "400": the text or a record in it could not be read at all, such
            // as a title of null or a date of "yesterday". Exceptions of other types are not
            // caught and fail the test.
            outcome.word = "decode";
        }
        EXPECT_EQ(outcome.word, QString(step.outcome));
        if (step.answer) {
            // Compares the empty string with the first difference, so a failure prints the place
            // and the value found.
            EXPECT_EQ(mismatch(parse(fill(step.answer)), outcome.answer, "answer"), QString());
        }
        // Compares the whole list, so a second notice for one request would fail as well.
        EXPECT_EQ(notices, step.notified ? QStringList{fill(step.notified)} : QStringList());

        then = now;
        // A minute between rows makes the times distinct: a stored time that a row should have
        // renewed, or should have left alone, cannot pass for the other.
        clock.advance(std::chrono::minutes(1));
    }
    // Just accepted work is reported. The four completions are i-series twice, i-one and i-done;
    // setting i-series back to open adds none, nor do patches, steps, moves, deletions or any
    // refused row.
    EXPECT_EQ(actions, (QStringList{"space_create", "item_create", "item_complete", "item_complete", "item_complete",
                                    "item_complete"}));
}

// Builds two workspaces over one store. What the first wrote must win over the name and the user
// the second is given.
TEST_F(LocalWorkspaceTest, SeedsAnEmptyStoreOnceAndKeepsTheStoredUser)
{
    // The returned workspace is dropped at once; what is checked below is what it left in the
    // store. The name is not ASCII, so it also shows that the text is kept as given.
    makeWorkspace(QStringLiteral("Личное"));
    const QList<Space> seeded = store->spaces();
    ASSERT_EQ(seeded.size(), 1);
    EXPECT_EQ(seeded.first().name, QStringLiteral("Личное"));
    EXPECT_EQ(seeded.first().kind, QStringLiteral("other"));
    EXPECT_EQ(seeded.first().modules, QStringList{"tasks"});
    EXPECT_EQ(seeded.first().owner.id, QStringLiteral("guest-1"));
    // The id is new in every run, so its form is checked instead: exactly 24 lower-case
    // hexadecimal digits, with the anchors ruling out anything longer.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{24}$").match(seeded.first().id).hasMatch());
    EXPECT_EQ(AuthUser::fromJson(parse(*store->meta("localUser"))), guest);

    // Changes the fixture's user after it was stored, so that the next workspace is built with a
    // different one.
    guest.name = QStringLiteral("Renamed");
    makeWorkspace(QStringLiteral("Other"));
    // Compares the full records, id included: a second seeding would add a space or give it
    // another id.
    EXPECT_EQ(store->spaces(), seeded);
    EXPECT_EQ(AuthUser::fromJson(parse(*store->meta("localUser"))).name, QStringLiteral("Guest"));
}

// Both cases must end in a TransportError, as a failed connection would, and not in an APIError,
// which would look like an answer from the service.
TEST_F(LocalWorkspaceTest, RefusesARequestWithoutAddressAndOutlivesNoTransport)
{
    auto workspace = makeWorkspace();
    EXPECT_THROW(runTask(workspace->handle(ZazorClient::Request{})), ZazorClient::TransportError);
    // The transport is a value of its own and stays callable after the workspace is gone. It then
    // has to notice that and throw instead of reaching into a destroyed object.
    const ZazorClient::LocalTransport transport = workspace->transport();
    workspace.reset();
    EXPECT_THROW(runTask(transport(request("GET", "circles", nullptr))), ZazorClient::TransportError);
}

// The answers read back into the client's own records, so the screens work
// the same for a guest.
// The activity is the service's, of everyone around: a guest's, even with
// completions stored, is refused, and a refused read offers no account.
TEST_F(LocalWorkspaceTest, TheActivityIsRefusedQuietlyEvenWithCompletionsStored)
{
    auto workspace = makeWorkspace();
    const QString inHome = QStringLiteral(R"("spaceId": "%1")").arg(store->spaces().first().id);
    // Two completions on 1 March, one a minute before that day and one item still open, so there
    // would be something to list if the activity were answered from local data.
    for (const char* fields : {R"("id": "early", "title": "Early", "status": "done", "completedAt": "2025-03-01T07:00:00.000Z")",
                               R"("id": "late", "title": "Late", "status": "done", "completedAt": "2025-03-01T10:00:00.000Z")",
                               R"("id": "before", "title": "Before", "status": "done", "completedAt": "2025-02-28T23:59:00.000Z")",
                               R"("id": "open", "title": "Open")"})
        store->upsertItem(item(QStringLiteral("{%1, %2}").arg(inHome, QString::fromUtf8(fields))));
    // The client keeps its own building of requests and reading of answers; the workspace's
    // transport takes the place of the network.
    const ZazorClient client = ZazorClient(ZazorClient::Config{QUrl("https://zazor.test/"), "1.0", "macos", {}}, nullptr)
                                   .onDevice(workspace->transport());

    // The first day has completions after its start and the second has none, so the refusal is
    // shown not to depend on what is stored.
    for (const QDate& day : {QDate(2025, 3, 1), QDate(2025, 3, 2)}) {
        try {
            runTask(client.activity(QDateTime(day, QTime(0, 0), Qt::UTC)));
            ADD_FAILURE() << "a guest's activity was answered";
        } catch (const ZazorClient::APIError& error) {
            // Compares the whole error, not just its status, with the one the workspace hands out
            // for this case.
            EXPECT_EQ(error, LocalWorkspace::accountRequired());
        }
    }
    EXPECT_TRUE(notices.isEmpty());
}

// Calls the client's typed operations, so an answer that lacks a member its record needs fails
// here even where the script did not ask for that member.
TEST_F(LocalWorkspaceTest, ServesTheClientsOperations)
{
    auto workspace = makeWorkspace();
    const QString home = store->spaces().first().id;
    seed(home);
    const ZazorClient client = ZazorClient(ZazorClient::Config{QUrl("https://zazor.test/"), "1.0", "macos", {}}, nullptr)
                                   .onDevice(workspace->transport());

    const Space created = runTask(client.createSpace(std::nullopt, "trip", "Trip", QStringLiteral("⛺"), std::nullopt,
                                                     false, std::nullopt));
    EXPECT_EQ(created.name, QStringLiteral("Trip"));
    // Uses the id from the answer before it, which shows that the created space was stored and not
    // just returned.
    EXPECT_EQ(runTask(client.setSpaceFavorite(created.id, true)).favorite, true);
    EXPECT_EQ(runTask(client.updateSpace(created.id, QStringLiteral("Journey"), std::nullopt, std::nullopt, std::nullopt)).name,
              QStringLiteral("Journey"));
    EXPECT_TRUE(runTask(client.spacePresence(home)).isEmpty());
    EXPECT_TRUE(runTask(client.presenceAround()).isEmpty());
    // The room is entered, read and left in turn; the position comes back under the guest's own
    // id, as there is nobody else in a local room.
    runTask(client.standInRoom(home, 2, 3));
    const QList<RoomPosition> positions = runTask(client.roomPositions(home));
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions.first().userId, QStringLiteral("guest-1"));
    runTask(client.leaveRoom(home));

    // Several items are on the seeded space, but i-done is the one with the status asked for.
    const Page<Item> page = runTask(client.items(home, std::nullopt, ItemStatus::done, false, std::nullopt, std::nullopt,
                                                 std::nullopt, 50));
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items.first().id, QStringLiteral("i-done"));
    // A local answer holds everything in one page, so there is no cursor to go on with. The script
    // shows the same with limit=1, where five items come back.
    EXPECT_FALSE(page.nextCursor);
    // Just the title is set, so the patch sends one field; the stored version goes from 3 to 4,
    // and the calendar move below has to name 4.
    ItemPatch patch;
    patch.title = QStringLiteral("Buy bread");
    EXPECT_EQ(runTask(client.updateItem("i-task", patch)).version, 4);
    EXPECT_TRUE(runTask(client.markEditing("i-task", std::nullopt)).isEmpty());
    runTask(client.stopEditing("i-task"));
    // The 4 at the end is the version the caller believes is stored. A stale one is refused, as in
    // the script, where a move with version 4 against a stored 5 gives 400.
    const Item moved = runTask(client.adjustCalendar("i-task", QDateTime(QDate(2025, 3, 2), QTime(9, 0), Qt::UTC),
                                                     QDateTime(QDate(2025, 3, 2), QTime(10, 0), Qt::UTC), std::nullopt,
                                                     "one", 4));
    EXPECT_EQ(moved.dueAt, QDateTime(QDate(2025, 3, 2), QTime(10, 0), Qt::UTC));
    // Reads the item again to show that the answer of the move and the stored item are the same
    // record, although their JSON may differ in form, such as null against a missing member.
    EXPECT_EQ(runTask(client.item("i-task")), moved);
    // The new space has no items, so it needs no destination; the answer is the archived space
    // itself.
    EXPECT_EQ(runTask(client.archiveSpace(created.id, std::nullopt)).id, created.id);
    EXPECT_TRUE(runTask(client.updateProfile(QStringLiteral("Guest"), std::nullopt, std::nullopt, std::nullopt)).completed.isEmpty());
    EXPECT_EQ(runTask(client.setPresence(PresenceMode::work, Mood::good, std::nullopt, {})).mode, PresenceMode::work);
    // "device" is a choice a guest may make. The script shows the others, "cloud" and "provider",
    // refused because they need an account.
    EXPECT_EQ(runTask(client.putAiPrefs(false, AiPrefs::Choice{"device", std::nullopt, std::nullopt}, {})).consents, (QMap<QString, QString>{}));

    try {
        // Creating through the request route is refused, while the same act as a mutation is
        // accepted in the script: local items are made with applyMutation.
        runTask(client.createItem(home, "New", ItemType::task, std::nullopt, std::nullopt, std::nullopt, "app"));
        ADD_FAILURE() << "a guest cannot create items through the service";
    } catch (const ZazorClient::APIError& error) {
        EXPECT_EQ(error, LocalWorkspace::accountRequired());
    }
    // Covers the whole test: of all the operations above, the refused creation alone offered an
    // account.
    EXPECT_EQ(notices, QStringList{"items"});
}

}  // namespace local_workspace_test
