#pragma once

#include "api/records/Mood.h"
#include "api/records/Person.h"
#include "api/records/PresenceMode.h"

#include <QtWidgets/QWidget>

#include <optional>

// One person of a circle as a small figure: a pet's figure for a pet, the
// person's own avatar, the standard one for their age while the pixel world
// is on, else an emoji; a switch of the pixel world redraws it. The figures
// are drawn or pixel sprites as that switch says. The frame is the caller's.
class PersonFigure : public QWidget {
    Q_OBJECT
public:
    enum class Shown { pet, avatar, standardAvatar, emoji };

    explicit PersonFigure(const Person& person, std::optional<Mood> mood = std::nullopt,
                          std::optional<PresenceMode> mode = std::nullopt, QWidget* parent = nullptr);

    // Which figure a person gets, and the emoji where one is shown.
    static Shown shown(const Person& person, bool pixelWorld);
    static QString emoji(PersonKind kind);
    Shown current() const { return shown_; }

private:
    void rebuild();

    Person person_;
    std::optional<Mood> mood_;
    std::optional<PresenceMode> mode_;
    Shown shown_ = Shown::emoji;
};
