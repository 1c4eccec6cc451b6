/*
 * Checks operator== and qHash of the schema records, with a test for each kind of member: texts,
 * absent optionals, lists, doubles and dates, shared lists, maps, choices and enum words. Small
 * builders make records that are alike except for the member under test, so a failed expectation
 * points to the rule for that member. Several tests compare hashes next to equality, because QSet
 * and QHash find an element only when equal values also hash alike.
 */
#include "api/schema/Schemas/AiChatEvent.h"
#include "api/schema/Schemas/AiFeature.h"
#include "api/schema/Schemas/AiModels.h"
#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/Item.h"
#include "api/schema/Schemas/Schedule.h"
#include "api/schema/Schemas/StartTalkRecordingAnalysis.h"
#include "api/schema/Schemas/TalkBlockList.h"
#include "api/schema/Schemas/TalkInviteLink.h"
#include "api/schema/Schemas/UpdateExternalCalendarBody.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace schema_equality_test {

using Components::Schemas::AiChatEvent;
using Components::Schemas::AiFeature;
using Components::Schemas::AiModels;
using Components::Schemas::AnalyticsBatch;
using Components::Schemas::AvatarSpec;
using Components::Schemas::FinanceImportPreview;
using Components::Schemas::FinanceOperation;
using Components::Schemas::Item;
using Components::Schemas::ItemSpot;
using Components::Schemas::Schedule;
using Components::Schemas::ScheduleSlot;
using Components::Schemas::StartTalkRecordingAnalysis;
using Components::Schemas::TalkBlockList;
using Components::Schemas::TalkInviteLink;
using Components::Schemas::TalkPerson;
using Components::Schemas::UpdateExternalCalendarBody;
using Components::Schemas::WorldConfig;
using Components::Schemas::allCases;
using Components::Schemas::fromRaw;

// The same word in two spellings: "é" as the single code point U+00E9, and as "e" followed by the
// combining accent U+0301. That is 4 code units against 5, so QString's own operator== finds them
// different and a record that merely forwarded to it would fail the first test.
const QString kComposed = QStringLiteral("caf\u00e9");
const QString kDecomposed = QStringLiteral("cafe\u0301");
// NaN is unequal to itself, so it shows whether a comparison reached the double or was settled
// before that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

AiFeature feature(const QString& id)
{
    return AiFeature{id, true};
}

// Gives separate but equal records on each call, with `rate` left unset, so a test can set that
// one member and compare with a fresh operation.
FinanceOperation operation()
{
    FinanceOperation op;
    op.id = QStringLiteral("op1");
    op.at = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    op.from = {QStringLiteral("acc"), QStringLiteral("EUR"), QStringLiteral("10.00")};
    op.objectIds = {QStringLiteral("o1")};
    op.updatedAt = op.at;
    return op;
}

// The number sits inside the avatar of a person, so a list of persons differs by it only if the
// comparison goes down through each level.
TalkPerson person(double v)
{
    AvatarSpec avatar;
    avatar.v = v;
    return TalkPerson{QStringLiteral("u1"), QStringLiteral("Ann"), avatar, std::nullopt};
}

TEST(SchemaEquality, TextsCompareByCanonicalEquivalence)
{
    EXPECT_EQ(feature(kComposed), feature(kDecomposed));
    EXPECT_EQ(qHash(feature(kComposed)), qHash(feature(kDecomposed)));
    // The set keeps one element only if the second spelling gets the same hash and then also
    // compares equal.
    EXPECT_EQ(QSet<AiFeature>({feature(kComposed), feature(kDecomposed)}).size(), 1);
    // Equivalence stops at canonical forms: letter case, a trailing space and a missing accent
    // still make texts differ.
    EXPECT_NE(feature(QStringLiteral("Cafe")), feature(QStringLiteral("cafe")));
    EXPECT_NE(feature(QStringLiteral("cafe")), feature(QStringLiteral("cafe ")));
    EXPECT_NE(feature(QStringLiteral("cafe")), feature(QStringLiteral("caf\u00e9")));
}

