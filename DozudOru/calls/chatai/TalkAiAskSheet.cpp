/*
 * Builds every row of the sheet once and then lets refresh() fill, show or hide them from the
 * model. Typing goes from the field to setText(), whose changed() leads back to refresh(); the
 * buttons call the model directly. The model is a child of the sheet and loads its state through
 * an appearance task, so the first refresh() runs without a state. finished() closes the sheet.
 */
#include "DozudOru/calls/chatai/TalkAiAskSheet.h"

#include "DozudOru/calls/chatai/TalkAiLabel.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace talk_ai_ask_sheet {

constexpr int fewestLines = 3;
constexpr int mostLines = 8;
constexpr int excerptLines = 4;

// The field grows with its text from three lines up to eight.
void fitField(QPlainTextEdit* field)
{
    // For a QPlainTextEdit the document height is counted in lines, not pixels, hence the clamp to
    // a line count and the multiplication below. With a spacing of 16, a frame width of 1 and a
    // margin of 4, five lines give 5 * 16 + 10 = 90 pixels; a single line is raised to three and
    // gives 58.
    const int line = QFontMetrics(field->font()).lineSpacing();
    const int lines = std::clamp(int(field->document()->size().height()), fewestLines, mostLines);
    const int frame = 2 * field->frameWidth() + int(2 * field->document()->documentMargin());
    field->setFixedHeight(lines * line + frame);
}

}  // namespace talk_ai_ask_sheet

using namespace talk_ai_ask_sheet;

TalkAiAskSheet::TalkAiAskSheet(TalkAiSession session, QString threadId, TalkAiPrompt prompt,
                               TalkAiAskModel::OnSent onSent, QWidget* parent)
    : TalkAiSheetFrame(QStringLiteral("talk.ai.ask"), QString(), parent),
      model_(new TalkAiAskModel(std::move(session), std::move(threadId), std::move(prompt), std::move(onSent), this))
{
    // The prompt has been moved into the model, so the title is read from there. It depends on the
    // prompt alone and needs no update in refresh().
    setTitle(model_->title());
    // Evaluated on demand through the model, so it follows busy_ without a further signal.
    SheetWork::busyWhile(this, [this] { return model_->busy(); });

    question_ = new QWidget;
    auto* questionColumn = new QVBoxLayout(question_);
    questionColumn->setContentsMargins(0, 0, 0, 0);
    questionColumn->setSpacing(int(Theme::Space::xs));
    QLabel* heading = TalkAiLabel::make(QString(), TypeScale::Style::footnote, Theme::textMuted(), question_);
    heading->setText(L10n::Talk::Ai::question());
    questionColumn->addWidget(heading);
    field_ = new QPlainTextEdit(question_);
    field_->setObjectName(QStringLiteral("talk.ai.ask.question"));
    field_->setPlaceholderText(L10n::Talk::Ai::questionPlaceholder());
    field_->setAccessibleName(L10n::Talk::Ai::question());
    // Tab moves on to the next control instead of inserting a tab character into the question.
    field_->setTabChangesFocus(true);
    questionColumn->addWidget(field_);
    form()->addRow(question_);

    excerpt_ = TalkAiLabel::make(QStringLiteral("talk.ai.ask.excerpt"), TypeScale::Style::body, Theme::textMuted());
    // Caps the quoted context at four lines of its own font, for example 64 pixels at a spacing of
    // 16, so a long excerpt cannot push the rows below it away.
    excerpt_->setMaximumHeight(excerptLines * QFontMetrics(excerpt_->font()).lineSpacing());
    form()->addRow(excerpt_);
    notice_ = TalkAiLabel::make(QStringLiteral("talk.ai.ask.notice"), TypeScale::Style::footnote, Theme::textMuted());
    form()->addRow(notice_);
    payer_ = TalkAiLabel::make(QStringLiteral("talk.ai.ask.payer"), TypeScale::Style::body, Theme::text());
    form()->addRow(payer_);
    remaining_ = TalkAiLabel::make(QStringLiteral("talk.ai.ask.remaining"), TypeScale::Style::footnote,
                                   Theme::textMuted());
    form()->addRow(remaining_);
    unavailable_ = TalkAiLabel::make(QStringLiteral("talk.ai.ask.unavailable"), TypeScale::Style::footnote,
                                     Theme::textMuted());
    // The text is constant; refresh() only switches its visibility.
    unavailable_->setText(L10n::Talk::Ai::unavailable());
    form()->addRow(unavailable_);

    // The message and the new request button share one container, so refresh() shows or hides them
    // together.
    failure_ = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    QLabel* failed = TalkAiLabel::make(QStringLiteral("talk.ai.ask.failed"), TypeScale::Style::footnote,
                                       Theme::danger(), failure_);
    failed->setText(L10n::Talk::Ai::failed());
    failureColumn->addWidget(failed);
    newRequest_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Talk::Ai::newRequest(), failure_);
    newRequest_->setObjectName(QStringLiteral("talk.ai.ask.newRequest"));
    failureColumn->addWidget(newRequest_, 0, Qt::AlignLeft);
    form()->addRow(failure_);

    send_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::send());
    send_->setObjectName(QStringLiteral("talk.ai.ask.send"));
    form()->addRow(send_);

    // The height is fitted first, because setText() returns early for an unchanged text and then
    // no refresh() follows.
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        fitField(field_);
        model_->setText(field_->toPlainText());
    });
    connect(newRequest_, &QPushButton::clicked, model_, &TalkAiAskModel::newRequest);
    connect(send_, &QPushButton::clicked, model_, &TalkAiAskModel::send);
    connect(model_, &TalkAiAskModel::changed, this, &TalkAiAskSheet::refresh);
    // The model is already idle when it emits this, so holdsOpen() no longer keeps the sheet open.
    connect(model_, &TalkAiAskModel::finished, this, &TalkAiAskSheet::dismiss);
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->load(); });
    // Gives the empty field its three-line height; refresh() fits it again only when the text
    // differs.
    fitField(field_);
    refresh();
}

