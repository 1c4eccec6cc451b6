/*
 * Lets the user pick a person to write to or name a new group, and hands the resulting thread to
 * the onOpen callback. The people come from the user's circles in a task that runs with the
 * screen's appearance; people() flattens them and showPeople() makes a row for each. Both ways of
 * opening a thread ask the service in a guarded task and end in finish(), which closes the sheet
 * before calling back. busy_ and failed_ belong to making a group alone and are shown by
 * showState().
 */
#include "DozudOru/talk/TalkPersonPicker.h"

#include "ZazorKit/text/Graphemes.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/info/TalkMemberRow.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSet>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::OpenTalkThreadBody;
using Components::Schemas::TalkThread;

namespace talk_person_picker {

constexpr qsizetype titleLimit = 80;

}  // namespace talk_person_picker

TalkPersonPicker::TalkPersonPicker(ZazorClient client, std::optional<QString> me,
                                   std::function<void(const TalkThread&)> onOpen, QWidget* parent)
    : Screen(parent), client_(std::move(client)), me_(std::move(me)), onOpen_(std::move(onOpen))
{
    setObjectName(QStringLiteral("talk.picker"));
    setWindowTitle(L10n::Talk::pickPerson());
    auto* layout = new QVBoxLayout(this);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::s));

    auto* heading = new QLabel(L10n::Talk::pickPerson(), this);
    ThemedText::apply(heading, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    layout->addWidget(heading);

    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("talk.picker.title"));
    title_->setPlaceholderText(L10n::Talk::Info::name());
    title_->setAccessibleName(L10n::Talk::Info::name());
    layout->addWidget(title_);
    create_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::Info::createGroup(), this);
    create_->setObjectName(QStringLiteral("talk.picker.create"));
    // Making a group writes to the service: only a press of the button does
    // it, not Return in the name field of the sheet.
    create_->setAutoDefault(false);
    layout->addWidget(create_, 0, Qt::AlignLeft);
    failure_ = new QLabel(L10n::Talk::Info::failed(), this);
    failure_->setObjectName(QStringLiteral("talk.picker.failed"));
    failure_->setWordWrap(true);
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(failure_);

    // The people of the circles are few: one button each, in a column.
    list_ = new QScrollArea(this);
    list_->setObjectName(QStringLiteral("talk.picker.people"));
    list_->setFrameShape(QFrame::NoFrame);
    // The column takes the width of the scroll area, so with the horizontal bar off the rows fit
    // and only the height scrolls.
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget(list_);
    column->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(column);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(2);
    // This stretch stays the last item for good: it holds the rows at the top, and showPeople()
    // counts on it being there.
    rows_->addStretch(1);
    list_->setWidget(column);
    list_->viewport()->setAutoFillBackground(false);
    noPeople_ = new ListEmptyState(list_);
    noPeople_->label()->setObjectName(QStringLiteral("talk.picker.empty"));
    noPeople_->setMessage(L10n::Talk::noPeople());
    layout->addWidget(list_, 1);
    setMinimumSize(360, 420);

    // The button depends on the typed name, so its state is worked out again at every edit.
    connect(title_, &QLineEdit::textChanged, this, &TalkPersonPicker::showState);
    connect(create_, &ZazorButton::clicked, this, &TalkPersonPicker::createGroup);
    addAppearanceTask(QStringLiteral("people"), [this](TaskGuard guard) -> QCoro::Task<> {
        QList<FamilyCircle> circles;
        try {
            circles = co_await client_.circles();
        } catch (const std::exception&) {
            // Shown as nobody to write to; a group can still be made.
        }
        // The picker may have gone or the task may have been dropped during the wait, so the guard
        // is tested before any member is touched.
        if (!guard)
            co_return;
        people_ = people(circles, me_);
        showPeople();
    });
    // Runs with no people yet, which sets the empty text, the button and the failure line before
    // the first answer.
    showPeople();
}

