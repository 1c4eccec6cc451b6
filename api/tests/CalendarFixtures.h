/*
 * Holds JSON answers as raw text for tests to serve or parse. The samples vary on purpose-relevant
 * points: optional keys appear in one and are absent in another, some lists are empty, and some
 * times have milliseconds while others do not. The literals run over several lines, which JSON
 * allows between tokens but not inside a quoted string, so a line must not be broken within a
 * value. Being inline, the constants can be included from several sources without clashing
 * definitions.
 */
#pragma once

// Answers of the service as the calendar, guest, poll and booking operations
// receive them.

namespace calendar_fixtures {

// The entry key is the itemId, a colon and the occurrenceAt time, so a change to one of them has
// to be made in the key too. startAt has no milliseconds while dueAt does. The assignees mix two
// kinds, with a person between two users, so picking out the users gives u1 and u2 in that order.
// The external entry is a whole-day one and has plain dates instead of times.
inline const char* const page = R"({"entries":[{"key":"a1:2025-03-03T09:00:00.000Z","itemId":"a1","title":"Swim",
 "type":"event","spaceId":"s1","done":false,"startAt":"2025-03-03T08:00:00Z","dueAt":"2025-03-03T09:00:00.000Z",
 "occurrenceAt":"2025-03-03T09:00:00.000Z","version":4,"recurring":true,"current":false,"slot":true,"booked":2,
 "booking":{"id":"b1"},"guest":{"status":"declined"},"important":true,
 "assignees":[{"kind":"user","id":"u1"},{"kind":"person","id":"p1"},{"kind":"user","id":"u2"}]}],
 "external":[{"key":"x1","calendarId":"c9","title":"Holiday","allDay":true,"date":"2025-03-08",
 "endDate":"2025-03-09"}]})";

// One span mixes both time forms: its start lacks milliseconds and its end has them. Here sharing
// is a single boolean.
inline const char* const circleBusy = R"({"from":"2025-03-01T00:00:00Z","to":"2025-03-08T00:00:00Z",
 "people":[{"userId":"u2","name":"Dana","spans":[{"start":"2025-03-01T10:00:00Z","end":"2025-03-01T11:00:00.000Z"}]}],
 "mine":[],"sharing":true})";

// This person has circles but no name, an empty span list and an extra key holding null. Sharing
// is given as circle ids, with c1 in both lists and c2 only in sharable.
inline const char* const peopleBusy = R"({"from":"2025-03-01T00:00:00Z","to":"2025-03-08T00:00:00Z",
 "people":[{"userId":"u2","circles":["c1"],"spans":[],"unknown":null}],"mine":[],"sharingIn":["c1"],
 "sharable":["c1","c2"]})";

// The scope is a space, so scopeId says which one. There is no lastFetchedAt.
inline const char* const feed = R"({"id":"f1","target":"apple","scope":"space","scopeId":"s1","label":"Home",
 "createdAt":"2025-03-01T08:00:00Z"})";

// Repeats the feed above inside an items list; keep the two alike if a test compares them.
inline const char* const feeds = R"({"items":[{"id":"f1","target":"apple","scope":"space","scopeId":"s1",
 "label":"Home","createdAt":"2025-03-01T08:00:00Z"}]})";

// With scope "mine" the feed has neither scopeId nor label, but it does have lastFetchedAt, the
// reverse of the feed above.
inline const char* const feedLink = R"({"url":"webcal://feeds.example.test/f1.ics","feed":{"id":"f1",
 "target":"google","scope":"mine","createdAt":"2025-03-01T08:00:00Z","lastFetchedAt":"2025-03-02T08:00:00Z"}})";

// A hidden calendar with an error code; the list below holds the same calendar visible and without
// the error key.
inline const char* const externalCalendar = R"({"id":"e1","name":"Work","hue":210,"visible":false,
 "error":"not_ics"})";

inline const char* const externalCalendars = R"({"items":[{"id":"e1","name":"Work","hue":210,"visible":true}]})";

// One guest has no name and the other does. remindTelegram is present but null, extra is a key
// outside the rest of the page, and the item's two times differ in form, so a reader has to cope
// with all of these.
inline const char* const guestsPage = R"({"item":{"id":"a1","spaceId":"s1","type":"event","title":"Picnic",
 "status":"open","createdBy":"u1","createdAt":"2025-03-01T08:00:00.000Z","updatedAt":"2025-03-01T08:30:00Z",
 "version":3},"host":{"userId":"u1","name":"Aida","avatar":{"style":"bean"}},
 "guests":[{"userId":"u2","status":"going"},{"userId":"u3","name":"Timur","status":"invited"}],
 "viewerIsGuest":true,"inviteOpen":true,"inviteExpiresAt":"2025-03-08T00:00:00Z","remindTelegram":null,
 "extra":1})";

