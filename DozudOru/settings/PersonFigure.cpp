/*
 * Keeps one figure widget in its layout and replaces it when the pixel world setting changes. The
 * constructor and the change signal both lead to rebuild(), which empties the layout, lets shown()
 * pick the case and builds that figure from the stored person, mood and mode.
 */
#include "DozudOru/settings/PersonFigure.h"

#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "DozudOru/world/PetFigureSwitch.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"

#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PersonFigure::PersonFigure(const Person& person, std::optional<Mood> mood, std::optional<PresenceMode> mode,
                           QWidget* parent)
    : QWidget(parent), person_(person), mood_(mood), mode_(mode)
{
    setObjectName(QStringLiteral("personFigure"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without an avatar the pixel world decides between the standard figure
    // and the emoji; the figures themselves follow it too.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &PersonFigure::rebuild);
    rebuild();
}

void PersonFigure::rebuild()
{
    // The cast relies on the constructor having set a QVBoxLayout before its first call here.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    LayoutRows::clear(layout);
    shown_ = shown(person_, PixelWorldSetting::enabled());
    const Person& person = person_;
    switch (shown_) {
    case Shown::pet:
        layout->addWidget(new PetFigureSwitch(person.pet));
        break;
    case Shown::avatar:
        // shown() gives this case only when the person has an avatar, so the optional holds a
        // value.
        layout->addWidget(new AvatarFigureSwitch(*person.avatar, mood_, mode_));
        break;
    case Shown::standardAvatar: {
        // The standard look at the person's age, with no mood or mode of
        // its own.
        AvatarTraits standard = Avatar::standard();
        standard.v = 1;
        standard.age = person.kind == PersonKind::child ? AvatarAge::kid : AvatarAge::adult;
        standard.animal.reset();
        layout->addWidget(new AvatarFigureSwitch(standard));
        break;
    }
    case Shown::emoji: {
        auto* label = new QLabel(emoji(person.kind));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        break;
    }
    }
}

PersonFigure::Shown PersonFigure::shown(const Person& person, bool pixelWorld)
{
    // The kind is tested first, so a pet with an avatar still gets the pet figure. A child without
    // an avatar gets standardAvatar with the pixel world on, emoji with it off.
    if (person.kind == PersonKind::pet)
        return Shown::pet;
    if (person.avatar)
        return Shown::avatar;
    return pixelWorld ? Shown::standardAvatar : Shown::emoji;
}

QString PersonFigure::emoji(PersonKind kind)
{
    // Every kind but child gets the second face.
    return kind == PersonKind::child ? QStringLiteral(u"\U0001F9D2") : QStringLiteral(u"\U0001F642");
}
