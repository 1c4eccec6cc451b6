/*
 * Shows the model's draft in a text field with one button beside it, and a note above when the
 * model asks for it. Typing and dictation go into the model, and its changed signal brings the
 * text back through refresh(). Return and the button both end in finishDraft(), and a submitted
 * draft takes the focus from the field. The button's look follows the focus, so focus events
 * refresh it as well.
 */
#include "DozudOru/world/room/RoomComposer.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/DictateField.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Room.h"
#include "l10n/generated/SpaceItems.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace room_composer {

// Above and below the field and its button: between the scale's s and m.
constexpr int rowPadY = int(Theme::Space::s) + 2;
// How far a drag runs down the card before it gives the focus back.
constexpr double swipeDown = 30;

}  // namespace room_composer

RoomComposer::RoomComposer(SpaceWorldModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("room.composer"));
    auto* card = new RoundedFill(Theme::surface(), Theme::Radius::card, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::s));

    empty_ = new QLabel(card);
    empty_->setObjectName(QStringLiteral("room.empty"));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(empty_, TypeScale::Style::footnote, Theme::textMuted());
    column->addWidget(empty_);

    auto* capsule = new RoundedFill(Theme::surface(), 20, card);
    capsule->setObjectName(QStringLiteral("room.composer.row"));
    capsule->setOutline(Theme::border());
    auto* row = new QHBoxLayout(capsule);
    const int padY = room_composer::rowPadY;
    row->setContentsMargins(int(Theme::Space::m), padY, int(Theme::Space::m), padY);
    row->setSpacing(int(Theme::Space::s));
    field_ = new QLineEdit(capsule);
    field_->setObjectName(QStringLiteral("room.composer.field"));
    field_->setFrame(false);
    // Focus and mouse events of the field go to the field itself; the filter lets the composer see
    // them first.
    field_->installEventFilter(this);
    // textEdited reports the user's edits but not setText(), so the text that refresh() puts in is
    // not sent back to the model.
    connect(field_, &QLineEdit::textEdited, &model_, &SpaceWorldModel::setDraft);
    connect(field_, &QLineEdit::returnPressed, this, &RoomComposer::finish);
    // Dictated text is handed to the model rather than written into the field here, so the draft
    // has one owner.
    new DictateField(
        field_, model_.data(), [this](const QString& text) { model_.appendDictation(text); },
        [this](bool active) { model_.setVoiceActive(active); });
    row->addWidget(field_, 1);
    button_ = new QToolButton(capsule);
    button_->setObjectName(QStringLiteral("room.composer.send"));
    button_->setAutoRaise(true);
    // Without this a press could take the focus from the field, and the button would change its
    // face between press and release.
    button_->setFocusPolicy(Qt::NoFocus);
    const int side = TypeScale::size(TypeScale::Style::title2);
    button_->setIconSize(QSize(side, side));
    button_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &RoomComposer::finish);
    row->addWidget(button_);
    column->addWidget(capsule);

    connect(&model_, &SpaceWorldModel::changed, this, &RoomComposer::refresh);
    connect(&model_, &SpaceWorldModel::draftSubmitted, field_, &QWidget::clearFocus);
    refresh();
}

void RoomComposer::finish()
{
    model_.finishDraft();
}

void RoomComposer::refresh()
{
    empty_->setText(L10n::Room::empty());
    empty_->setVisible(model_.showsEmptyNote());
    field_->setPlaceholderText(L10n::SpaceItems::composer());
    // setText() moves the cursor to the end and clears the undo history, so it is skipped while
    // the texts agree. Otherwise typing in the middle of a draft would throw the cursor to the
    // end.
    if (field_->text() != model_.draft())
        field_->setText(model_.draft());
    const bool focused = field_->hasFocus();
    // A draft of nothing but spaces counts as blank.
    const bool blank = RoomRules::spaceTrimmed(model_.draft()).isEmpty();
    if (focused) {
        button_->setIcon(QIcon());
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button_->setText(L10n::Common::done());
        QPalette primary = button_->palette();
        primary.setColor(QPalette::ButtonText, Theme::primary().current());
        button_->setPalette(primary);
    } else {
        button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button_->setIcon(SymbolTable::icon(u"arrow.up.circle.fill", blank ? Theme::textMuted() : Theme::primary()));
    }
    // With the focus in the field the button works even on an empty draft; without it, some text
    // is needed. While voice is active it is off in both cases.
    button_->setEnabled(!model_.voiceActive() && (focused || !blank));
    button_->setAccessibleName(focused ? L10n::Common::done() : L10n::SpaceItems::addHere());
}

bool RoomComposer::eventFilter(QObject* watched, QEvent* event)
{
    // Qt moves the focus before it sends these events, so hasFocus() in refresh() already gives
    // the new state.
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    // The swipe runs beside the field's and the button's own presses.
    if (watched == field_ || watched == button_)
        followSwipe(event);
    return QWidget::eventFilter(watched, event);
}

void RoomComposer::mousePressEvent(QMouseEvent* event)
{
    followSwipe(event);
    // Accepting the press makes this widget receive the moves that follow while the button is
    // held.
    event->accept();
}

void RoomComposer::mouseMoveEvent(QMouseEvent* event)
{
    followSwipe(event);
    event->accept();
}

void RoomComposer::followSwipe(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton)
            swipeFrom_ = mouse->globalPosition();
        return;
    }
    // A drag down the card of more than 30 points gives the focus back.
    if ((mouse->buttons() & Qt::LeftButton) && swipeFrom_
        && mouse->globalPosition().y() - swipeFrom_->y() > room_composer::swipeDown && field_->hasFocus())
        field_->clearFocus();
}

void RoomComposer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts are fetched in the current language, and the button's label colour was stored as a
    // resolved value, so both have to be set again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        refresh();
}