void TalkAiAskSheet::refresh()
{
    const TalkAiAskModel& model = *model_;
    const bool busy = model.busy();
    question_->setVisible(model.prompt().isWrittenQuestion());
    // After ordinary typing both texts are equal and the field is left alone. Calling
    // setPlainText() each time would move the cursor to the start and drop the undo history on
    // every keystroke.
    if (field_->toPlainText() != model.text()) {
        // Keeps this write from coming back through textChanged as an edit by the user. The
        // blocked handler also does the fitting, so fitField() is called here by hand.
        const QSignalBlocker blocker(field_);
        field_->setPlainText(model.text());
        fitField(field_);
    }
    // setText() ignores edits while busy, so an enabled field would show text that the model does
    // not hold.
    field_->setEnabled(!busy);
    excerpt_->setVisible(model.prompt().contextExcerpt.has_value());
    excerpt_->setText(model.prompt().contextExcerpt.value_or(QString()));
    const std::optional<QString> notice = model.transferNotice();
    // These optional rows hide when their value is absent and are cleared as well, so no text from
    // an earlier state remains in them.
    notice_->setVisible(notice.has_value());
    notice_->setText(notice.value_or(QString()));
    const std::optional<QString> payer = model.payerLine();
    payer_->setVisible(payer.has_value());
    payer_->setText(payer.value_or(QString()));
    const std::optional<QString> remaining = model.remainingLine();
    remaining_->setVisible(remaining.has_value());
    remaining_->setText(remaining.value_or(QString()));
    // canAsk() is also false without a state, so this row shows after a failed load too.
    unavailable_->setVisible(!model.canAsk());
    failure_->setVisible(model.failed());
    newRequest_->setEnabled(!busy);
    // The model decides this from its state, the busy flag and the text, so Send follows each
    // keystroke through changed().
    send_->setEnabled(model.sendEnabled());
    cancelButton()->setEnabled(!busy);
}
