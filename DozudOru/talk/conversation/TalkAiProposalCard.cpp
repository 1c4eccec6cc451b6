/*
 * Sets a proposal's result cards under a muted caption on a rounded surface. The proposal and both
 * callbacks are moved on into AssistantResultCards, so this widget decides nothing about opening
 * or settling. Caption and accessible name share one text, read at construction and again when the
 * language changes.
 */
#include "DozudOru/talk/conversation/TalkAiProposalCard.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace talk_ai_proposal_card {

constexpr int padding = int(Theme::Space::m);
constexpr int spacing = 6;
constexpr qreal radius = 16;

}  // namespace talk_ai_proposal_card

TalkAiProposalCard::TalkAiProposalCard(AppData& data, AssistantResult proposal, AssistantResultCards::Open open,
                                       AssistantResultCards::SettleAction settle, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this))
{
    using namespace talk_ai_proposal_card;
    setObjectName(QStringLiteral("talk.ai.proposal"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    caption_->setObjectName(QStringLiteral("talk.ai.proposal.caption"));
    caption_->setWordWrap(true);
    ThemedText::apply(caption_, TypeScale::Style::caption, Theme::textMuted());
    column->addWidget(caption_);
    // Parented to this widget, so Qt deletes the cards together with it and the reference from
    // cards() must not outlive it.
    cards_ = new AssistantResultCards(data, std::move(proposal), std::move(open), std::move(settle), this);
    column->addWidget(cards_);
    retranslate();
}

void TalkAiProposalCard::retranslate()
{
    // Read by key so that the catalogue's current language is used.
    const QString text = L10n::string(QStringLiteral("talk.ai.onlyYou"));
    caption_->setText(text);
    setAccessibleName(text);
}

void TalkAiProposalCard::paintEvent(QPaintEvent*)
{
    // Qt paints child widgets after their parent, so this surface lies beneath the caption and the
    // cards.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(QRectF(rect()), talk_ai_proposal_card::radius, talk_ai_proposal_card::radius);
}

void TalkAiProposalCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // Passed on in either case, so QWidget still handles the other kinds of change.
    QWidget::changeEvent(event);
}
