#include "DozudOru/booking/setup/CalendarCopyEditor.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "platform/calendars/CalendarDatabase.h"
#include "platform/calendars/CalendarFileExport.h"

#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcCalendarCopy, "app.zazor.client.calendarCopy")

namespace calendar_copy_editor {

// Outside the coroutines: a logging category in a coroutine frame trips
// -Wsubobject-linkage.
void logFailure(const char* what, const std::exception& failure)
{
    qCInfo(lcCalendarCopy) << what << failure.what();
}

CalendarDatabase::NewEvent eventOf(const CalendarCopy& copy)
{
    CalendarDatabase::NewEvent event;
    event.title = copy.title;
    event.start = copy.start;
    event.end = copy.end;
    event.allDay = copy.allDay;
    return event;
}

}  // namespace calendar_copy_editor

CalendarCopyEditor::CalendarCopyEditor(CalendarCopy copy, CalendarCopyTargets targets, QWidget* parent)
    : QWidget(parent), copy_(std::move(copy)), targets_(targets)
{
    setObjectName(QStringLiteral("calendarCopy.editor"));
    build();
    refresh();
}

void CalendarCopyEditor::build()
{
    const int pad = int(Theme::Space::xl);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::l));
    setMinimumWidth(360);

    auto* title = new QLabel(copy_.title);
    title->setObjectName(QStringLiteral("calendarCopy.title"));
    title->setWordWrap(true);
    ThemedText::apply(title, TypeScale::Style::title2, Theme::text());
    layout->addWidget(title);

    // The interface language's numeric date and short time, read on this
    // computer's clock; an all-day copy's too.
    auto* start = new QLabel(L10n::Formatter().shortDateTime(copy_.start));
    start->setObjectName(QStringLiteral("calendarCopy.start"));
    ThemedText::apply(start, TypeScale::Style::body, Theme::text());
    layout->addWidget(start);

    errorLabel_ = new QLabel;
    errorLabel_->setObjectName(QStringLiteral("calendarCopy.error"));
    errorLabel_->setWordWrap(true);
    ThemedText::apply(errorLabel_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(errorLabel_);

    saveButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Calendar::Copy::apple());
    saveButton_->setObjectName(QStringLiteral("calendarCopy.save"));
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    layout->addWidget(saveButton_, 0, Qt::AlignLeft);
    auto* done = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::done());
    done->setObjectName(QStringLiteral("calendarCopy.done"));
    connect(done, &QPushButton::clicked, this, &CalendarCopyEditor::finished);
    layout->addWidget(done, 0, Qt::AlignLeft);
    // The parts keep their spacing in a taller sheet: the room left over
    // goes below them.
    layout->addStretch(1);
}

void CalendarCopyEditor::refresh()
{
    errorLabel_->setText(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
}

QCoro::Task<> CalendarCopyEditor::write()
{
    const CalendarDatabase::NewEvent event = calendar_copy_editor::eventOf(copy_);
    const QPointer<CalendarCopyEditor> self(this);
    bool answers = false;
    if (targets_.database) {
        try {
            answers = co_await targets_.database->requestFullAccess();
        } catch (const std::exception& failure) {
            calendar_copy_editor::logFailure("the calendar store does not answer:", failure);
        }
    }
    // The editor (and its targets) went away while the store was asked.
    if (!self)
        co_return;
    if (answers) {
        co_await targets_.database->createEvent(event);
        co_return;
    }
    if (!targets_.files)
        throw std::runtime_error("no calendar takes the event");
    try {
        targets_.files->exportEvent(event);
    } catch (const std::out_of_range&) {
        // A date no calendar file can hold: trying again would not help.
        throw;
    } catch (const CalendarFileExport::Unopened&) {
        // Nothing on this desktop opens calendar files: neither would it then.
        throw;
    } catch (const std::exception& failure) {
        // The calendar file stands in for a calendar store this desktop
        // lacks; a file that could not be written is said in our words,
        // with a way to try again.
        calendar_copy_editor::logFailure("the calendar file failed:", failure);
        throw std::runtime_error(L10n::Calendar::Copy::fileFailed().toStdString());
    }
}

QCoro::Task<> CalendarCopyEditor::save()
{
    // The button stays usable while a save runs; a second press while one
    // runs is dropped, so a double click writes one event.
    if (saving_)
        co_return;
    saving_ = true;
    refresh();
    QPointer<CalendarCopyEditor> self(this);
    std::optional<QString> failure;
    try {
        co_await write();
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    } catch (...) {
        failure = L10n::Calendar::Copy::fileFailed();
    }
    if (!self)
        co_return;
    if (!failure) {
        // The sheet closes; a press before it has gone finds a save running.
        Q_EMIT finished();
        co_return;
    }
    // The text stays until a later save succeeds and closes the sheet.
    saving_ = false;
    error_ = failure;
    refresh();
}
