/*
 * Checks how a voice draft becomes the AiDraft record, and when two drafts count as equal.
 * completeDraft builds the record from the draft's own fields when there are no details; otherwise
 * it starts from the details and lays the draft's title and due date over them.
 */
#include "ZazorKit/voice/VoiceDraftsDraft.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace voice_drafts_draft_test {

using Components::Schemas::AiDraft;

Recurrence weekly()
{
    // Sets the frequency alone; the record made from this rule must still come out with an
    // interval of 1.
    Recurrence rule;
    rule.freq = Recurrence::Freq::weekly;
    return rule;
}

AiDraft details()
{
    // Each value differs from what the override test puts in its draft, so the result shows which
    // side a field came from.
    AiDraft record;
    record.title = QStringLiteral("Отчёт");
    record.source = QStringLiteral("сдать отчёт");
    record.due = QStringLiteral("2025-03-01T06:00:00Z");
    record.notes = QStringLiteral("таблица");
    AiDraft::RecurrencePayload daily;
    daily.freq = AiDraft::RecurrencePayload::FreqPayload::daily;
    daily.interval = 2;
    record.recurrence = daily;
    return record;
}

TEST(VoiceDraftsDraftTest, CompleteDraftWithoutDetailsCarriesTitleSourceDueAndRepeat)
{
    const VoiceDrafts::Draft bare(QStringLiteral("Хлеб"), std::nullopt, std::nullopt, QStringLiteral("хлеб"));
    AiDraft expected;
    expected.title = QStringLiteral("Хлеб");
    expected.source = QStringLiteral("хлеб");
    EXPECT_EQ(bare.completeDraft(), expected);

    // The extra 250 ms must vanish: the record's due text ends at whole seconds.
    const QDateTime due(QDate(2025, 3, 1), QTime(6, 0, 0, 250), QTimeZone::utc());
    const VoiceDrafts::Draft timed(QStringLiteral("Хлеб"), due, weekly(), QStringLiteral("хлеб"));
    const AiDraft record = timed.completeDraft();
    EXPECT_EQ(record.due, QStringLiteral("2025-03-01T06:00:00Z"));
    ASSERT_TRUE(record.recurrence);
    EXPECT_EQ(record.recurrence->freq, AiDraft::RecurrencePayload::FreqPayload::weekly);
    EXPECT_EQ(record.recurrence->interval, 1);
}

TEST(VoiceDraftsDraftTest, EditsOverrideDetailsExceptTheRepeatRule)
{
    VoiceDrafts::Draft draft(QStringLiteral("Сдать отчёт"), std::nullopt, weekly(), QStringLiteral("сдать"), details());
    const AiDraft record = draft.completeDraft();
    EXPECT_EQ(record.title, QStringLiteral("Сдать отчёт"));
    EXPECT_FALSE(record.due) << "the person cleared the due date";
    // The draft repeats weekly and the details every 2 days; the details win here, as they do for
    // the source.
    EXPECT_EQ(record.recurrence, details().recurrence);
    EXPECT_EQ(record.notes, details().notes);
    EXPECT_EQ(record.source, details().source);
}

TEST(VoiceDraftsDraftTest, EqualityIgnoresTheIdentifier)
{
    const VoiceDrafts::Draft a(QStringLiteral("Хлеб"), std::nullopt, weekly(), QStringLiteral("хлеб"));
    const VoiceDrafts::Draft b(QStringLiteral("Хлеб"), std::nullopt, weekly(), QStringLiteral("хлеб"));
    // Two drafts built from the same values still get separate identifiers, so equality has to
    // leave them out.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, VoiceDrafts::Draft(QStringLiteral("Хлеб"), std::nullopt, std::nullopt, QStringLiteral("хлеб")));
}

}  // namespace voice_drafts_draft_test
