#include "DozudOru/talk/composer/TalkAiBar.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace talk_ai_bar {

QLabel* line(QWidget* parent, TypeScale::Style style, const DynamicColor& colour, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::font(style, weight), colour);
    return label;
}

// A capsule toggle: a chip, filled when on.
QPushButton* toggle(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    return button;
}

}  // namespace talk_ai_bar

TalkAiBar::TalkAiBar(TalkComposerModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("talk.aiBar"));
    PaintedFill::declare(this, Theme::surface2());
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(22, 10, 22, 10);
    row_->setSpacing(10);
    auto* mascot = new VovuvadoView(true, this);
    mascot->setFixedSize(20, 20);
    row_->addWidget(mascot, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = talk_ai_bar::line(this, TypeScale::Style::caption, Theme::text(), QFont::DemiBold);
    transfer_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::text());
    remaining_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::textMuted());
    unavailable_ = talk_ai_bar::line(this, TypeScale::Style::caption2, Theme::warning());
    history_ = talk_ai_bar::toggle(QStringLiteral("talk.ai.chatHistory"), this);
    callNotes_ = talk_ai_bar::toggle(QStringLiteral("talk.ai.callNotes"), this);
    // The title shares its line with the trailing control, so that the
    // longer lines below keep the bar's whole width.
    titleRow_ = new QHBoxLayout;
    titleRow_->setSpacing(10);
    titleRow_->addWidget(title_, 1);
    column->addLayout(titleRow_);
    for (QWidget* widget : {static_cast<QWidget*>(transfer_), static_cast<QWidget*>(remaining_),
                            static_cast<QWidget*>(unavailable_)})
        column->addWidget(widget);
    auto* toggles = new QHBoxLayout;
    toggles->setContentsMargins(0, 4, 0, 0);
    toggles->addWidget(history_);
    toggles->addWidget(callNotes_);
    toggles->addStretch();
    column->addLayout(toggles);
    row_->addLayout(column, 1);
    connect(history_, &QPushButton::clicked, this, [this] { model_.toggleChatHistory(); });
    connect(callNotes_, &QPushButton::clicked, this, [this] { model_.toggleCallNotes(); });
    refresh();
}

void TalkAiBar::setTrailing(QWidget* control)
{
    titleRow_->addWidget(control, 0, Qt::AlignTop | Qt::AlignRight);
}

void TalkAiBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void TalkAiBar::refresh()
{
    unavailable_->setText(L10n::Talk::Ai::unavailable());
    const auto& ai = model_.ai();
    setVisible(model_.addressesMascot() && ai);
    if (!ai)
        return;
    title_->setText(TalkComposerRules::aiTitle(*ai));
    transfer_->setVisible(ai->provider.has_value());
    if (ai->provider)
        transfer_->setText(L10n::Talk::Ai::transfer(*ai->provider));
    remaining_->setVisible(ai->ready);
    remaining_->setText(
        L10n::Talk::Ai::remaining({QString::number(ai->remainingUser), QString::number(ai->remainingChat)}));
    unavailable_->setVisible(!ai->ready);
    history_->setVisible(ai->ready);
    history_->setChecked(model_.withChatHistory());
    history_->setText(model_.withChatHistory() ? L10n::Talk::Ai::chatHistoryOn() : L10n::Talk::Ai::chatHistory());
    const qint64 notes = ai->callNotes.value_or(0);
    callNotes_->setVisible(ai->ready && notes > 0);
    callNotes_->setChecked(model_.withCallNotes());
    const QString count = QString::number(notes);
    callNotes_->setText(model_.withCallNotes() ? L10n::Talk::Ai::callNotesOn(count) : L10n::Talk::Ai::callNotes(count));
}

void TalkAiBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(int(Theme::Space::m), 0, -int(Theme::Space::m), 0), 14, 14);
    painter.fillPath(shape, Theme::surface2().current());
}
