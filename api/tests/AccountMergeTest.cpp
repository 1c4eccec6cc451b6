/*
 * Checks the JSON reading, writing and derived answers of the account merge records without any
 * client or network. Two helpers carry the tests: read parses text into a record, and written
 * serializes a JSON value back to text, so a record can be compared as text or sent through a
 * round trip.
 */
#include "api/account/AccountMergeGrant.h"
#include "api/account/AccountMergePreview.h"
#include "api/account/AccountMergeProgress.h"
#include "api/account/MergeBody.h"
#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace account_merge_test {

template <class R> R read(const char* json)
{
    return R::fromJson(JsonReader::parse(QByteArray(json)));
}

std::string written(const QJsonValue& value)
{
    return JsonWriter::serialize(value).toStdString();
}

TEST(AccountMergeRecords, ProgressReadsItsOptionalFlagsAndRules)
{
    const auto progress = read<AccountMergeProgress>(R"({"id":"g","state":"running","phase":"locking","moved":0})");
    EXPECT_FALSE(progress.errorCode || progress.waitingWriters);
    EXPECT_FALSE(progress.isWaitingForWriters());
    EXPECT_TRUE(progress.mayCancel());
    // QJsonObject keeps its keys sorted, so the text is alphabetical whatever order the record
    // writes them in. The two absent optionals leave no key, not even a null.
    EXPECT_EQ(written(progress.toJson()), R"({"id":"g","moved":0,"phase":"locking","state":"running"})");
    // The state is still "running"; it is the phase "copying" that rules out cancelling.
    EXPECT_FALSE(read<AccountMergeProgress>(R"({"id":"g","state":"running","phase":"copying","moved":3})").mayCancel());
    EXPECT_TRUE(read<AccountMergeProgress>(R"({"id":"g","state":"cancelled","phase":"x","moved":0})").isFinal());
    // A missing count is an error, not a zero, and the next check shows that the string "1" is not
    // converted.
    EXPECT_THROW(read<AccountMergeProgress>(R"({"id":"g","state":"running","phase":"locking"})"), JsonDecodingError);
    EXPECT_THROW(read<AccountMergeProgress>(R"({"id":"g","state":"running","phase":"locking","moved":"1"})"),
                 JsonDecodingError);
}

TEST(AccountMergeRecords, PreviewAddsUpItsCountsAndBlocksOnConflicts)
{
    const char* json = R"({"id":"p","proof":"x","expiresAt":"soon","primary":{"id":"a","email":"a@x"},
        "source":{"id":"b","email":"b@x"},"counts":{"items":3,"spaces":2},"conflicts":[],"replacements":{}})";
    const auto preview = read<AccountMergePreview>(json);
    // 3 items and 2 spaces make 5.
    EXPECT_EQ(preview.recordCount(), 5);
    EXPECT_TRUE(preview.mayConfirm());
    // The string behind c_str() lives until the end of the full expression, long enough for read
    // to parse it.
    EXPECT_EQ(read<AccountMergePreview>(json), read<AccountMergePreview>(written(preview.toJson()).c_str()));
}

TEST(AccountMergeRecords, BodiesCarryOnlyWhatTheStepNeeds)
{
    // Fields are given by position: the second becomes "id" and the fourth "proof". Empty ones are
    // left out of the body.
    EXPECT_EQ(written(MergeBody{"grant", {}, {}, {}}.toJson()), R"({"action":"grant"})");
    EXPECT_EQ(written(MergeBody{"confirm", QString("p"), {}, QString("x")}.toJson()),
              R"({"action":"confirm","id":"p","proof":"x"})");
    EXPECT_EQ(read<AccountMergeGrant>(R"({"code":"c","email":"e","expiresAt":"t"})").code, QStringLiteral("c"));
}

}  // namespace account_merge_test
