/*
 * Offers a form for reporting one message and replaces it with a thank-you page once the service
 * has accepted a report. The controls write into reason_ and block_ as they change, and send()
 * copies both into a request that runs as a task. Its outcome goes through setState(), which
 * stores the state, updates the page and failure text and then tells listeners. Sending does not
 * lock the form, so several requests can be under way together.
 */
#include "DozudOru/talk/bubbles/TalkReportSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "api/schema/Schemas/TalkReportBody.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkReportBody;
using Components::Schemas::TalkReportReason;

namespace talk_report_sheet {

struct Choice {
    TalkReportReason reason;
    // A function rather than a finished text, so the translation is looked up when a sheet is
    // built and not when the table is initialised.
    QString (*label)();
};

// The order here is the order of the radio buttons on the form.
const Choice choices[] = {
    {TalkReportReason::spam, &L10n::Talk::ReportReasons::spam},
    {TalkReportReason::abuse, &L10n::Talk::ReportReasons::abuse},
    {TalkReportReason::threat, &L10n::Talk::ReportReasons::threat},
    {TalkReportReason::other, &L10n::Talk::ReportReasons::other},
};

}  // namespace talk_report_sheet

TalkReportSheet::TalkReportSheet(ZazorClient client, Components::Schemas::TalkMessage message, QWidget* parent)
    : Screen(parent), client_(std::move(client)), message_(std::move(message))
{
    setObjectName(QStringLiteral("talk.report"));
    setWindowTitle(L10n::Talk::reportTitle());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new SheetHeader(L10n::Talk::reportTitle(), this);
    header->addDoneButton(QStringLiteral("talk.report.done"), [this] { SheetHost::dismissSheet(this); });
    outer->addWidget(header);

    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_, 1);
    const int margin = int(Theme::Space::l);

    auto* form = new QWidget(pages_);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::s));
    reasons_ = new QButtonGroup(form);
    for (const talk_report_sheet::Choice& choice : talk_report_sheet::choices) {
        auto* button = new QRadioButton(choice.label(), form);
        button->setObjectName(QStringLiteral("talk.report.reason.") + toRaw(choice.reason));
        // Ticks the button that matches the reason already held, so a report sent without touching
        // the form agrees with what it shows.
        button->setChecked(choice.reason == reason_);
        // The reason's number serves as the button's id, and the handler below casts it back. A
        // new entry in the table therefore needs no further wiring.
        reasons_->addButton(button, int(choice.reason));
        layout->addWidget(button);
    }
    // idClicked comes from clicks, not from setChecked(), so choosing a reason in code would have
    // to set reason_ as well.
    connect(reasons_, &QButtonGroup::idClicked, this, [this](int id) { reason_ = TalkReportReason(id); });
    blockBox_ = new QCheckBox(L10n::Talk::reportAlsoBlock(), form);
    blockBox_->setObjectName(QStringLiteral("talk.report.block"));
    ZazorStyle::setSwitch(blockBox_);
    connect(blockBox_, &QCheckBox::toggled, this, [this](bool on) { block_ = on; });
    layout->addSpacing(int(Theme::Space::xs));
    layout->addWidget(blockBox_);
    // A report that never reached the service is not thanked for as sent:
    // the form says so and keeps the choices for another try.
    failure_ = new QLabel(L10n::Talk::reportFailed(), form);
    failure_->setObjectName(QStringLiteral("talk.report.failed"));
    failure_->setWordWrap(true);
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(failure_);
    report_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::report(), form);
    report_->setObjectName(QStringLiteral("talk.report.send"));
    connect(report_, &QPushButton::clicked, this, &TalkReportSheet::send);
    layout->addWidget(report_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The form must be added first and the thanks second: showState() picks the pages by the
    // indexes 0 and 1.
    pages_->addWidget(form);

    auto* thanks = new QLabel(L10n::Talk::reportSent(), pages_);
    thanks->setObjectName(QStringLiteral("talk.report.sent"));
    thanks->setAlignment(Qt::AlignCenter);
    thanks->setWordWrap(true);
    ThemedText::apply(thanks, TypeScale::Style::body, Theme::text());
    pages_->addWidget(thanks);

    setMinimumSize(360, 320);
    // Hides the failure text until a report has failed, and needs both pages in place.
    showState();
}

void TalkReportSheet::send()
{
    // Once a report has been accepted, further calls do nothing.
    if (state_ == State::sent)
        return;
    TalkReportBody body;
    body.messageId = message_.id;
    body.reason = reason_;
    body.block = block_;
    // Also takes away the failure text of an earlier try while the new one runs.
    setState(State::sending);
    // Every press is a report of its own with the choices of that moment, so
    // each runs under its own key and none drops another's answer.
    const QString key = QStringLiteral("report-%1").arg(++sends_);
    // The body is captured by value, so changing the form during the wait does not alter a report
    // already on its way.
    tasks().start(key, [this, body](TaskGuard guard) -> QCoro::Task<> {
        bool accepted = false;
        try {
            co_await client_.reportTalk(body);
            // Reached only when the call did not throw, so an exception leaves accepted false.
            accepted = true;
        } catch (const std::exception&) {
            // Shown as a failure with the choices kept for another try.
        }
        // The guard is tested first because state_ belongs to the sheet, which may be gone. The
        // second test keeps success final: if the second press is accepted and the first one fails
        // afterwards, the thanks stay. In the other order, the failure shows until the acceptance
        // replaces it.
        if (!guard || state_ == State::sent)
            co_return;
        setState(accepted ? State::sent : State::failed);
    });
}

void TalkReportSheet::setState(State state)
{
    state_ = state;
    // Runs before the signal, so listeners find the page already matching the state.
    showState();
    Q_EMIT stateChanged();
}

void TalkReportSheet::showState()
{
    // Idle, sending and failed share the form; only an accepted report turns to the thanks.
    pages_->setCurrentIndex(state_ == State::sent ? 1 : 0);
    failure_->setVisible(state_ == State::failed);
}
