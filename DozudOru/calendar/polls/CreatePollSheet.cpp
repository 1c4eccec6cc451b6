/*
 * Builds the form for a new poll and keeps it in step with a CreatePollModel. Edits go from the
 * widgets to the model's setters, and its changed() signal runs refresh(), which writes the whole
 * state back to the widgets. The widgets report through signals that fire for user actions alone,
 * so that writing back does not loop. The sheet closes itself once a send succeeds and stays open
 * after a failure.
 */
#include "DozudOru/calendar/polls/CreatePollSheet.h"

#include "DozudOru/calendar/busy/SpanLabel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace create_poll_sheet {

// Makes the label without a parent; the layout it is added to takes care of that. The object name
// is what sets one note apart from another.
QLabel* note(const QString& text, TypeScale::Style style, const DynamicColor& color, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

}  // namespace create_poll_sheet

using namespace create_poll_sheet;

CreatePollSheet::CreatePollSheet(CreatePollModel* model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("calendar.createPoll"));
    // The sheet owns the model from here on and destroys it with itself, so the caller must not
    // delete it or share it with a second sheet.
    model_->setParent(this);
    setWindowTitle(L10n::Calendar::Poll::newTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new SheetHeader(L10n::Calendar::Poll::newTitle());
    header->addCancelButton(QStringLiteral("calendar.createPoll.cancel"), [this] { SheetHost::dismissSheet(this); });
    // Send is the sheet's one default button: Return anywhere in it sends.
    send_ = header->addDoneButton(QStringLiteral("calendar.createPoll.send"), [this] { send(); });
    send_->setText(L10n::Calendar::Poll::send());
    layout->addWidget(header);

    auto* body = new QVBoxLayout;
    const int margin = int(Theme::Space::l);
    body->setContentsMargins(margin, margin, margin, margin);
    body->setSpacing(int(Theme::Space::m));
    tooMany_ = note(L10n::Calendar::Poll::tooMany(CreatePollModel::maxParticipants), TypeScale::Style::body,
                    Theme::danger(), QStringLiteral("calendar.createPoll.tooMany"));
    body->addWidget(tooMany_);
    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("calendar.createPoll.title"));
    title_->setPlaceholderText(L10n::Calendar::Poll::titlePlaceholder());
    title_->setAccessibleName(L10n::Calendar::Poll::titleLabel());
    // textEdited, unlike textChanged, stays silent on setText(), so refresh() can write the title
    // without calling the setter again.
    connect(title_, &QLineEdit::textEdited, model_, &CreatePollModel::setTitle);
    body->addWidget(title_);

    auto* options = new QLabel(L10n::Calendar::Poll::options());
    ThemedText::apply(options, TypeScale::Style::headline, Theme::text());
    body->addWidget(options);
    windows_ = new QListWidget;
    windows_->setObjectName(QStringLiteral("calendar.createPoll.windows"));
    // The options are the rows of a section, not a framed white field.
    NativeLayout::listStyle(windows_);
    // As tall as its rows, so the picker follows right under them.
    windows_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Maximum makes the size hint an upper limit: spare height goes to the stretch at the end of
    // the body, not to the list.
    windows_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    windows_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* remove = new QAction(L10n::Common::delete_(), windows_);
    remove->setObjectName(QStringLiteral("calendar.createPoll.remove"));
    remove->setShortcut(QKeySequence::Delete);
    // Delete removes a window just while the list itself has the focus; in the title field the key
    // still deletes text.
    remove->setShortcutContext(Qt::WidgetShortcut);
    // The row serves as the model's index, which holds because refresh() adds the rows in the
    // order of windows(). With no current row this passes -1, which the model ignores.
    connect(remove, &QAction::triggered, this, [this] { model_->removeWindow(windows_->currentRow()); });
    windows_->addAction(remove);
    body->addWidget(windows_);
    pickTwo_ = note(L10n::Calendar::Poll::pickTwo(), TypeScale::Style::caption, Theme::danger(),
                    QStringLiteral("calendar.createPoll.pickTwo"));
    body->addWidget(pickTwo_);

    deadline_ = new QComboBox;
    deadline_->setObjectName(QStringLiteral("calendar.createPoll.deadline"));
    deadline_->setAccessibleName(L10n::Calendar::Poll::deadline());
    // Each item carries its number of days as data, since index and days differ: the third item
    // has index 2 but stands for 3 days. The values match CreatePollModel::deadlineChoices and
    // must change together with it.
    deadline_->addItem(L10n::Calendar::Poll::deadlineNone(), 0);
    deadline_->addItem(L10n::Calendar::Poll::deadlineDay(), 1);
    deadline_->addItem(L10n::Calendar::Poll::deadlineThree(), 3);
    // activated comes from the user's choice, not from setCurrentIndex(), so refresh() does not
    // set the deadline again.
    connect(deadline_, &QComboBox::activated, this,
            [this](int index) { model_->setDeadlineDays(deadline_->itemData(index).toInt()); });
    auto* deadlineLabel = new QLabel(L10n::Calendar::Poll::deadline());
    ThemedText::apply(deadlineLabel, TypeScale::Style::body, Theme::text());
    body->addWidget(deadlineLabel);
    body->addWidget(deadline_);
    body->addWidget(note(L10n::Calendar::Poll::who(model_->circle().name), TypeScale::Style::footnote,
                         Theme::textMuted(), QStringLiteral("calendar.createPoll.who")));
    failed_ = note(L10n::Calendar::Poll::failed(), TypeScale::Style::body, Theme::danger(),
                   QStringLiteral("calendar.createPoll.failed"));
    body->addWidget(failed_);
    body->addStretch(1);
    // Joining the sheet's layout gives the widgets added to the body their parent, this sheet,
    // which then owns them.
    layout->addLayout(body);

    connect(model_, &CreatePollModel::changed, this, &CreatePollSheet::refresh);
    // Comes last, since refresh() uses every widget made above, and showing a note that has no
    // parent yet would open it as a window of its own.
    refresh();
}

void CreatePollSheet::refresh()
{
    tooMany_->setVisible(model_->tooMany());
    // Written only when it differs, because setText() moves the cursor to the end and would
    // disturb typing in the middle of the title.
    if (title_->text() != model_->title())
        title_->setText(model_->title());
    // The rows are rebuilt on each change, whatever it was, so no row or item pointer may be kept
    // across a refresh.
    windows_->clear();
    for (const auto& window : model_->windows())
        windows_->addItem(SpanLabel::of(window));
    // Two windows are the least canSend() accepts, so this note explains a disabled send button.
    pickTwo_->setVisible(model_->windows().size() < 2);
    // Looks the item up by its days: the model's initial 1 finds index 1, while 3 finds index 2. A
    // number without an item would give -1 and leave the box blank.
    deadline_->setCurrentIndex(deadline_->findData(model_->deadlineDays()));
    failed_->setVisible(model_->failed());
    send_->setEnabled(model_->canSend());
}

void CreatePollSheet::send()
{
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the lambda object, which is gone at the end of
    // this statement while the coroutine still waits.
    [](QPointer<CreatePollSheet> self, CreatePollModel* model) -> QCoro::Task<> {
        // Cancel closes the sheet also while the poll is sent: the send
        // still ends and hands a created poll to the opener.
        const bool created = co_await model->send();
        // The sheet may have been destroyed during the wait, and self is then null. After a
        // failure it stays open, with the note shown by refresh().
        if (created && self)
            SheetHost::dismissSheet(self);
    }(this, model_);
}
