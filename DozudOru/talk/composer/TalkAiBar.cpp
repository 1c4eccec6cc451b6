/*
 * Builds a wrapped-text bar whose content is read from the composer model. refresh() is the one
 * place that copies model state into the labels and toggles; the constructor and a language change
 * both end in it. A toggle's click only alters the model, so refresh() has to run afterwards for
 * the words to follow. Showing and hiding go through showBar(), which remembers the last wish so
 * that repeated refreshes do not restart a fade. Since the labels wrap, the minimum height is
 * worked out again after each refresh and each resize.
 */
#include "DozudOru/talk/composer/TalkAiBar.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/talk/composer/TalkAiMascot.h"
#include "DozudOru/talk/composer/TalkAiToggle.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace talk_ai_bar {

constexpr std::chrono::milliseconds fadeDuration{200};

// Word wrap makes a label's height depend on its width, which is why fitHeight() is needed at all.
QLabel* line(QWidget* parent, TypeScale::Style style, const DynamicColor& colour, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::font(style, weight), colour);
    return label;
}

}  // namespace talk_ai_bar

TalkAiBar::TalkAiBar(TalkComposerModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("talk.aiBar"));
    PaintedFill::declare(this, Theme::surface2());
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(22, 10, 22, 10);
    row_->setSpacing(10);
    row_->addWidget(new TalkAiMascot(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = talk_ai_bar::line(this, TypeScale::Style::caption, Theme::text(), QFont::DemiBold);
    transfer_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::text());
    remaining_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::textMuted());
    unavailable_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::warning());
    history_ = new TalkAiToggle(QStringLiteral("talk.ai.chatHistory"), this);
    callNotes_ = new TalkAiToggle(QStringLiteral("talk.ai.callNotes"), this);
    for (QWidget* widget : {static_cast<QWidget*>(title_), static_cast<QWidget*>(transfer_),
                            static_cast<QWidget*>(remaining_), static_cast<QWidget*>(unavailable_)})
        column->addWidget(widget);
    // Each toggle on a line of its own, a little apart from the line above.
    for (TalkAiToggle* toggle : {history_, callNotes_}) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 4, 0, 0);
        line->addWidget(toggle);
        line->addStretch();
        column->addLayout(line);
    }
    // Stretch 1 gives the column the spare width, so a control added later by setTrailing() ends
    // up at the right edge.
    row_->addLayout(column, 1);
    // A checkable button flips itself on a click; refresh() then sets the checked state from the
    // model, which has the last word.
    connect(history_, &TalkAiToggle::clicked, this, [this] { model_.toggleChatHistory(); });
    connect(callNotes_, &TalkAiToggle::clicked, this, [this] { model_.toggleCallNotes(); });
    // The first refresh settles whether the bar shows, without a fade because shown_ is still
    // empty.
    refresh();
}

void TalkAiBar::setTrailing(QWidget* control)
{
    row_->addWidget(control, 0, Qt::AlignTop | Qt::AlignRight);
}

void TalkAiBar::resizeEvent(QResizeEvent* event)
{
    // A new width can wrap the labels differently, so the height is fitted again.
    QWidget::resizeEvent(event);
    fitHeight();
}

void TalkAiBar::fitHeight()
{
    // Wrapped lines beside the trailing control take more lines than the
    // bar's own size hint counts: the bar is as tall as its width needs.
    if (layout()->hasHeightForWidth())
        setMinimumHeight(layout()->heightForWidth(width()));
}

void TalkAiBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void TalkAiBar::refresh()
{
    // This text does not depend on the AI state, so it is set ahead of the early return below.
    unavailable_->setText(L10n::Talk::Ai::unavailable());
    const auto& ai = model_.ai();
    // The bar needs both a text that addresses the chat AI and a known AI state. Without a state
    // the labels keep their former words while the bar goes away.
    showBar(model_.addressesMascot() && ai);
    if (!ai)
        return;
    title_->setText(TalkComposerRules::aiTitle(*ai));
    transfer_->setVisible(ai->provider.has_value());
    if (ai->provider)
        transfer_->setText(L10n::Talk::Ai::transfer(*ai->provider));
    // `ready` splits the bar in two: the remaining counts and the toggles when it is true, the
    // unavailable line when it is false.
    remaining_->setVisible(ai->ready);
    remaining_->setText(
        L10n::Talk::Ai::remaining({QString::number(ai->remainingUser), QString::number(ai->remainingChat)}));
    unavailable_->setVisible(!ai->ready);
    history_->setVisible(ai->ready);
    history_->setChecked(model_.withChatHistory());
    history_->setText(model_.withChatHistory() ? L10n::Talk::Ai::chatHistoryOn() : L10n::Talk::Ai::chatHistory());
    // A missing count is taken as 0, which hides the toggle. With 3 notes and a ready AI it shows
    // and its words carry "3".
    const qint64 notes = ai->callNotes.value_or(0);
    callNotes_->setVisible(ai->ready && notes > 0);
    callNotes_->setChecked(model_.withCallNotes());
    const QString count = QString::number(notes);
    callNotes_->setText(model_.withCallNotes() ? L10n::Talk::Ai::callNotesOn(count) : L10n::Talk::Ai::callNotes(count));
    // The toggles' size hints come from their words, so the layout is told before fitHeight()
    // measures it.
    history_->updateGeometry();
    callNotes_->updateGeometry();
    fitHeight();
}

// The bar fades in and out as the text starts or stops addressing the
// chat AI; at first, and with motion reduced, it shows or goes at once.
void TalkAiBar::showBar(bool shown)
{
    // An empty shown_ equals neither true nor false, so the first call goes through even when it
    // asks to hide.
    if (shown_ == shown)
        return;
    // This has to be read before shown_ is set, or the first showing would be taken for a later
    // one and fade.
    const bool first = !shown_.has_value();
    shown_ = shown;
    const std::chrono::milliseconds fade = first || Motion::reduceMotion() ? std::chrono::milliseconds(0)
                                                                           : talk_ai_bar::fadeDuration;
    if (!shown) {
        // Hiding is left to the end of the fade, so the bar is not hidden directly here.
        Fade::outAndHide(this, fade);
        return;
    }
    // The widget has to be visible before the fade in can be seen.
    show();
    Fade::in(this, fade);
}

void TalkAiBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The fill is inset at the left and right only; it keeps the full height, with corners of
    // radius 14.
    shape.addRoundedRect(QRectF(rect()).adjusted(int(Theme::Space::m), 0, -int(Theme::Space::m), 0), 14, 14);
    painter.fillPath(shape, Theme::surface2().current());
}
