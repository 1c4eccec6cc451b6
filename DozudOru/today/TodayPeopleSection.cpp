/*
 * Builds the people rows as flat buttons that carry their own layouts of figure, name and status.
 * One constructor stacks the rows straight under a header, the other puts them in a card below the
 * user's own row; both share personRow, and ownRow can also be used without a section. Everything
 * is read while the widgets are built, so a change of presence needs new ones.
 */
#include "DozudOru/today/TodayPeopleSection.h"

#include "DozudOru/today/TodayCardRow.h"

#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "l10n/generated/Today.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QWidget* figure(const AvatarTraits& avatar, std::optional<Mood> mood, PresenceMode mode, QWidget* parent)
{
    auto* view = new AvatarFigureSwitch(avatar, mood, mode, parent);
    // The fixed size keeps the figure from stretching with the row.
    view->setFixedSize(24, 32);
    return view;
}

QLabel* chevron(const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const int size = TypeScale::size(TypeScale::Style::footnote);
    label->setPixmap(SymbolTable::icon(u"chevron.right", color).pixmap(size, size));
    return label;
}

}  // namespace

QPushButton* TodayPeopleSection::ownRow(const Own& own, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    // Only the callback is copied out of `own`, so the row does not depend on the struct after
    // this call.
    QObject::connect(row, &QPushButton::clicked, row, [open = own.open] {
        // Calling an empty std::function throws, so a row without a callback ignores the click.
        if (open)
            open();
    });
    row->setObjectName(QStringLiteral("today.ownStatus"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    const QString status = TodayRules::ownStatus(own.presence.mode);
    // The button has no text of its own, the label inside shows it, so the name has to be given
    // for assistive technology.
    row->setAccessibleName(status);
    auto* layout = new QHBoxLayout(row);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::s));
    if (own.avatar)
        layout->addWidget(figure(*own.avatar, own.presence.mood, own.presence.mode, row));
    auto* text = new QLabel(status, row);
    text->setObjectName(QStringLiteral("today.ownStatus.text"));
    ThemedText::apply(text, TypeScale::font(TypeScale::Style::subheadline, QFont::Medium), Theme::text());
    // The stretch gives the label all the spare width and so pushes the chevron to the trailing
    // edge.
    layout->addWidget(text, 1);
    layout->addWidget(chevron(Theme::textMuted(), row));
    // A push button takes its size hint from its own text and icon, not from a layout inside it;
    // without this minimum the row could be squeezed lower than its contents.
    row->setMinimumHeight(layout->sizeHint().height());
    return row;
}

namespace {

// The list's row leads on with a muted chevron, as the own status row
// does; the board's row holds a smaller figure and no chevron.
QPushButton* personRow(const MemberPresence& person, bool board, QWidget* parent)
{
    QPushButton* row = board ? new TodayCardRow(parent) : new QPushButton(parent);
    row->setObjectName(QStringLiteral("today.person"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    // A missing name and an empty one both become a dash, for the label and the accessible name
    // alike.
    const QString name = person.name && !person.name->isEmpty() ? *person.name : QStringLiteral(u"\u2014");
    const QString status = TodayRules::statusLine(person);
    row->setAccessibleName(name);
    row->setAccessibleDescription(status);
    auto* layout = new QHBoxLayout(row);
    // No side padding here: rows in the list line up with the section's edges, and the card's
    // constructor replaces these margins.
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::m));
    if (person.avatar) {
        auto* avatar = new AvatarFigureSwitch(*person.avatar, person.mood, person.mode, row);
        // The same size as the figure in the own row, so the figures in the card form one column.
        if (board)
            avatar->setFixedSize(24, 32);
        else
            avatar->setFixedSize(30, 40);
        layout->addWidget(avatar);
    }
    auto* nameLabel = new QLabel(name, row);
    ThemedText::apply(nameLabel, TypeScale::Style::body, Theme::text());
    // The name takes the spare width, which keeps the status at the trailing side.
    layout->addWidget(nameLabel, 1);
    auto* statusLabel = new QLabel(status, row);
    statusLabel->setObjectName(QStringLiteral("today.person.status"));
    ThemedText::apply(statusLabel, TypeScale::Style::subheadline, Theme::textMuted());
    layout->addWidget(statusLabel);
    if (!board)
        layout->addWidget(chevron(Theme::textMuted(), row));
    row->setMinimumHeight(layout->sizeHint().height());
    return row;
}

}  // namespace

TodayPeopleSection::TodayPeopleSection(const QList<MemberPresence>& around,
                                       std::function<void(const MemberPresence&)> open, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("today.people"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addWidget(TodaySectionParts::header(L10n::Today::Board::people(), this));
    for (const MemberPresence& person : around) {
        QPushButton* row = personRow(person, false, this);
        // `person` is copied into the handler although the loop variable is a reference: the click
        // comes long after the caller's list may have gone.
        connect(row, &QPushButton::clicked, this, [open, person] { open(person); });
        layout->addWidget(row);
    }
}

TodayPeopleSection::TodayPeopleSection(const QString& header, const Own& own, const QList<MemberPresence>& around,
                                       std::function<void(const MemberPresence&)> open, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("today.people"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(TodaySectionParts::header(header, this));
    auto* card = new IslandCard(this);
    card->setObjectName(QStringLiteral("today.people.card"));
    // The own row goes in before the loop, which keeps it first however many people follow.
    card->addWidget(ownRow(own, card));
    for (const MemberPresence& person : around) {
        QPushButton* row = personRow(person, true, card);
        const int pad = int(Theme::Space::m);
        row->layout()->setContentsMargins(pad, pad, pad, pad);
        // personRow set the minimum from its smaller margins, so it has to be worked out again
        // after the new ones are in place.
        row->setMinimumHeight(row->layout()->sizeHint().height());
        connect(row, &QPushButton::clicked, this, [open, person] { open(person); });
        card->addWidget(row);
    }
    // With nobody around the card holds the own row alone.
    layout->addWidget(card);
}
