/*
 * Draws a date poll as a scrolling page and turns clicks into calls on its DatePollModel. The view
 * keeps no poll state of its own: each changed() from the model makes rebuild() throw the page
 * away and build a new one from the model's getters. Clicks go the other way, into answerOption(),
 * pick(), fix() or cancel(), whose changed() brings the next page. Loading starts when the view is
 * shown. The add functions read the poll without checking, so rebuild() calls them only once there
 * is one.
 */
#include "DozudOru/calendar/polls/DatePollView.h"

#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QPainter>
#include <QtGui/QShowEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::DatePoll;
using Components::Schemas::PollAnswerValue;

namespace date_poll_view {

QLabel* text(const QString& value, const QFont& font, const DynamicColor& color, const QString& name = {})
{
    auto* label = new QLabel(value);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, font, color);
    return label;
}

// Normal stands for no weight given and takes the overload without one, so a caller cannot ask for
// Normal explicitly.
QFont typeFont(TypeScale::Style style, QFont::Weight weight = QFont::Normal)
{
    return weight == QFont::Normal ? TypeScale::font(style) : TypeScale::font(style, weight);
}

QString word(PollAnswerValue value)
{
    switch (value) {
    case PollAnswerValue::yes:
        return L10n::Calendar::Poll::yes();
    case PollAnswerValue::maybe:
        return L10n::Calendar::Poll::maybe();
    case PollAnswerValue::no:
        return L10n::Calendar::Poll::no();
    }
    // Reached only by a value outside the three cases; the switch has no default.
    return {};
}

// Glyph, badge colour and glyph colour of an answer, or of none.
struct BadgeLook {
    QString glyph;
    // Addresses of theme colours, which are handed on to the chip's look, so they must point at
    // colours that outlive the badge.
    const DynamicColor* badge;
    const DynamicColor* glyphColor;
};

BadgeLook badgeLook(const std::optional<PollAnswerValue>& value)
{
    // No answer is a case of its own, a muted middle dot, so it cannot be mistaken for a no.
    if (!value)
        return {QString(QChar(0x00B7)), &Theme::textMuted(), &Theme::textMuted()};
    switch (*value) {
    case PollAnswerValue::yes:
        return {QString(QChar(0x2713)), &Theme::success(), &Theme::success()};
    case PollAnswerValue::maybe:
        // Only here does the glyph differ from its badge colour: it takes the normal text colour
        // on the accent.
        return {QStringLiteral("~"), &Theme::accent(), &Theme::text()};
    case PollAnswerValue::no:
        return {QString(QChar(0x2715)), &Theme::danger(), &Theme::danger()};
    }
    return {};
}

// The badge only displays. It takes neither focus nor mouse, and since its glyph says little when
// read aloud, the accessible text carries the person and the answer.
CapsuleChip* badge(const std::optional<PollAnswerValue>& value, const QString& accessible)
{
    const BadgeLook look = badgeLook(value);
    auto* chip = new CapsuleChip(look.glyph);
    CapsuleChip::Look chipLook;
    chipLook.fill = look.badge;
    // Fill and glyph mostly share one colour, so the fill has to be faint for the glyph to stand
    // out.
    chipLook.fillOpacity = 0.18;
    chipLook.text = look.glyphColor;
    chipLook.weight = QFont::Bold;
    chipLook.radius = 6;
    chipLook.centred = true;
    chipLook.padX = 0;
    chipLook.padY = 0;
    chip->setLook(chipLook);
    // As wide as the name heads in addTable(), which keeps each column in line. The zero padding
    // above leaves the whole square to the glyph.
    chip->setFixedSize(24, 24);
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip->setAccessibleName(accessible);
    return chip;
}

