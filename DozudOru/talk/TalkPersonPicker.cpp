#include "DozudOru/talk/TalkPersonPicker.h"

#include "ZazorKit/text/Graphemes.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkBadge.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::OpenTalkThreadBody;
using Components::Schemas::TalkThread;

namespace talk_person_picker {

constexpr int badgeSize = 32;
constexpr qsizetype titleLimit = 80;

QIcon badgeIcon(const QString& id, const QString& name)
{
    QPixmap pixmap(badgeSize * 2, badgeSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    TalkBadge::paint(painter, QRectF(0, 0, badgeSize, badgeSize), id, name);
    return QIcon(pixmap);
}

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

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("talk.picker.people"));
    noPeople_ = new ListEmptyState(list_);
    noPeople_->label()->setObjectName(QStringLiteral("talk.picker.empty"));
    noPeople_->setMessage(L10n::Talk::noPeople());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(talk_person_picker::badgeSize, talk_person_picker::badgeSize));
    list_->setSpacing(2);
    layout->addWidget(list_, 1);
    setMinimumSize(360, 420);

    connect(title_, &QLineEdit::textChanged, this, &TalkPersonPicker::showState);
    connect(create_, &ZazorButton::clicked, this, &TalkPersonPicker::createGroup);
    // A person is a button: one click writes to them. Return opens no
    // chat: the list's activation is left unconnected.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row >= 0 && row < people_.size())
            open(people_[row]);
    });
    addAppearanceTask(QStringLiteral("people"), [this](TaskGuard guard) -> QCoro::Task<> {
        QList<FamilyCircle> circles;
        try {
            circles = co_await client_.circles();
        } catch (const std::exception&) {
            // Shown as nobody to write to; a group can still be made.
        }
        if (!guard)
            co_return;
        people_ = people(circles, me_);
        showPeople();
    });
    showPeople();
}

QList<TalkPersonPicker::Person> TalkPersonPicker::people(const QList<FamilyCircle>& circles,
                                                         const std::optional<QString>& me)
{
    QSet<QString> seen;
    QList<Person> result;
    for (const FamilyCircle& circle : circles) {
        for (const FamilyCircleMember& member : circle.members) {
            if (!member.isActive() || member.userId == me || seen.contains(member.userId))
                continue;
            seen.insert(member.userId);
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
    list_->clear();
    for (const Person& person : people_) {
        auto* item = new QListWidgetItem(talk_person_picker::badgeIcon(person.id, person.name), person.name, list_);
        item->setData(Qt::UserRole, person.id);
    }
    showState();
}

void TalkPersonPicker::showState()
{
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
    if (onOpen)
        onOpen(thread);
}

void TalkPersonPicker::createGroup()
{
    if (busy_)
        return;
    busy_ = true;
    failed_ = false;
    showState();
    OpenTalkThreadBody::Case4Payload group;
    group.title = groupTitle(title_->text());
    tasks().start(QStringLiteral("create"), [this, group](TaskGuard guard) -> QCoro::Task<> {
        const QPointer<TalkPersonPicker> self(this);
        const std::function<void(const TalkThread&)> onOpen = onOpen_;
        try {
            const TalkThread thread = co_await client_.openTalkThread(OpenTalkThreadBody(group));
            if (guard) {
                busy_ = false;
                showState();
            }
            finish(guard ? self : nullptr, onOpen, thread);
            co_return;
        } catch (const std::exception&) {
            if (!guard)
                co_return;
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
