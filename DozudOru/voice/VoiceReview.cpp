/*
 * Turns a ready inbox entry into the editable review of its drafts and turns edited drafts back
 * into the form the inbox keeps. The two directions are not symmetrical: of() copies the whole
 * entry, stored() only the drafts.
 */
#include "DozudOru/voice/VoiceReview.h"

VoiceReview VoiceReview::of(const VoiceInboxEntry& entry, QString spaceId, QString spaceName)
{
    VoiceReview review;
    review.entryId = entry.id();
    review.transcript = entry.transcript();
    for (const VoiceInboxEntry::Draft& draft : entry.drafts())
        review.drafts.append(draft.reviewed());
    review.spaceId = std::move(spaceId);
    review.spaceName = std::move(spaceName);
    review.byModel = entry.byModel();
    // A word this program does not know reads as none.
    if (entry.moderation())
        review.moderation = fromRaw<ModerationFallback>(*entry.moderation());
    review.explanation = entry.explanation();
    review.dump = entry.isList();
    // An entry without a mode counts as parsed by the phrase rules, the same default as the field
    // has.
    review.mode = entry.mode().value_or(QStringLiteral("rules"));
    return review;
}

QList<VoiceInboxEntry::Draft> VoiceReview::stored(const QList<Draft>& drafts)
{
    QList<VoiceInboxEntry::Draft> kept;
    for (const Draft& draft : drafts)
        kept.append(VoiceInboxEntry::Draft::of(draft));
    return kept;
}