// One of the user's own answers to an option: the current one on its
// answer's colour, the others on the quiet surface.
CapsuleChip* answerButton(PollAnswerValue value, bool current)
{
    auto* button = new CapsuleChip(word(value));
    CapsuleChip::Look look;
    look.textStyle = TypeScale::Style::subheadline;
    look.centred = true;
    look.radius = 10;
    look.fill = &Theme::surface2();
    look.text = &Theme::text();
    // The quiet look set above stays for the other two answers. A current maybe changes only its
    // fill and keeps the normal text colour.
    if (current) {
        look.fillOpacity = 0.22;
        switch (value) {
        case PollAnswerValue::yes: look.fill = &Theme::success(); look.text = &Theme::success(); break;
        case PollAnswerValue::maybe: look.fill = &Theme::accent(); break;
        case PollAnswerValue::no: look.fill = &Theme::danger(); look.text = &Theme::danger(); break;
        }
    }
    button->setLook(look);
    button->setCheckable(true);
    button->setChecked(current);
    button->setMinimumHeight(36);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace date_poll_view

using namespace date_poll_view;

// The view takes ownership of the model, so the model must not be shared with another owner.
// openItem may be empty; opening the event then does nothing.
DatePollView::DatePollView(DatePollModel* model, std::function<void(const QString&)> openItem, QWidget* parent)
    : QWidget(parent), model_(model), openItem_(std::move(openItem)), scroll_(new QScrollArea)
{
    setObjectName(QStringLiteral("calendar.pollView"));
    model_->setParent(this);
    setWindowTitle(L10n::Calendar::Poll::newTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll_);
    connect(model_, &DatePollModel::changed, this, &DatePollView::rebuild);
    // Fills the page at once from what the model already has; a model that has not loaded yet
    // gives the progress bar.
    rebuild();
}

QString DatePollView::optionLabel(const QDateTime& start, const QDateTime& end)
{
    // The options read as the desktop writes days and times: people compare
    // them with their own calendars. The comma after the day is the poll's
    // own, whatever the locale puts between a date and a time.
    const L10n::SystemDates system;
    // The day is taken from the start alone, followed by both times with an en dash between them.
    return system.weekdayDay(system.dateOf(start)) + QStringLiteral(", ") + system.time(start) + QChar(0x2013)
           + system.time(end);
}

// Unlike the options, the deadline is part of a sentence, so it goes through the app's own
// formatter. It names the day without a time.
QString DatePollView::deadlineText(const QDateTime& deadline)
{
    const L10n::Formatter formatter;
    return L10n::Calendar::Poll::until(formatter.weekdayDayMonth(
        formatter.dateOf(deadline), L10n::Formatter::Length::abbreviated, L10n::Formatter::Length::full));
}

void DatePollView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time it comes on screen, coming back from the event it opened
    // included; a window merely restored by the desktop asks nothing.
    if (!event->spontaneous())
        model_->load();
}

// Builds the whole page anew on each change. There is no partial update, so anything kept in a
// child widget is lost and has to live in the model.
void DatePollView::rebuild()
{
    // takeWidget() hands the old page over, or null on the first build. It is deleted later
    // because changed() can come from a click on one of its own buttons: pick() emits it directly,
    // and deleting the page here would destroy the button while its signal is still running.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::l));
    if (!model_->poll()) {
        layout->addStretch(1);
        // Without a poll, missing() tells a load that ended with nothing from one that has not
        // finished.
        if (model_->missing()) {
            auto* gone = text(L10n::Calendar::Poll::notFound(), typeFont(TypeScale::Style::body), Theme::textMuted(),
                              QStringLiteral("calendar.poll.notFound"));
            gone->setAlignment(Qt::AlignCenter);
            layout->addWidget(gone);
        } else {
            auto* progress = new QProgressBar;
            progress->setObjectName(QStringLiteral("calendar.poll.loading"));
            // An empty range makes the bar show activity without a known end.
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            layout->addWidget(progress);
        }
        layout->addStretch(1);
        scroll_->setWidget(body);
        return;
    }
    addSummary(layout);
    if (model_->answersOwn())
        addOwnAnswers(layout);
    addTable(layout);
    // Stands between the table and the actions and stays until the next action starts, because the
    // model clears failed() only then.
    if (model_->failed()) {
        layout->addWidget(text(L10n::Calendar::Poll::failed(), typeFont(TypeScale::Style::body), Theme::danger(),
                               QStringLiteral("calendar.poll.failed")));
    }
    addCreatorActions(layout);
    layout->addStretch(1);
    // Set last, since the scroll area expects a page that already has its layout.
    scroll_->setWidget(body);
}

