/*
 * Lays out a person's portrait, name and optional handle, and turns a press of Write into a
 * request for a direct thread. The constructor builds the widgets once; after that the flags
 * opening_ and failed_ hold the state, and showState() carries them over to the button and the
 * failure text. openChat() sets the flags, runs the request as a task of the screen and, with a
 * thread in hand, dismisses the sheet and sends the router there. Whoever changes a flag has to
 * call showState() afterwards.
 */
#include "DozudOru/talk/bubbles/TalkPersonSheet.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "ZazorKit/routes/Route.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "api/schema/Schemas/TalkThread.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::OpenTalkThreadBody;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;

namespace talk_person_sheet {

constexpr int avatarSize = 88;

// The member's portrait, drawn at its size.
class Portrait : public QWidget {
public:
    Portrait(TalkPerson person, QWidget* parent)
        : QWidget(parent), person_(std::move(person))
    {
        setFixedSize(avatarSize, avatarSize);
        setAccessibleName(person_.name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TalkContactAvatar::paint(painter, QRectF(rect()), person_);
    }

private:
    TalkPerson person_;
};

// Cuts plain spaces and tabs from both ends; line breaks and other blanks stay. For " Ann\t" start
// stops at 1 and end at 4, so mid(1, 3) gives "Ann". In a text of blanks alone, start reaches end
// and the result is empty.
QString trimmedSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

}  // namespace talk_person_sheet

TalkPersonSheet::TalkPersonSheet(ZazorClient client, AppRouter& router, TalkPerson person, bool canWrite,
                                 QWidget* parent)
    : Screen(parent), client_(std::move(client)), router_(router), person_(std::move(person))
{
    setObjectName(QStringLiteral("talk.person"));
    setWindowTitle(person_.name);
    auto* layout = new QVBoxLayout(this);
    const int side = int(Theme::Space::xl);
    layout->setContentsMargins(side, 28, side, side);
    layout->setSpacing(10);
    layout->addWidget(new talk_person_sheet::Portrait(person_, this), 0, Qt::AlignHCenter);
    auto* name = new QLabel(person_.name, this);
    name->setObjectName(QStringLiteral("talk.person.name"));
    name->setAlignment(Qt::AlignCenter);
    ThemedText::apply(name, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    layout->addWidget(name);
    if (const std::optional<QString> shown = handle(person_)) {
        auto* label = new QLabel(*shown, this);
        label->setObjectName(QStringLiteral("talk.person.handle"));
        label->setAlignment(Qt::AlignCenter);
        ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::accent());
        layout->addWidget(label);
    }
    // Without the right to write neither widget is made, and write_ and failure_ stay null for the
    // sheet's life.
    if (canWrite) {
        layout->addSpacing(int(Theme::Space::s));
        write_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::newChat(), this);
        write_->setObjectName(QStringLiteral("talk.person.write"));
        connect(write_, &QPushButton::clicked, this, &TalkPersonSheet::openChat);
        layout->addWidget(write_);
        failure_ = new QLabel(L10n::Talk::Info::failed(), this);
        failure_->setObjectName(QStringLiteral("talk.person.failed"));
        failure_->setAlignment(Qt::AlignCenter);
        failure_->setWordWrap(true);
        ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::textMuted());
        layout->addWidget(failure_);
    }
    layout->addStretch(1);
    setFixedHeight(320);
    setMinimumWidth(320);
    // Comes last because it needs the widgets: it hides the failure text, which is created with
    // its message already set.
    showState();
}

// With the mention "ann", the name " Ann " gives no handle, while "Ann Lee" gives "@ann". Only the
// name is trimmed before the comparison; the mention is compared as it came, apart from case.
std::optional<QString> TalkPersonSheet::handle(const TalkPerson& person)
{
    if (!person.mention)
        return std::nullopt;
    if (person.mention->toLower() == talk_person_sheet::trimmedSpaces(person.name).toLower())
        return std::nullopt;
    return QStringLiteral("@") + *person.mention;
}

void TalkPersonSheet::openChat()
{
    // This method is public, so the disabled button alone would not keep a second request from
    // starting while one is under way.
    if (opening_)
        return;
    opening_ = true;
    failed_ = false;
    showState();
    OpenTalkThreadBody::Case3Payload direct;
    direct.userId = person_.id;
    // The router outlives the sheet, which may be closed before the answer.
    const QPointer<AppRouter> router(&router_);
    tasks().start(QStringLiteral("open"), [this, direct, router](TaskGuard guard) -> QCoro::Task<> {
        std::optional<TalkThread> thread;
        try {
            // A throw leaves thread empty, and that emptiness is what marks the failure below.
            thread = co_await client_.openTalkThread(OpenTalkThreadBody(direct));
        } catch (const std::exception&) {
            // Said under the button; Write can be used again.
        }
        // The sheet may be gone after the wait, so its members are touched only when the guard
        // still holds.
        if (guard) {
            opening_ = false;
            failed_ = !thread;
            showState();
            if (thread)
                SheetHost::dismissSheet(this);
        }
        // Stands outside the guard so that the chat opens even after the sheet was closed. It
        // therefore uses just the local thread and the captured router pointer, which is null if
        // the router is gone.
        if (thread && router)
            router->open(Route::talkThread(thread->id));
    });
}

// Both pointers are null on a sheet without Write, hence the checks.
void TalkPersonSheet::showState()
{
    if (write_)
        write_->setEnabled(!opening_);
    if (failure_)
        failure_->setVisible(failed_);
}
