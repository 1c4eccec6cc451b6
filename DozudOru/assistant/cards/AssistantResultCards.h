#pragma once

#include "DozudOru/assistant/cards/ResultCardsModel.h"
#include "ZazorKit/routes/Route.h"
#include "api/ai/ChatMessage.h"
#include "api/records/AvatarTraits.h"

#include <QtWidgets/QFrame>

#include <functional>

class AppData;
class QVBoxLayout;
class SheetHost;
class SpringValue;

// The cards under an assistant reply that carries a result: every proposal
// as a card or a row, the user's choices, the apply and the row actions.
// Made from one chat message (its note and applied tasks say whether it was
// settled) or directly from a proposal; either way the owner's settle
// action records the outcome, and `settled` says it did.
class AssistantResultCards : public QFrame {
    Q_OBJECT
public:
    using SettleAction = ResultCardsModel::SettleAction;
    using Open = std::function<void(const Route&)>;

    // A reply of the assistant chat: `settle` records the note and the
    // applied tasks on `message`.
    AssistantResultCards(AppData& data, const ChatMessage& message, AssistantResult result, Open open,
                         SettleAction settle, QWidget* parent = nullptr);
    // A proposal with no settled state of its own.
    AssistantResultCards(AppData& data, AssistantResult result, Open open, SettleAction settle,
                         QWidget* parent = nullptr);
    ~AssistantResultCards() override;

    ResultCardsModel& model() const { return *model_; }
    // The user's own avatar, drawn by the status sheet the cards open.
    void setUserAvatar(std::optional<AvatarTraits> avatar) { userAvatar_ = std::move(avatar); }

Q_SIGNALS:
    // The owner recorded what became of the proposals.
    void settled();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AssistantResultCards(AppData& data, AssistantResult result, Open open, SettleAction settle,
                         std::optional<QString> note, QList<ResultCardsModel::AppliedTask> applied, QWidget* parent);
    // Builds the content again from the model, after the event that changed it.
    void scheduleRebuild();
    void rebuild();
    // Moves the card from its height before a change of `editing` to its new one.
    void swapInMotion(int heightBefore);
    void buildMainBlock(QVBoxLayout* into);
    void buildRows(QVBoxLayout* into);
    void buildResultButtons(QVBoxLayout* into);
    void bindSheets();

    ResultCardsModel* model_;
    Open open_;
    QWidget* content_ = nullptr;
    QVBoxLayout* layout_;
    bool rebuildPending_ = false;
    // `editing` as last built, none before the first build.
    std::optional<bool> shownEditing_;
    SpringValue* editingMotion_ = nullptr;
    SheetHost* spaceSheet_;
    SheetHost* dateSheet_;
    SheetHost* statusSheet_;
    SheetHost* personSheet_;
    std::optional<AvatarTraits> userAvatar_;
};
