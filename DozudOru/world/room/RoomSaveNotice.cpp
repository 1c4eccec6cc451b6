/*
 * Shows a line of text beside a retry button on a rounded surface and passes the button's click on
 * as retryRequested, without retrying anything itself. Both texts are filled by retranslate, at
 * the end of construction and again on a language change. The text wraps, so the height depends on
 * the width, and heightAt answers for a given one.
 */
#include "DozudOru/world/room/RoomSaveNotice.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Room.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

RoomSaveNotice::RoomSaveNotice(QWidget* parent)
    : RoundedFill(Theme::surface(), 14, parent), text_(new QLabel(this)),
      retry_(new ZazorButton(ZazorButtonStyle::Kind::secondary, QString(), this))
{
    setObjectName(QStringLiteral("room.saveNotice"));
    setOutline(Theme::border());
    auto* row = new QHBoxLayout(this);
    const int m = int(Theme::Space::m);
    row->setContentsMargins(m, int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s));
    row->setSpacing(m);
    text_->setObjectName(QStringLiteral("room.saveNotice.text"));
    text_->setWordWrap(true);
    ThemedText::apply(text_, TypeScale::Style::subheadline, Theme::text());
    // The stretch gives all spare width to the text, while the button keeps its own size.
    row->addWidget(text_, 1);
    retry_->setObjectName(QStringLiteral("room.saveNotice.retry"));
    row->addWidget(retry_, 0, Qt::AlignVCenter);
    connect(retry_, &QAbstractButton::clicked, this, &RoomSaveNotice::retryRequested);
    retranslate();
}

int RoomSaveNotice::heightAt(int width) const
{
    // The wrapping label makes the layout's height follow its width; the plain size hint serves
    // when no height for width is offered.
    return layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
}

void RoomSaveNotice::retranslate()
{
    text_->setText(L10n::Room::Editor::notSaved());
    retry_->setText(L10n::Room::Editor::retry());
}

void RoomSaveNotice::changeEvent(QEvent* event)
{
    RoundedFill::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
