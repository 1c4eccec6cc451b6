#include "DozudOru/settings/PersonFigure.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AvatarFigureView.h"
#include "design-system/ui/PetFigureView.h"

#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PersonFigure::PersonFigure(const Person& person, std::optional<Mood> mood, std::optional<PresenceMode> mode,
                           QWidget* parent)
    : QWidget(parent),
      shown_(shown(person, UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()))
{
    setObjectName(QStringLiteral("personFigure"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (shown_) {
    case Shown::pet:
        layout->addWidget(new PetFigureView(person.pet));
        break;
    case Shown::avatar:
        layout->addWidget(new AvatarFigureView(*person.avatar, mood, mode));
        break;
    case Shown::standardAvatar: {
        // The standard look at the person's age, with no mood or mode of
        // its own.
        AvatarTraits standard = Avatar::standard();
        standard.v = 1;
        standard.age = person.kind == PersonKind::child ? AvatarAge::kid : AvatarAge::adult;
        standard.animal.reset();
        layout->addWidget(new AvatarFigureView(standard));
        break;
    }
    case Shown::emoji: {
        auto* label = new QLabel(emoji(person.kind));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(TypeScale::font(TypeScale::Style::title2));
        layout->addWidget(label);
        break;
    }
    }
}

PersonFigure::Shown PersonFigure::shown(const Person& person, bool pixelWorld)
{
    if (person.kind == PersonKind::pet)
        return Shown::pet;
    if (person.avatar)
        return Shown::avatar;
    return pixelWorld ? Shown::standardAvatar : Shown::emoji;
}

QString PersonFigure::emoji(PersonKind kind)
{
    return kind == PersonKind::child ? QStringLiteral(u"\U0001F9D2") : QStringLiteral(u"\U0001F642");
}
