/*
 * Builds the invitation sheet and makes its one request. A press goes through join(), which takes
 * the busy flag, to run(), a coroutine that sends the token and then opens the chat or shows the
 * failure line. refresh() turns the busy and failed flags into widget state, so every change of
 * them is followed by a call to it.
 */
#include "DozudOru/talk/info/TalkInviteSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/routes/Route.h"
#include "api/schema/Schemas/TalkThread.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TalkInviteSheet::TalkInviteSheet(AppData& data, QString token, std::function<void()> signIn, QWidget* parent)
    : Screen(parent), data_(&data), token_(std::move(token))
{
    setObjectName(QStringLiteral("talk.invite"));
    setWindowTitle(L10n::Talk::Info::joinTitle());
    auto* layout = new QVBoxLayout(this);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));

    auto* header = new QHBoxLayout();
    auto* title = new QLabel(L10n::Talk::Info::joinTitle(), this);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    auto* cancel = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("talk.invite.cancel"));
    header->addWidget(title, 1);
    header->addWidget(cancel);
    layout->addLayout(header);

    auto* hint = new QLabel(L10n::Talk::Info::joinHint(), this);
    hint->setWordWrap(true);
    ThemedText::apply(hint, TypeScale::Style::body, Theme::text());
    layout->addWidget(hint);

    const bool local = data.isLocal();
    join_ = new ZazorButton(ZazorButtonStyle::Kind::primary,
                            local ? L10n::Talk::Info::signIn() : L10n::Talk::Info::join(), this);
    join_->setObjectName(local ? QStringLiteral("talk.invite.signIn") : QStringLiteral("talk.invite.join"));
    layout->addWidget(join_, 0, Qt::AlignLeft);
    failure_ = new QLabel(L10n::Talk::Info::failed(), this);
    failure_->setObjectName(QStringLiteral("talk.invite.failed"));
    failure_->setWordWrap(true);
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(failure_);
    layout->addStretch(1);
    setMinimumWidth(380);

    connect(cancel, &QPushButton::clicked, this, &TalkInviteSheet::cancelRequested);
    // In the local workspace a press never reaches join(); it goes to the signIn callback, which
    // may be empty.
    if (local)
        connect(join_, &QPushButton::clicked, this, [signIn] {
            if (signIn)
                signIn();
        });
    else
        connect(join_, &QPushButton::clicked, this, &TalkInviteSheet::join);
    refresh();
}

void TalkInviteSheet::refresh()
{
    join_->setEnabled(!busy_);
    failure_->setVisible(failed_);
}

void TalkInviteSheet::join()
{
    // A press while a request is on its way is dropped, so the token is not sent twice at once.
    // data_ is null once AppData has been destroyed.
    if (busy_ || !data_)
        return;
    busy_ = true;
    failed_ = false;
    refresh();
    run(QPointer<TalkInviteSheet>(this), data_, token_);
}

// Static, with guarded pointers and a token by value: the sheet or AppData may be destroyed during
// the wait, and the coroutine keeps its own copies of the parameters.
QCoro::Task<> TalkInviteSheet::run(QPointer<TalkInviteSheet> self, QPointer<AppData> data, QString token)
{
    const ZazorClient client = data->client();
    std::optional<QString> threadId;
    // An exception leaves threadId empty, and that alone marks the failure below.
    try {
        threadId = (co_await client.joinTalkInvite(token)).id;
    } catch (const std::exception&) {
    }
    // Does not ask for the sheet: a join accepted after the sheet was closed still opens the chat.
    // The sheet is tested only after these calls, in case it is gone by then.
    if (threadId && data) {
        data->router().setPendingTalkInvite(std::nullopt);
        data->setTalkEnabled(true);
        data->router().open(Route::talkThread(*threadId));
    }
    if (!self)
        co_return;
    self->failed_ = !threadId;
    self->busy_ = false;
    self->refresh();
}