inline const char* const invite = R"({"url":"https://zazor.app/e/tok","expiresAt":"2025-03-08T00:00:00Z"})";

inline const char* const thread = R"({"threadId":"t1"})";

// going is zero, which is a count and must not be confused with a missing value.
inline const char* const invitePreview = R"({"title":"Picnic","going":0})";

inline const char* const accepted = R"({"itemId":"a1","spaceId":"s1","guest":true})";

// Both users are participants but only u2 has answered, and that answer refers to the option by
// its id, o1. Renaming the option means changing both places.
inline const char* const poll = R"({"id":"p1","circleId":"c1","spaceId":"s1","title":"Dinner","createdBy":"u1",
 "options":[{"id":"o1","start":"2025-03-05T17:00:00Z","end":"2025-03-05T19:00:00Z"}],"participants":["u1","u2"],
 "answers":[{"userId":"u2","optionId":"o1","value":"maybe"}],"status":"open","createdAt":"2025-03-01T08:00:00Z"})";

// The fixed status comes with fixedOptionId, a key the open poll above does not have. The three
// lists are present but empty.
inline const char* const pollList = R"({"items":[{"id":"p1","circleId":"c1","spaceId":"s1","title":"Dinner",
 "createdBy":"u1","options":[],"participants":[],"answers":[],"status":"fixed","fixedOptionId":"o1",
 "createdAt":"2025-03-01T08:00:00Z"}]})";

// gapMinutes is a real zero. The Google calendar is available yet not connected, and still reports
// one stuck entry.
inline const char* const bookingPage = R"({"capacity":2,"minHoursAhead":12,"maxDaysAhead":14,"gapMinutes":0,
 "meetingMode":"google_meet","itemId":"a1","open":true,"bookable":true,"upcoming":3,
 "googleCalendar":{"available":true,"connected":false,"stuck":1}})";

// The fullest booking: cancelled, with a reason and the side that did it, plus a meeting and a
// proposal. The proposed time is one day later and keeps the length of 30 minutes. The person has
// no name, while the host does.
inline const char* const booking = R"({"id":"b1","itemId":"a1","title":"Consultation",
 "start":"2025-03-05T10:00:00Z","end":"2025-03-05T10:30:00Z","status":"cancelled","cancelReason":"host_unavailable",
 "cancelledBy":"host","host":{"userId":"u1","name":"Aida"},"person":{"userId":"u9"},
 "meeting":{"mode":"zazor","status":"ready","threadId":"t7"},
 "proposal":{"start":"2025-03-06T10:00:00Z","end":"2025-03-06T10:30:00Z","by":"guest"},
 "createdAt":"2025-03-01T08:00:00Z"})";

// A confirmed booking without the cancel, meeting and proposal keys. Here the host is the one
// without a name, and nextCursor shows that another page follows.
inline const char* const bookingList = R"({"items":[{"id":"b1","itemId":"a1","title":"Consultation",
 "start":"2025-03-05T10:00:00Z","end":"2025-03-05T10:30:00Z","status":"confirmed",
 "host":{"userId":"u1"},"person":{"userId":"u9","name":"Ruslan"},"createdAt":"2025-03-01T08:00:00Z"}],
 "nextCursor":"n2"})";

// No place is free out of two, and mine holds a booking id rather than a boolean.
inline const char* const moveOptions = R"({"meetings":[{"start":"2025-03-07T10:00:00Z",
 "end":"2025-03-07T10:30:00Z","free":0,"capacity":2,"mine":"b1"}]})";

// Two bookings fill the capacity of two, which agrees with the state "booked". The first has only
// an id, so the name is optional.
inline const char* const preview = R"({"meetings":[{"start":"2025-03-07T10:00:00Z","end":"2025-03-07T10:30:00Z",
 "state":"booked","capacity":2,"bookings":[{"id":"b1"},{"id":"b2","name":"Ruslan"}]}]})";

// mine is an explicit null here, not a missing key, and meetings is empty.
inline const char* const publicPage = R"({"title":"Consultation","meetings":[],"blocked":false,
 "viewerIsHost":false,"mine":null,"meetingMode":"zazor"})";

inline const char* const googleStatus = R"({"available":true,"connected":true,"email":"a@b.c","stuck":0})";

inline const char* const googleConnect = R"({"url":"https://accounts.example.test/consent?x=1"})";

// The list of names is empty but present, and the hint sits one level down under its own key.
inline const char* const discovery = R"({"hint":{"id":"h1","place":"today","names":[]}})";

} // namespace calendar_fixtures