void DatePollView::addSummary(QVBoxLayout* layout)
{
    const DatePoll& poll = *model_->poll();
    auto* summary = new QVBoxLayout;
    summary->setSpacing(2);
    summary->addWidget(text(poll.title, typeFont(TypeScale::Style::headline), Theme::text(),
                            QStringLiteral("calendar.poll.title")));
    // The creator is not told who made the poll, and the deadline matters only while it is open. A
    // creator looking at a closed poll has no pieces, and the line is left out.
    QStringList pieces;
    if (!model_->isCreator())
        pieces.append(L10n::Calendar::Poll::by(model_->name(poll.createdBy)));
    if (model_->isOpen() && poll.deadline)
        pieces.append(deadlineText(*poll.deadline));
    if (!pieces.isEmpty()) {
        summary->addWidget(text(pieces.join(QStringLiteral(" · ")), typeFont(TypeScale::Style::caption),
                                Theme::textMuted(), QStringLiteral("calendar.poll.subtitle")));
    }
    // Null when nothing is fixed or the id matches no option, so both the status and the pointer
    // are checked before the window is written.
    const auto* fixed = model_->option(poll.fixedOptionId);
    if (poll.status == DatePoll::StatusPayload::fixed && fixed) {
        summary->addWidget(text(L10n::Calendar::Poll::fixed(optionLabel(fixed->start, fixed->end)),
                                typeFont(TypeScale::Style::subheadline, QFont::DemiBold), Theme::success(),
                                QStringLiteral("calendar.poll.fixed")));
        if (poll.itemId) {
            auto* open = new QPushButton(L10n::Calendar::Poll::openEvent());
            open->setObjectName(QStringLiteral("calendar.poll.openEvent"));
            open->setFlat(true);
            // The id is copied into the handler, because the poll it comes from may be replaced
            // before the click.
            connect(open, &QPushButton::clicked, this, [this, id = *poll.itemId] {
                if (openItem_)
                    openItem_(id);
            });
            summary->addWidget(open, 0, Qt::AlignLeft);
        }
    }
    if (poll.status == DatePoll::StatusPayload::cancelled) {
        summary->addWidget(text(L10n::Calendar::Poll::cancelled(), typeFont(TypeScale::Style::body), Theme::textMuted(),
                                QStringLiteral("calendar.poll.cancelled")));
    }
    layout->addLayout(summary);
}

void DatePollView::addOwnAnswers(QVBoxLayout* layout)
{
    const DatePoll& poll = *model_->poll();
    for (const auto& option : poll.options) {
        layout->addWidget(text(optionLabel(option.start, option.end), typeFont(TypeScale::Style::footnote),
                               Theme::textMuted()));
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::xs));
        for (const PollAnswerValue value : {PollAnswerValue::yes, PollAnswerValue::maybe, PollAnswerValue::no}) {
            // ownAnswer() is empty for an option not answered yet. An empty optional equals no
            // value, so none of the three buttons is current then.
            auto* button = answerButton(value, model_->ownAnswer(option.id) == value);
            button->setObjectName(QStringLiteral("calendar.poll.answer.") + option.id + QLatin1Char('.')
                                  + Components::Schemas::toRaw(value));
            // run() sets busy and emits changed() before it sends, so the page built during a
            // request has its answers disabled until the request is over.
            button->setEnabled(!model_->busy());
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = option.id, value] { model_->answerOption(id, value); });
            row->addWidget(button, 1);
        }
        layout->addLayout(row);
    }
}