QList<TalkPersonPicker::Person> TalkPersonPicker::people(const QList<FamilyCircle>& circles,
                                                         const std::optional<QString>& me)
{
    // Someone in several circles is listed once, at the first place found: with Ann and Bo in one
    // circle, Bo and Cy in the next, the result is Ann, Bo, Cy.
    QSet<QString> seen;
    QList<Person> result;
    for (const FamilyCircle& circle : circles) {
        for (const FamilyCircleMember& member : circle.members) {
            // me is optional: without a value it equals no user id, so nobody is skipped by that
            // test.
            if (!member.isActive() || member.userId == me || seen.contains(member.userId))
                continue;
            seen.insert(member.userId);
            // The name wins, then the alias; with neither, the row gets an empty string.
            result.append({member.userId, member.name.value_or(member.alias.value_or(QString()))});
        }
    }
    return result;
}

QString TalkPersonPicker::groupTitle(const QString& typed)
{
    return Graphemes::prefix(typed, talk_person_picker::titleLimit);
}

void TalkPersonPicker::showPeople()
{
    // Every row but the closing stretch goes.
    while (rows_->count() > 1) {
        // takeAt() hands over the layout item but the item does not own its widget, so both are
        // deleted.
        QLayoutItem* item = rows_->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < people_.size(); ++i) {
        const Person& person = people_[i];
        auto* row = new TalkMemberRow(person.id, person.name, std::nullopt, TalkMemberRow::Kind::button,
                                      rows_->parentWidget());
        row->setObjectName(QStringLiteral("talk.picker.person.") + person.id);
        // A person is a button: a press writes to them, and rows stay
        // pressable while a group is being made.
        connect(row, &QAbstractButton::clicked, this, [this, person] { open(person); });
        // Rows start at 0 and the stretch is last, so the index in people_ is also the place in
        // the layout.
        rows_->insertWidget(int(i), row);
    }
    noPeople_->setEmpty(people_.isEmpty());
    showState();
}

void TalkPersonPicker::showState()
{
    // A name made only of spaces leaves the button off, as does a group already being made.
    create_->setEnabled(!busy_ && !title_->text().trimmed().isEmpty());
    failure_->setVisible(failed_);
}

void TalkPersonPicker::finish(QPointer<TalkPersonPicker> self, const std::function<void(const TalkThread&)>& onOpen,
                              const TalkThread& thread)
{
    // The sheet goes first; the caller acts on the thread as it leaves. A
    // sheet closed while the service answered still hands the thread over.
    if (self)
        SheetHost::dismissSheet(self);
    // The callback may be empty, and calling an empty std::function throws.
    if (onOpen)
        onOpen(thread);
}

void TalkPersonPicker::createGroup()
{
    // One group at a time: a second call while the first is waiting is ignored, so one name does
    // not make two groups.
    if (busy_)
        return;
    busy_ = true;
    failed_ = false;
    showState();
    OpenTalkThreadBody::Case4Payload group;
    group.title = groupTitle(title_->text());
    tasks().start(QStringLiteral("create"), [this, group](TaskGuard guard) -> QCoro::Task<> {
        // The pointer and the callback are copied before the wait, because afterwards the picker
        // and its members may no longer exist.
        const QPointer<TalkPersonPicker> self(this);
        const std::function<void(const TalkThread&)> onOpen = onOpen_;
        try {
            const TalkThread thread = co_await client_.openTalkThread(OpenTalkThreadBody(group));
            if (guard) {
                busy_ = false;
                showState();
            }
            // With the guard gone, a null pointer skips the closing of the sheet, and the thread
            // still reaches the caller.
            finish(guard ? self : nullptr, onOpen, thread);
            co_return;
        } catch (const std::exception&) {
            if (!guard)
                co_return;
            // The sheet stays open with the failure line, and clearing busy_ lets the user press
            // again with the same name.
            failed_ = true;
            busy_ = false;
        }
        showState();
    });
}

void TalkPersonPicker::open(const Person& person)
{
    OpenTalkThreadBody::Case3Payload direct;
    direct.userId = person.id;
    // The key holds the person's id, so presses on two different people run as separate tasks.
    // busy_ is not used here, which leaves the group button as it was.
    tasks().start(QStringLiteral("open.") + person.id, [this, direct](TaskGuard guard) -> QCoro::Task<> {
        const QPointer<TalkPersonPicker> self(this);
        const std::function<void(const TalkThread&)> onOpen = onOpen_;
        try {
            const TalkThread thread =
                co_await client_.openTalkThread(OpenTalkThreadBody(direct));
            finish(guard ? self : nullptr, onOpen, thread);
        } catch (const std::exception&) {
            // The sheet stays as it is.
        }
    });
}
