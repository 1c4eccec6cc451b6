/*
 * Builds a card with a fixed-size mascot at the top left and an empty column beside it, which the
 * owner fills through column().
 */
#include "DozudOru/guest/GuestCardLayout.h"

#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/VovuvadoView.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace guest_card_layout {
constexpr int mascotWidth = 36;
constexpr int mascotHeight = 40;
} // namespace guest_card_layout

// column_ starts without a parent; adding it to the row below gives it its owner.
GuestCardLayout::GuestCardLayout(const QString& name, QWidget* parent) : QWidget(parent), column_(new QVBoxLayout)
{
    setObjectName(name);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    // The card gives the padding.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::m));
    auto* mascot = new VovuvadoView(false, content);
    mascot->setFixedSize(guest_card_layout::mascotWidth, guest_card_layout::mascotHeight);
    mascot->setAccessibleName(QString());
    row->addWidget(mascot, 0, Qt::AlignTop);
    column_->setSpacing(int(Theme::Space::s));
    // The stretch gives the column all the width the 36 pixel mascot leaves, so long texts get the
    // room.
    row->addLayout(column_, 1);
    outer->addWidget(zazorCard(content));
}
