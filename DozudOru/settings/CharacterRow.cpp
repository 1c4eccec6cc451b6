/*
 * Builds one wide button out of a figure or placeholder and two lines of text. The avatar is read
 * only during construction, where it decides both the picture and the second line, so showing
 * another state takes a new row. The child widgets let the mouse through, which makes a click on
 * them a click on the button.
 */
#include "DozudOru/settings/CharacterRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "l10n/generated/Avatar.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace character_row {

constexpr QSize figureFrame(36, 48);

}  // namespace character_row

CharacterRow::CharacterRow(const std::optional<AvatarTraits>& avatar, std::function<void()> pressed, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("settings.character"));
    setAccessibleName(L10n::Avatar::title());
    setFlat(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(Theme::Space::s), int(Theme::Space::xs), int(Theme::Space::s), int(Theme::Space::xs));
    row->setSpacing(int(Theme::Space::m));

    auto* frame = new QWidget(this);
    frame->setFixedSize(character_row::figureFrame);
    // This covers the figure or placeholder inside as well, since the attribute takes a widget's
    // children out of mouse handling too.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    if (avatar) {
        auto* figure = new AvatarFigureSwitch(*avatar, std::nullopt, std::nullopt, frame);
        figure->setObjectName(QStringLiteral("settings.character.figure"));
        frameLayout->addWidget(figure);
    } else {
        auto* placeholder = new QLabel(frame);
        placeholder->setObjectName(QStringLiteral("settings.character.placeholder"));
        const int side = TypeScale::size(TypeScale::Style::title3);
        // The icon is asked for a square as large as the title3 text size and sits centred in the
        // larger frame.
        placeholder->setPixmap(SymbolTable::icon(u"person.crop.circle.dashed", Theme::textMuted()).pixmap(side, side));
        frameLayout->addWidget(placeholder, 0, Qt::AlignCenter);
    }
    row->addWidget(frame);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = ThemedText::label(L10n::Avatar::title(), TypeScale::Style::body, Theme::text());
    title->setObjectName(QStringLiteral("settings.character.title"));
    QLabel* detail = ThemedText::label(avatar ? L10n::Avatar::edit() : L10n::Avatar::empty(), TypeScale::Style::caption,
                                       Theme::textMuted());
    detail->setObjectName(QStringLiteral("settings.character.detail"));
    for (QLabel* label : {title, detail}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    // The labels were made without naming a parent, and joining their layout to the row hands them
    // to this button.
    row->addLayout(texts, 1);
    // A push button's own size hint does not count a layout placed inside it, so the height is set
    // from the row. This has to come after the row is filled, or the hint would miss the figure
    // and texts.
    setMinimumHeight(std::max(NativeLayout::rowMinHeight, row->sizeHint().height()));
    // The callback is moved into the connection and lives as long as it does. An empty one leaves
    // the click without effect.
    connect(this, &QPushButton::clicked, this, [pressed = std::move(pressed)] {
        if (pressed)
            pressed();
    });
}
