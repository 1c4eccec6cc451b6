/*
 * Swaps one viewport between a placeholder and the calendar. refresh does the choosing: it runs
 * once at construction, then whenever the shared data or the session's state changes.
 */
#include "DozudOru/app/MacCalendarWindow.h"

#include "DozudOru/app/EmptyScreen.h"
#include "DozudOru/app/MacCalendarContent.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/MacViewport.h"
#include "DozudOru/app/MacWindowCheck.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "l10n/generated/Desktop.h"

#include <QtWidgets/QVBoxLayout>

MacCalendarWindow::MacCalendarWindow(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("calendarWindow"));
    setWindowTitle(L10n::Desktop::newCalendarWindow());
    setMinimumSize(560, 480);
    resize(1000, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    viewport_ = new MacViewport(nullptr, this);
    layout->addWidget(viewport_);
    connect(&MacSceneState::shared(), &MacSceneState::dataChanged, this, &MacCalendarWindow::refresh);
    connect(&session_, &Session::stateChanged, this, &MacCalendarWindow::refresh);
    refresh();
}

void MacCalendarWindow::refresh()
{
    // The same state keeps the calendar on show, and with it the pages opened in it. A different
    // state builds a new calendar.
    AppData* data = MacWindowCheck::passing(session_);
    if (data && data == shownFor_)
        return;
    // The guarded pointer turns null when the state is destroyed, so a new state at the same
    // address is not mistaken for the old one.
    shownFor_ = data;
    if (!data) {
        viewport_->setContent(new EmptyScreen(QStringLiteral("calendarWindow.placeholder"), L10n::Desktop::appName(),
                                              "calendar"_sym));
        return;
    }
    viewport_->setContent(new MacCalendarContent(session_, *data));
}
