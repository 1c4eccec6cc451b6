#pragma once

#include "DozudOru/talk/conversation/TalkDraftStore.h"

class LocalStore;

// The composer drafts of an account, kept in its local store.
class TalkStoredDrafts final : public TalkDraftStore {
public:
    explicit TalkStoredDrafts(LocalStore& store) : store_(store) {}

    std::optional<Draft> load(const QString& threadId) override;
    void save(const QString& threadId, const Draft& draft) override;
    void removeIfUnchanged(const QString& threadId, const Draft& sent) override;

private:
    LocalStore& store_;
};
