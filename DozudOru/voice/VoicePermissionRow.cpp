/*
 * Builds a push button out of labels in a layout and paints its own background in place of the
 * button's. The labels are made once; setState then rewrites the second line, the status symbol,
 * the accessible description and the minimum height together, so what is seen and what is read
 * aloud stay in step.
 */
#include "DozudOru/voice/VoicePermissionRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Voice.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace voice_permission_row {

QLabel* symbol(const QString& name, const DynamicColor& color, TypeScale::Style style)
{
    // Made without a parent; the row's layout hands it to the button when it is added.
    auto* label = new QLabel;
    const int side = TypeScale::size(style) + int(Theme::Space::xs);
    label->setPixmap(SymbolTable::icon(name, color).pixmap(side, side));
    // The same fixed width as the status column, so titles start at the same x in every row
    // whatever the symbol's shape.
    label->setFixedWidth(28);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace voice_permission_row

VoicePermissionRow::VoicePermissionRow(const QString& symbol, const QString& title, const QString& hint,
                                       QWidget* parent)
    : QPushButton(parent), hint_(hint), second_(new QLabel), status_(new QLabel)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(Theme::Space::m));
    row->addWidget(voice_permission_row::symbol(symbol, Theme::primary(), TypeScale::Style::body));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(int(Theme::Space::xs) / 2);
    auto* heading = new QLabel(title);
    ThemedText::apply(heading, TypeScale::Style::body, Theme::text());
    lines->addWidget(heading);
    second_->setObjectName(QStringLiteral("voice.permission.hint"));
    second_->setWordWrap(true);
    lines->addWidget(second_);
    row->addLayout(lines, 1);
    status_->setFixedWidth(28);
    row->addWidget(status_);
    // Clicks on the labels fall through to the button; without this they would land on a label
    // first.
    for (QLabel* label : {heading, second_, status_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Runs once the labels are in the layout, as setState measures that layout for the height.
    setState(state_);
}

void VoicePermissionRow::setState(VoicePermission::State state)
{
    state_ = state;
    const bool denied = state == VoicePermission::State::denied;
    // The refusal replaces the hint, and hint_ keeps the original so that a later grant brings it
    // back.
    second_->setText(denied ? L10n::Voice::Permission::denied() : hint_);
    ThemedText::apply(second_, TypeScale::Style::footnote, denied ? Theme::danger() : Theme::textMuted());
    const bool granted = state == VoicePermission::State::granted;
    const int side = TypeScale::size(TypeScale::Style::title3) + int(Theme::Space::xs);
    status_->setPixmap(SymbolTable::icon(granted ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                         granted ? Theme::success() : Theme::textMuted())
                           .pixmap(side, side));
    setAccessibleDescription(second_->text());
    // QPushButton takes its size from its own text and icon, both unset here, so the height must
    // come from the layout.
    setMinimumHeight(layout()->sizeHint().height());
}

void VoicePermissionRow::paintEvent(QPaintEvent*)
{
    // The base paintEvent is not called, so focus is the one button state drawn here.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), Theme::Radius::card, Theme::Radius::card);
    painter.fillPath(shape, Theme::surface().current());
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), Theme::Radius::card);
}
