#pragma once

#include "DozudOru/assistant/cards/AssistantResultCards.h"

#include <QtWidgets/QWidget>

class AppData;
class QLabel;

// The chat AI's proposal that only the user sees, over the composer: a
// muted line saying so, then the result cards of the proposal on a rounded
// surface. The owner's settle action decides when the card goes away.
class TalkAiProposalCard : public QWidget {
    Q_OBJECT
public:
    TalkAiProposalCard(AppData& data, AssistantResult proposal, AssistantResultCards::Open open,
                       AssistantResultCards::SettleAction settle, QWidget* parent = nullptr);

    AssistantResultCards& cards() const { return *cards_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* caption_;
    AssistantResultCards* cards_;
};
