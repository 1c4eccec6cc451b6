/*
 * Holds sample JSON answers as text constants, which the operation tests feed to the client as
 * response bodies. Some tests also edit the text by searching for an exact piece, and one constant
 * is parsed as input as well, so spacing and member order inside the strings matter. Values that a
 * test asserts, such as counts, cursors and versions, have to change together with that test.
 */
#pragma once

// Answers of the service as the item, circle and account operations receive
// them, shared by the operation tests.

namespace zazor_client_items_fixtures {

// One date has a fraction and the other has none, so decoding an item needs both forms to be
// accepted.
inline const char* const item = R"({"id":"a1","spaceId":"s1","type":"task","title":"Buy milk","status":"open",
 "steps":[{"id":"st1","title":"Oat","done":false}],"createdBy":"u1","createdAt":"2025-03-01T08:00:00.000Z",
 "updatedAt":"2025-03-01T08:30:00Z","version":12})";

// The cursor n2 is read by a test, since the item list is given out as a page.
inline const char* const itemPage = R"({"items":[{"id":"a1","spaceId":"s1","type":"task","title":"Buy milk",
 "status":"open","createdBy":"u1","createdAt":"2025-03-01T08:00:00.000Z","updatedAt":"2025-03-01T08:30:00.000Z",
 "version":12}],"nextCursor":"n2"})";

// There is no resync member; the reader then takes it as false. The more member, in contrast, must
// be present.
inline const char* const syncPage = R"({"items":[],"deleted":["a9"],"spaces":[{"id":"s1","ownOnly":false}],
 "cursor":"c-41","more":true})";

// One result carries an item and the other a code with a limit. Tests replace the quoted word
// rejected and the version 13 here; both pieces occur once, so an edit touches a single result.
inline const char* const pushResults = R"({"results":[{"mutationId":"m1","status":"merged",
 "rejectedFields":["title","dueAt"],"item":{"id":"a1","spaceId":"s1","type":"task","title":"Buy milk",
 "status":"open","createdBy":"u1","createdAt":"2025-03-01T08:00:00.000Z","updatedAt":"2025-03-01T08:30:00.000Z",
 "version":13}},{"mutationId":"m2","status":"rejected","code":"steps_too_many","message":"Too many steps",
 "limit":50}]})";

inline const char* const person = R"({"id":"p1","circleId":"c1","kind":"child","name":"Ali","mood":"good"})";

// A next cursor stands here although the persons operation gives the list alone and asks for no
// further page.
inline const char* const personPage = R"({"items":[{"id":"p1","circleId":"c1","kind":"child","name":"Ali"},
 {"id":"p2","circleId":"c1","kind":"pet","name":"Barsik"}],"nextCursor":"more"})";

// The second member has an alias and the first has none, so both cases are read.
inline const char* const circle = R"({"id":"c1","kind":"family","name":"Home","ownerId":"u1","fundBalance":40,
 "seatsLimit":6,"members":[{"userId":"u1","role":"owner","status":"active"},
 {"userId":"u2","role":"admin","status":"active","alias":"Mum"}],"membersFurnish":true})";

inline const char* const member = R"({"userId":"u2","role":"viewer","status":"active","alias":"Mum"})";

inline const char* const membership = R"({"rotatedSpaces":[{"spaceId":"s2","keyEpoch":3}]})";

// No personName is given, and the decoded preview leaves it empty.
inline const char* const invitePreview = R"({"circleName":"Home","circleKind":"family","role":"member",
 "invitedByName":"Dana","expiresAt":"2025-03-08T00:00:00.000Z","valid":true})";

inline const char* const telegramState = R"({"enabled":true,"botUsername":"zazor_bot",
 "link":{"linkedAt":"2025-02-01T10:00:00.000Z","blocked":false,"notifyVia":"telegram","firstName":"Dana"}})";

inline const char* const telegramStart = R"({"url":"https://t.me/zazor_bot?start=abc",
 "expiresAt":"2025-03-01T09:00:00.000Z"})";

inline const char* const deletionState = R"({"deleting":true,"purgeAt":"2025-04-01T00:00:00.000Z"})";

inline const char* const deletion = R"({"purgeAt":"2025-04-01T00:00:00.000Z"})";

// The outcome postponed is read as unknown instead of failing. The totals at the end are the
// answer's own: done is 4 although only one listed mark is done.
inline const char* const marks = R"({"marks":[
 {"at":"2025-03-01T08:00:00.000Z","outcome":"done","by":"u1","source":"mark"},
 {"at":"2025-03-02T08:00:00Z","outcome":"postponed","source":"auto"}],
 "course":{"index":2,"position":3,"total":7,"start":"2025-02-27T08:00:00.000Z","last":"2025-03-05T08:00:00.000Z"},
 "done":4,"skipped":1})";

