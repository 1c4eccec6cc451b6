/*
 * Draws the layer switch and, while the layer is shown, either a note that the busy times are
 * unknown or the people's chips. A click changes nothing here: it emits the wished state, and the
 * bar looks different only once that state comes back through set(), which stores it and rebuilds
 * the row.
 */
#include "DozudOru/calendar/busy/PeopleBusyBar.h"

#include "DozudOru/calendar/busy/BusyBarRow.h"
#include "DozudOru/calendar/busy/BusyHue.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PeopleBusyBar::PeopleBusyBar(QWidget* parent) : QWidget(parent), row_(new BusyBarRow)
{
    setObjectName(QStringLiteral("calendar.peopleBusyBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    layout->addWidget(row_);
    rebuild();
}

void PeopleBusyBar::set(const QList<BusyPerson>& people, bool unknown, bool shown, const QSet<QString>& hidden)
{
    // The chips are made again only for a change: the chip being clicked stays.
    if (people_ == people && unknown_ == unknown && shown_ == shown && hidden_ == hidden && built_)
        return;
    // Makes the first call go through even when its values equal the members' defaults: no people,
    // not unknown, shown, nobody hidden.
    built_ = true;
    people_ = people;
    unknown_ = unknown;
    shown_ = shown;
    hidden_ = hidden;
    rebuild();
}

void PeopleBusyBar::rebuild()
{
    CapsuleChip* layer = row_->restart(L10n::Calendar::Busy::people(), shown_);
    layer->setObjectName(QStringLiteral("calendar.peopleBusy"));
    connect(layer, &CapsuleChip::clicked, this, [this] { Q_EMIT shownChanged(!shown_); });
    if (shown_ && unknown_) {
        auto* note = new QLabel(L10n::Calendar::Busy::unknown());
        note->setObjectName(QStringLiteral("calendar.peopleBusy.unknown"));
        ThemedText::apply(note, TypeScale::Style::caption, Theme::textMuted());
        row_->addWidget(note);
    } else if (shown_) {
        for (const BusyPerson& person : people_) {
            const bool hidden = hidden_.contains(person.userId);
            auto* chip = new CapsuleChip(person.name);
            chip->setObjectName(QStringLiteral("calendar.peopleBusy.") + person.userId);
            CapsuleChip::Look look;
            look.text = hidden ? &Theme::textMuted() : &Theme::text();
            look.outline = &Theme::border();
            look.outlineStyle = hidden ? CapsuleChip::Outline::dashed : CapsuleChip::Outline::solid;
            look.weight = QFont::Normal;
            look.padX = int(Theme::Space::s);
            look.padY = 3;
            chip->setLook(look);
            chip->setSwatch(hidden ? QColor(Qt::transparent) : BusyHue::color(person.hue));
            // The spoken name tells what a click will do, so it is the opposite of the present
            // state.
            chip->setAccessibleName(hidden ? L10n::Calendar::Busy::show(person.name)
                                           : L10n::Calendar::Busy::hide(person.name));
            connect(chip, &CapsuleChip::clicked, this, [this, id = person.userId] {
                // Works on a copy, as the bar's own set changes only through set(). remove() tells
                // whether the id was there: from {a, b} a click on a gives {b}, the next one {a,
                // b} again. Hidden ids without a chip stay in the set.
                QSet<QString> next = hidden_;
                if (!next.remove(id))
                    next.insert(id);
                Q_EMIT hiddenChanged(next);
            });
            row_->addWidget(chip);
        }
    }
}
