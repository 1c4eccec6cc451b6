/*
 * Builds one checkable chip per space of the opening and restyles them from the model's state. A
 * click only passes the space's id to the model; the tint follows at the next refresh(). Scrolling
 * is tied to a remembered id, so the strip moves when the choice changes and once after each show.
 */
#include "DozudOru/calendar/quickadd/QuickAddPlaceStrip.h"

#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QTimer>
#include <algorithm>
#include <QtWidgets/QScrollBar>

QuickAddPlaceStrip::QuickAddPlaceStrip(CalendarQuickAddModel& model, QWidget* parent)
    : HorizontalStrip(int(Theme::Space::s), QMargins(), parent), model_(model)
{
    setObjectName(QStringLiteral("quickAdd.places"));
    for (const Space& space : model_.opening().spaces) {
        auto* chip = new CapsuleChip(SpaceDisplay::displayName(space));
        chip->setObjectName(QStringLiteral("quickAdd.space.") + space.id);
        chip->setCheckable(true);
        const QString id = space.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { model_.setSpaceId(id); });
        addWidget(chip);
        chips_.insert(space.id, chip);
    }
    refresh();
}

void QuickAddPlaceStrip::refresh()
{
    const QString& chosen = model_.state().spaceId;
    for (auto it = chips_.cbegin(); it != chips_.cend(); ++it) {
        const bool picked = it.key() == chosen;
        CapsuleChip::Look look;
        look.fill = picked ? &Theme::primary() : &Theme::surface();
        look.fillOpacity = picked ? 0.15 : 1;
        look.text = picked ? &Theme::primary() : &Theme::text();
        look.outline = picked ? &Theme::primary() : &Theme::border();
        look.outlineStyle = CapsuleChip::Outline::solid;
        look.weight = QFont::Normal;
        look.textStyle = TypeScale::Style::subheadline;
        look.padX = int(Theme::Space::m);
        look.padY = int(Theme::Space::s);
        it.value()->setLook(look);
        // A checkable button flips its own check on a click, so the model's choice is written over
        // it here.
        it.value()->setChecked(picked);
    }
    setFixedHeight(widget()->sizeHint().height());
    // A refresh for another reason leaves the scroll position where the user put it.
    if (chosen != centred_)
        centreChosen();
}

void QuickAddPlaceStrip::showEvent(QShowEvent* event)
{
    HorizontalStrip::showEvent(event);
    // The layout has its final widths once the strip is on screen.
    QTimer::singleShot(0, this, [this] {
        centred_.clear();
        centreChosen();
    });
}

void QuickAddPlaceStrip::centreChosen()
{
    CapsuleChip* chip = chips_.value(model_.state().spaceId);
    // With no chip for the id, `centred_` keeps its old value and a later refresh tries again.
    if (!chip)
        return;
    centred_ = model_.state().spaceId;
    // A chip centred at 300 in a viewport 200 wide gives 200, which puts it in the middle; one
    // centred at 40 gives -60, raised to 0 below.
    const int middle = chip->geometry().center().x() - viewport()->width() / 2;
    horizontalScrollBar()->setValue(std::max(0, middle));
}