// Row 0 holds the names and column 0 the options, so everything else is shifted by one: the answer
// of participant 2 to option 1, both counted from 0, lies in row 2, column 3.
void DatePollView::addTable(QVBoxLayout* layout)
{
    const DatePoll& poll = *model_->poll();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(int(Theme::Space::xs));
    // All spare width goes to the options; the name and badge columns keep their 24 points.
    grid->setColumnStretch(0, 1);
    for (int column = 0; column < poll.participants.size(); ++column) {
        // One line in its 24 points, the type shrinking down to 60 % first.
        QLabel* head = FinanceRows::fittedLabel(model_->name(poll.participants[column]).left(4),
                                                typeFont(TypeScale::Style::caption2), 0.6);
        ThemedText::apply(head, head->font(), Theme::textMuted());
        head->setFixedWidth(24);
        grid->addWidget(head, 0, column + 1, Qt::AlignCenter);
    }
    const auto best = model_->best();
    const auto selected = model_->selected();
    const int columns = int(poll.participants.size()) + 1;
    for (int row = 0; row < poll.options.size(); ++row) {
        const auto& option = poll.options[row];
        // Since selected() falls back to the best option, a row can be lit before the creator has
        // tapped one. Other people see no lit row, even though selected() has a value for them
        // too.
        const bool highlighted = model_->isCreator() && model_->isOpen() && selected == option.id;
        // The creator's pick lies on a faint success fill across the whole
        // row, under the option and its badges.
        auto* fill = new RoundedFill(highlighted ? std::optional(Theme::success().withOpacity(0.08)) : std::nullopt,
                                     Theme::Radius::control);
        fill->setObjectName(QStringLiteral("calendar.poll.row.") + option.id);
        fill->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Spans the options and every participant, five columns for four people. It joins the grid
        // before the button and the badges in the same cells, so they are stacked above it.
        grid->addWidget(fill, row + 1, 0, 1, columns);
        auto* pick = new QPushButton;
        pick->setObjectName(QStringLiteral("calendar.poll.option.") + option.id);
        pick->setFlat(true);
        auto* label = new QVBoxLayout(pick);
        label->setContentsMargins(int(Theme::Space::xs), 2, 0, 2);
        label->setSpacing(2);
        label->addWidget(text(optionLabel(option.start, option.end), typeFont(TypeScale::Style::subheadline),
                              Theme::text()));
        // Marks the computed best, not the pick, so the mark stays where it is when the creator
        // chooses another row.
        if (model_->isOpen() && best == option.id) {
            label->addWidget(text(L10n::Calendar::Poll::best(), typeFont(TypeScale::Style::caption2, QFont::DemiBold),
                                  Theme::success(), QStringLiteral("calendar.poll.best")));
        }
        // Lets a press on the text reach the button around it. Each item must be a widget: a
        // spacer or nested layout would give a null pointer here.
        for (int i = 0; i < label->count(); ++i)
            label->itemAt(i)->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A push button sizes itself by its own text, which is empty here, and not by the layout
        // inside it. Without this height the labels would be cut off.
        pick->setMinimumHeight(label->sizeHint().height());
        pick->setCheckable(true);
        pick->setChecked(highlighted);
        // Connected for everyone; the model ignores the tap unless the user created the poll and
        // it is still open and unfixed.
        connect(pick, &QPushButton::clicked, this, [this, id = option.id] { model_->pick(id); });
        grid->addWidget(pick, row + 1, 0);
        for (int column = 0; column < poll.participants.size(); ++column) {
            const QString& participant = poll.participants[column];
            const auto value = model_->answer(participant, option.id);
            // A dash stands for no answer in the accessible text, as the dot does in the badge.
            const QString said = value ? word(*value) : QString(QChar(0x2014));
            grid->addWidget(badge(value, model_->name(participant) + QStringLiteral(": ") + said), row + 1,
                            column + 1, Qt::AlignCenter);
        }
    }
    layout->addLayout(grid);
    QString footer = L10n::Calendar::Poll::answered({model_->answeredCount(), int(poll.participants.size())});
    const QStringList waiting = model_->waiting();
    // The names of those still to answer are added only while an answer can still come.
    if (model_->isOpen() && !waiting.isEmpty()) {
        QStringList names;
        for (const QString& id : waiting)
            names.append(model_->name(id));
        footer += QStringLiteral(" · ") + L10n::Calendar::Poll::waiting(names.join(QStringLiteral(", ")));
    }
    layout->addWidget(text(footer, typeFont(TypeScale::Style::footnote), Theme::textMuted(),
                           QStringLiteral("calendar.poll.answered")));
}

void DatePollView::addCreatorActions(QVBoxLayout* layout)
{
    const auto* chosen = model_->option(model_->selected());
    // chosen is null when there is neither a fixed option, a pick nor a best one, and no action is
    // offered then.
    if (!model_->isCreator() || !model_->isOpen() || !chosen)
        return;
    auto* fix = new QPushButton(L10n::Calendar::Poll::fix() + QStringLiteral(": ") + optionLabel(chosen->start, chosen->end));
    fix->setObjectName(QStringLiteral("calendar.poll.fix"));
    ZazorButtonRoles::set(fix, ZazorButtonRole::primary);
    fix->setEnabled(!model_->busy());
    // The click sends no option: fix() asks selected() again. The label agrees with it because
    // each change of the pick or the poll rebuilds this button.
    connect(fix, &QPushButton::clicked, this, [this] { model_->fix(); });
    layout->addWidget(fix);
    auto* cancel = new QPushButton(L10n::Calendar::Poll::cancel());
    cancel->setObjectName(QStringLiteral("calendar.poll.cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::destructive);
    cancel->setEnabled(!model_->busy());
    connect(cancel, &QPushButton::clicked, this, [this] { model_->cancel(); });
    layout->addWidget(cancel);
}
