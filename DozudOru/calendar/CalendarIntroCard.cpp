#include "DozudOru/calendar/CalendarIntroCard.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Hairline.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString memoryKey = QStringLiteral("calendar-intro-step");
const QString hintId = QStringLiteral("calendar");

QString stepMemory()
{
    return UserDefaults::standard().value(memoryKey, QString()).toString();
}

}  // namespace

CalendarIntroCard::CalendarIntroCard(HintsModel* hints, std::function<QDateTime()> now, QWidget* parent)
    : QFrame(parent), hints_(hints), now_(std::move(now)), tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("calendar.intro"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new QLabel(this);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("calendar.intro.progress"));
    ThemedText::apply(progress_, TypeScale::Style::caption, Theme::textMuted());
    titles->addWidget(title_);
    titles->addWidget(progress_);
    done_ = new QPushButton(this);
    done_->setObjectName(QStringLiteral("calendar.intro.done"));
    connect(done_, &QPushButton::clicked, this, &CalendarIntroCard::finish);
    header->addLayout(titles, 1);
    header->addWidget(done_);
    layout->addLayout(header);
    layout->addSpacing(int(Theme::Space::xs));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    layout->addLayout(rows_);
    if (hints_)
        connect(hints_, &HintsModel::changed, this, &CalendarIntroCard::refresh);
    refresh();
}

void CalendarIntroCard::setIntro(const CalendarIntro& intro)
{
    if (intro_ == intro)
        return;
    intro_ = intro;
    refresh();
}

void CalendarIntroCard::setReopened(bool reopened)
{
    if (reopened_ == reopened)
        return;
    reopened_ = reopened;
    Q_EMIT reopenedChanged(reopened);
    refresh();
}

QString CalendarIntroCard::today() const
{
    // The day in UTC, whatever the user's zone.
    return now_().toUTC().date().toString(Qt::ISODate);
}

std::optional<QString> CalendarIntroCard::step() const
{
    const QString memory = stepMemory();
    return intro_.step(memory.isEmpty() ? std::nullopt : std::optional<QString>(memory), today());
}

bool CalendarIntroCard::isShown() const
{
    if (reopened_)
        return true;
    return hints_ && hints_->shouldShow(hintId) && intro_.doneCount() < 2 && step().has_value();
}

void CalendarIntroCard::finish()
{
    setReopened(false);
    if (hints_ && hints_->shouldShow(hintId))
        markSeen();
}

void CalendarIntroCard::markSeen()
{
    tasks_->start(QStringLiteral("markSeen"), [hints = hints_](TaskGuard) -> QCoro::Task<> {
        if (hints)
            co_await hints->markSeen(hintId);
    });
}

void CalendarIntroCard::rememberStep()
{
    const std::optional<QString> shown = step();
    if (!shown || reopened_)
        return;
    if (!stepMemory().startsWith(*shown + QLatin1Char('|')))
        UserDefaults::standard().setValue(memoryKey, *shown + QLatin1Char('|') + today());
}

void CalendarIntroCard::retireWhenDone()
{
    if (!reopened_ && hints_ && hints_->shouldShow(hintId) && intro_.doneCount() >= 2)
        markSeen();
}

QPushButton* CalendarIntroCard::row(const QString& step, const QString& title, const QString& hint, bool done)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("calendar.intro.") + step);
    button->setFlat(true);
    button->setMinimumHeight(48);
    button->setProperty("done", done);
    button->setIcon(SymbolTable::icon(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                      done ? Theme::success() : Theme::textMuted()));
    button->setText(title + QLatin1Char('\n') + hint);
    ZazorStyle::setLeadingAligned(button);
    button->setAccessibleName(title);
    button->setAccessibleDescription(hint);
    return button;
}

void CalendarIntroCard::refresh()
{
    CalendarWidgets::clear(rows_);
    retireWhenDone();
    const bool shown = isShown();
    setVisible(shown);
    if (!shown)
        return;
    rememberStep();
    title_->setText(L10n::Calendar::Intro::title());
    progress_->setText(L10n::Calendar::Intro::progress(intro_.doneCount()));
    done_->setText(L10n::Calendar::Intro::done());
    done_->setFlat(intro_.doneCount() < 2);
    const std::optional<QString> current = step();
    const auto wanted = [this, &current](const QString& name) { return reopened_ || current == name; };
    if (wanted(QStringLiteral("connect"))) {
        QPushButton* button = row(QStringLiteral("connect"), L10n::Calendar::Intro::connect(),
                                  L10n::Calendar::Intro::connectHint(), intro_.connect);
        connect(button, &QPushButton::clicked, this, &CalendarIntroCard::connectRequested);
        rows_->addWidget(button);
    }
    // Reopened, the three rows stand apart by a line each.
    if (reopened_)
        rows_->addWidget(new Hairline(Qt::Horizontal, this));
    if (wanted(QStringLiteral("share"))) {
        QPushButton* button = row(QStringLiteral("share"), L10n::Calendar::Intro::share(),
                                  L10n::Calendar::Intro::shareHint(), intro_.share);
        connect(button, &QPushButton::clicked, this, &CalendarIntroCard::shareRequested);
        rows_->addWidget(button);
    }
    if (reopened_)
        rows_->addWidget(new Hairline(Qt::Horizontal, this));
    if (wanted(QStringLiteral("people"))) {
        QString hint;
        if (!intro_.names.isEmpty())
            hint = L10n::Calendar::Intro::peopleNames(intro_.names.join(QStringLiteral(", ")));
        else if (!intro_.inviteCircle)
            hint = L10n::Calendar::Intro::peopleHint();
        else
            hint = L10n::Calendar::Intro::invite() + QStringLiteral(" \u00B7 ") + intro_.inviteCircle->name;
        QPushButton* button = row(QStringLiteral("people"), L10n::Calendar::Intro::people(), hint, intro_.people);
        connect(button, &QPushButton::clicked, this, [this] {
            if (!intro_.people && intro_.inviteCircle)
                Q_EMIT inviteRequested(*intro_.inviteCircle);
            else
                Q_EMIT shareRequested();
        });
        rows_->addWidget(button);
    }
}
