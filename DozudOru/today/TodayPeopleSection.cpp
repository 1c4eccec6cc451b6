#include "DozudOru/today/TodayPeopleSection.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AvatarFigureView.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QPushButton* personRow(const MemberPresence& person, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("today.person"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    const QString name = person.name && !person.name->isEmpty() ? *person.name : QStringLiteral(u"\u2014");
    const QString status = TodayRules::statusLine(person);
    row->setAccessibleName(name);
    row->setAccessibleDescription(status);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::m));
    if (person.avatar) {
        auto* avatar = new AvatarFigureView(*person.avatar, person.mood, person.mode, row);
        avatar->setFixedSize(30, 40);
        layout->addWidget(avatar);
    }
    auto* nameLabel = new QLabel(name, row);
    ThemedText::apply(nameLabel, TypeScale::Style::body, Theme::text());
    layout->addWidget(nameLabel, 1);
    auto* statusLabel = new QLabel(status, row);
    statusLabel->setObjectName(QStringLiteral("today.person.status"));
    ThemedText::apply(statusLabel, TypeScale::Style::subheadline, Theme::textMuted());
    layout->addWidget(statusLabel);
    auto* chevron = new QLabel(row);
    const int size = TypeScale::size(TypeScale::Style::footnote);
    chevron->setPixmap(SymbolTable::icon(u"chevron.right", Theme::textMuted()).pixmap(size, size));
    layout->addWidget(chevron);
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
        QPushButton* row = personRow(person, this);
        connect(row, &QPushButton::clicked, this, [open, person] { open(person); });
        layout->addWidget(row);
    }
}