TEST(SchemaEquality, AnAbsentOptionalNeverEqualsAPresentOne)
{
    FinanceOperation withRate = operation();
    withRate.rate = QStringLiteral("1.1");
    EXPECT_EQ(operation(), operation());
    EXPECT_NE(operation(), withRate);
    FinanceOperation emptyRate = operation();
    // An empty text is a present value and must stay apart from no rate at all.
    emptyRate.rate = QString();
    EXPECT_NE(operation(), emptyRate);

    // The same rule for `false` and, further down, for an empty list: neither may pass for an
    // absent member. The extra parentheses keep the macro from splitting its arguments at the
    // comma between the braces.
    EXPECT_NE(UpdateExternalCalendarBody{}, (UpdateExternalCalendarBody{std::nullopt, false}));
    WorldConfig config;
    WorldConfig emptyOwned = config;
    emptyOwned.owned = QList<WorldConfig::OwnedPayloadPayload>();
    EXPECT_NE(config, emptyOwned);
}

TEST(SchemaEquality, ListsComparePairwiseInOrder)
{
    const auto models = [](QStringList items) { return AiModels{QList<QString>(items)}; };
    EXPECT_EQ(models({"a", "b"}), models({"a", "b"}));
    EXPECT_NE(models({"a", "b"}), models({"a"}));
    // The shorter list is tried on both sides, since a comparison that walked only the left one
    // would accept it as a prefix of the right.
    EXPECT_NE(models({"a"}), models({"a", "b"}));
    EXPECT_NE(models({"a", "b"}), models({"b", "a"}));
    EXPECT_EQ(models({}), models({}));
}

TEST(SchemaEquality, DoublesAndDatesCompareExactly)
{
    Item item;
    // Even a plain copy differs once it holds a NaN, so such an item can't be found again by
    // value.
    item.spot = ItemSpot{kNaN, 1};
    const Item copy = item;
    EXPECT_NE(item, copy);

    Item positive;
    positive.spot = ItemSpot{0.0, 1};
    Item negative;
    // 0.0 and -0.0 are equal as doubles but differ in the sign bit, so a hash taken from the raw
    // bytes would give equal items different hashes.
    negative.spot = ItemSpot{-0.0, 1};
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(qHash(positive), qHash(negative));

    // One millisecond is enough to differ, while the offset is not: 12:00:00.001 UTC and
    // 13:00:00.001 at +3600 seconds are the same instant.
    const QDateTime at(QDate(2024, 5, 1), QTime(12, 0, 0, 1), Qt::UTC);
    EXPECT_NE((TalkInviteLink{"t", at}), (TalkInviteLink{"t", at.addMSecs(1)}));
    EXPECT_EQ((TalkInviteLink{"t", at}), (TalkInviteLink{"t", at.toOffsetFromUtc(3600)}));
}

TEST(SchemaEquality, ASharedListIsEqualToItselfEvenHoldingNaN)
{
    TalkBlockList list{{person(kNaN)}};
    const TalkBlockList copy = list;  // shares the stored list
    // QList answers true at once when both sides point to the same storage, so the NaN is never
    // looked at.
    EXPECT_EQ(list, copy);
    // Built apart, this list has storage of its own; now the persons are compared and the NaN
    // makes them differ.
    const TalkBlockList separate{{person(kNaN)}};
    EXPECT_NE(list, separate);
    EXPECT_EQ((TalkBlockList{{person(2)}}), (TalkBlockList{{person(2)}}));
}

