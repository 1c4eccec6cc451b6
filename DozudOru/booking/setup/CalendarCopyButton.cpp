/*
 * Offers the held events as choices in a dialog and routes the answer either to an editor sheet or
 * to the browser. A click raises a flag that opens the dialog; a desktop choice then becomes the
 * selected copy, for which the sheet host shows a CalendarCopyEditor. Dialog and sheet both report
 * their closing back through the same two setters that opened them, so each setter ignores a value
 * it already holds.
 */
#include "DozudOru/booking/setup/CalendarCopyButton.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/setup/CalendarCopyEditor.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QLocale>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CalendarCopyButton::CalendarCopyButton(QList<CalendarCopy> events, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarCopy"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Calendar::Copy::action());
    button->setSymbol(QStringLiteral("calendar.badge.plus"));
    button->setObjectName(QStringLiteral("calendarCopy.button"));
    connect(button, &QPushButton::clicked, this, [this] { setShowsChoices(true); });
    layout->addWidget(button, 0, Qt::AlignLeft);
    button_ = button;

    sheet_ = new SheetHost(this);
    // Clearing the selection when the sheet goes lets the same event be chosen again: setSelected
    // drops a copy equal to the current one.
    sheet_->setWriteBack([this] { setSelected(std::nullopt); });
    setEvents(events);
}

QMessageBox* CalendarCopyButton::choices() const
{
    return choices_;
}

void CalendarCopyButton::setEvents(const QList<CalendarCopy>& events)
{
    events_ = events;
    setVisible(!events_.isEmpty());
}

QString CalendarCopyButton::choiceText(const QString& choice, const CalendarCopy& event, qsizetype eventCount)
{
    if (eventCount < 2)
        return choice;
    return choice + QStringLiteral(" · ") + L10n::Formatter().time(event.start);
}

void CalendarCopyButton::openGoogle(const CalendarCopy& event)
{
    const QUrl url = event.googleURL(Calendar::current());
    BookingLinks::open(url, AppEnvironment::baseURL());
}

void CalendarCopyButton::setShowsChoices(bool shows)
{
    // The dialog's finished handler and a choice's click handler both ask for false; whichever
    // comes second stops here. With no events the flag stays false, so it is not raised without a
    // dialog.
    if (shows == showsChoices_ || (shows && events_.isEmpty()))
        return;
    showsChoices_ = shows;
    if (shows) {
        showChoices();
    } else if (choices_) {
        // The pointer is emptied before close(), because closing emits finished at once and that
        // handler acts only on the box still held in choices_. deleteLater() is needed since this
        // can run inside a signal of the box or of one of its buttons.
        QMessageBox* box = choices_;
        choices_ = nullptr;
        box->close();
        box->deleteLater();
    }
}

// A window-modal question titled with the action, the hint as its text, and
// two buttons per event in the events' order; every way out clears the flag.
void CalendarCopyButton::showChoices()
{
    auto* box = new QMessageBox(window());
    box->setObjectName(QStringLiteral("calendarCopy.choices"));
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(L10n::Calendar::Copy::action());
    box->setText(L10n::Calendar::Copy::action());
    box->setInformativeText(L10n::Calendar::Copy::hint());
    const QList<CalendarCopy> events = events_;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const CalendarCopy& event = events[i];
        QPushButton* device =
            box->addButton(choiceText(L10n::Calendar::Copy::apple(), event, events.size()), QMessageBox::ActionRole);
        device->setObjectName(QStringLiteral("calendarCopy.device.%1").arg(i));
        // Each choice is the person's own: Return picks none of them.
        device->setAutoDefault(false);
        // The event is captured by value, so a later setEvents does not change what the buttons of
        // an open dialog do. The dialog is put away first, so the sheet does not open under a
        // window-modal box.
        connect(device, &QPushButton::clicked, this, [this, event] {
            setShowsChoices(false);
            setSelected(event);
        });
        QPushButton* google =
            box->addButton(choiceText(L10n::Calendar::Copy::google(), event, events.size()), QMessageBox::ActionRole);
        google->setObjectName(QStringLiteral("calendarCopy.google.%1").arg(i));
        google->setAutoDefault(false);
        connect(google, &QPushButton::clicked, this, [this, event] {
            setShowsChoices(false);
            openGoogle(event);
        });
    }
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("calendarCopy.cancel"));
    cancel->setAutoDefault(false);
    // Cancel, Escape and the window's close button arrive here. The comparison keeps a box that
    // has already been replaced or let go from closing the current one.
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (choices_ == box)
            setShowsChoices(false);
    });
    choices_ = box;
    box->open();
}

void CalendarCopyButton::setSelected(const std::optional<CalendarCopy>& copy)
{
    if (copy == selected_)
        return;
    selected_ = copy;
    if (!selected_) {
        sheet_->present(QString(), {});
        return;
    }
    // The targets are read now, so setTargets affects the next sheet and not one being shown. The
    // shared ones are asked for inside the builder: the application's calendar store is not
    // created here until an editor is really built, nor at all when other targets were set.
    const CalendarCopyTargets targets = targets_.value_or(CalendarCopyTargets{});
    const bool shared = !targets_.has_value();
    sheet_->present(QStringLiteral("calendarCopy:") + selected_->id, [this, copy = *selected_, targets, shared] {
        auto* editor = new CalendarCopyEditor(copy, shared ? CalendarCopyTargets::shared() : targets);
        connect(editor, &CalendarCopyEditor::finished, this, [this] { setSelected(std::nullopt); });
        return editor;
    });
}
