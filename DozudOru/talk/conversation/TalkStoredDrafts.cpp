/*
 * Adapts the draft store's interface to TalkComposerDraft, converting between the two draft types
 * and passing on store_ and the thread id.
 */
#include "DozudOru/talk/conversation/TalkStoredDrafts.h"

#include "DozudOru/talk/text/TalkComposerDraft.h"

std::optional<TalkDraftStore::Draft> TalkStoredDrafts::load(const QString& threadId)
{
    const std::optional<TalkComposerDraft> kept = TalkComposerDraft::load(store_, threadId);
    // No kept draft gives no value, which callers can tell from an empty text.
    if (!kept)
        return std::nullopt;
    return Draft{kept->text, kept->replyTo};
}

void TalkStoredDrafts::save(const QString& threadId, const Draft& draft)
{
    TalkComposerDraft{draft.text, draft.replyTo}.save(store_, threadId);
}

void TalkStoredDrafts::removeIfUnchanged(const QString& threadId, const Draft& sent)
{
    TalkComposerDraft{sent.text, sent.replyTo}.removeIfUnchanged(store_, threadId);
}