TEST(SchemaEquality, MapsCompareByEntriesWhateverTheirOrder)
{
    const QList<ScheduleSlot> morning{{QStringLiteral("09:00"), QStringLiteral("12:00")}};
    const QList<ScheduleSlot> evening{{QStringLiteral("18:00"), QStringLiteral("20:00")}};
    // Both maps get the same two entries in opposite order, and neither equality nor the hash may
    // depend on that order.
    Schedule::ByWeekdayPayload a;
    a.additionalProperties.insert(QStringLiteral("1"), morning);
    a.additionalProperties.insert(QStringLiteral("5"), evening);
    Schedule::ByWeekdayPayload b;
    b.additionalProperties.insert(QStringLiteral("5"), evening);
    b.additionalProperties.insert(QStringLiteral("1"), morning);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    Schedule::ByWeekdayPayload more = b;
    // A weekday with no slots still counts as an entry, which makes three keys against two.
    more.additionalProperties.insert(QStringLiteral("7"), {});
    EXPECT_NE(a, more);
    EXPECT_NE(more, a);

    // Keys follow the text rule as well: either spelling names the same key, in the comparison and
    // in the hash.
    Schedule::DatesPayload composed;
    composed.additionalProperties.insert(kComposed, morning);
    Schedule::DatesPayload decomposed;
    decomposed.additionalProperties.insert(kDecomposed, morning);
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
}

TEST(SchemaEquality, ChoicesOfDifferentCasesDiffer)
{
    // Both payloads hold the text "x", so the choices differ by the case they hold and not by
    // their content.
    AiChatEvent::Case3Payload partial;
    partial.image = QStringLiteral("x");
    AiChatEvent::Case5Payload error;
    error.code = QStringLiteral("x");
    EXPECT_NE(AiChatEvent(partial), AiChatEvent(error));
    EXPECT_EQ(AiChatEvent(partial), AiChatEvent(partial));
    EXPECT_EQ(qHash(AiChatEvent(error)), qHash(AiChatEvent(error)));
    AiChatEvent::Case5Payload other;
    other.code = QStringLiteral("y");
    EXPECT_NE(AiChatEvent(error), AiChatEvent(other));
}

TEST(SchemaEquality, WordsAndKeysConvertFromTextAndBack)
{
    using Surface = StartTalkRecordingAnalysis::SurfacePayload;
    EXPECT_EQ(fromRaw<Surface>(u"macos"), Surface::macos);
    EXPECT_EQ(fromRaw<Surface>(u"web"), Surface::web);
    // Words match in full: other capitals, a shortened word, the empty text and a trailing space
    // all give no value.
    for (const char16_t* text : {u"MacOS", u"mac", u"", u"macos "})
        EXPECT_FALSE(fromRaw<Surface>(text).has_value());
    // A text canonically equivalent to a word names its case: U+037E is the
    // Greek question mark, whose canonical form is ";".
    EXPECT_EQ(fromRaw<FinanceImportPreview::FormatPayload::DelimiterPayload>(u"\u037e"),
              FinanceImportPreview::FormatPayload::DelimiterPayload::_semi_);

    using Channel = AnalyticsBatch::AppChannelPayload;
    EXPECT_EQ(allCases<Channel>().size(), 9);
    // The order of the cases is fixed too, so a case added or moved before googlePlay breaks this
    // expectation.
    EXPECT_EQ(allCases<Channel>().at(5), Channel::googlePlay);
    EXPECT_EQ(toRaw(Channel::googlePlay), QStringLiteral("google_play"));
    EXPECT_EQ(QSet<Channel>({Channel::googlePlay, Channel::store, Channel::googlePlay}).size(), 2);

    // The underscore belongs to the C++ name alone. The text is "type", and reading "_type" finds
    // no key.
    EXPECT_EQ(toRaw(Item::CodingKeys::_type), QStringLiteral("type"));
    EXPECT_EQ(fromRaw<Item::CodingKeys>(u"type"), Item::CodingKeys::_type);
    EXPECT_FALSE(fromRaw<Item::CodingKeys>(u"_type").has_value());
    EXPECT_EQ(toRaw(FinanceImportPreview::CodingKeys::_import), QStringLiteral("import"));
}

}  // namespace schema_equality_test