// The older revision names no actor. Its snapshot ends with version 6 and a closing brace, a piece
// that occurs once because the revision's own version 6 is followed by a comma; a test relies on
// that to spoil only the snapshot.
inline const char* const history = R"({"revisions":[{"version":7,"changedAt":"2025-02-28T12:00:00.000Z",
 "actorId":"u2","fields":["title","dueAt"],"snapshot":{"id":"a1","spaceId":"s1","type":"task","title":"Milk",
 "status":"open","createdBy":"u1","createdAt":"2025-02-27T08:00:00.000Z","updatedAt":"2025-02-28T12:00:00.000Z",
 "version":7}},{"version":6,"changedAt":"2025-02-27T08:00:00.000Z","fields":[],"snapshot":{"id":"a1",
 "spaceId":"s1","type":"task","title":"Milk?","status":"open","createdBy":"u1",
 "createdAt":"2025-02-27T08:00:00.000Z","updatedAt":"2025-02-27T08:00:00.000Z","version":6}}]})";

inline const char* const limits = R"({"maxSteps":50,"maxStepTitleLength":2000})";

inline const char* const filesConfig = R"({"attachmentsEnabled":true,"maxPerItem":10,"maxItemMb":25})";

inline const char* const withLook = R"({"look":{"preset":"sea","banner":{"id":"b1","width":1200,"height":400}}})";

inline const char* const space = R"({"id":"s1","owner":{"kind":"user","id":"u1"},"kind":"personal","name":"Me",
 "modules":[],"encMode":"none","keyEpoch":0,"memberScope":"all"})";

inline const char* const inviteCreated = R"({"invite":{"id":"inv1","circleId":"c1","role":"member",
 "expiresAt":"2025-03-08T00:00:00.000Z"},"url":"https://zazor.app/i/abc"})";

inline const char* const editors = R"({"editors":[{"userId":"u2","name":"Dana","field":"title",
 "since":"2025-03-01T08:29:00.000Z"}]})";

inline const char* const presenceState = R"({"mode":"work","mood":"good","spaceIds":["s1"],
 "updatedAt":"2025-03-01T08:00:00.000Z"})";

inline const char* const people = R"({"people":[{"userId":"u2","mode":"gym","name":"Dana"}]})";

inline const char* const activity = R"({"items":[{"key":"k1","kind":"done","itemId":"a1","title":"Buy milk",
 "spaceId":"s1","by":"u2","at":"2025-03-01T08:00:00.000Z"}]})";

inline const char* const onboarding = R"({"completed":["name"],"pending":["avatar","island"]})";

inline const char* const dailies = R"({"day":"2025-03-01","items":[{"id":"d1","scope":"me","progress":3,"goal":3,
 "reward":5,"done":true,"claimed":true}]})";

inline const char* const drafts = R"({"by":"cloud","drafts":[],"fellBack":false,"limited":false})";

inline const char* const aiPrefs = R"({"single":true,"all":{"kind":"remote","provider":"openai"},"features":{},
 "consents":{}})";

inline const char* const aiKeys = R"({"items":[{"provider":"openai","hint":"sk-...abcd","state":"ok"}]})";

// Storing a key gives out only the models, yet the key member is required.
inline const char* const storedKey = R"({"key":{"provider":"openai","hint":"sk-...abcd","state":"ok"},
 "models":["gpt-a","gpt-b"]})";

inline const char* const models = R"({"items":["m1","m2"]})";

// Both coordinates are exact in binary, so a test may compare them with plain equality.
inline const char* const positions = R"({"items":[{"userId":"u1","x":0.5,"y":0.25}]})";

inline const char* const guide = R"({"enabled":true,"stories":[]})";

inline const char* const whatsappState = R"({"enabled":true,"notificationsAvailable":true,
 "link":{"last4":"4321","notifications":false}})";

inline const char* const habit = R"({"id":"h1","spaceId":"s1","title":"Read","kind":"build","icon":"book",
 "target":5,"plan":[],"privacy":{"mode":"me","people":[],"show":{"name":true,"streak":true,"week":true,
 "slips":false}},"triggers":["evening"],"createdAt":"2025-02-01T00:00:00.000Z"})";

// No title is sent, and the quoted g1 occurs once, so a test can turn a copy into goal g2 by
// replacing it.
inline const char* const goal = R"({"id":"g1","spaceId":"s1","ownerId":"u1","hideTitle":false,"status":"open",
 "createdAt":"2025-02-01T00:00:00.000Z","viewer":"owner","steps":[{"itemId":"a1","title":"Buy milk",
 "spaceId":"s1","assignees":[],"done":false,"createdBy":"u1"}]})";

// The supported habit has no title; it reads as absent.
inline const char* const habitsPage = R"({"habits":[],"marks":[{"habitId":"h1","date":"2025-03-09","value":"held",
 "trigger":"stress"}],"supported":[{"id":"h7","ownerId":"u2","kind":"quit","icon":"phone","stage":"sprout",
 "week":{"used":1,"limit":3}}],"sprouts":[{"spaceId":"s1","stage":"bloom"}]})";

inline const char* const markResponse = R"({"mark":{"habitId":"h1","date":"2025-03-09","value":"done"},"energy":2})";

// Serves as input and as expected body, so reading and writing it must neither add nor lose a
// member.
inline const char* const moduleAction = R"({"id":"act1","module":"habit","action":"mark","targetId":"h1",
 "spaceId":"s1","title":"Read","date":"2025-03-09","markValue":"done","offsetMinutes":300})";

}  // namespace zazor_client_items_fixtures
