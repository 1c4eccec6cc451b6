/*
 * Lays a title bar over a form that takes the remaining height and, from the first show on,
 * filters the events of the window hosting the sheet. While holdsOpen() is true that filter
 * swallows Close and Escape; dismiss() does not ask holdsOpen(), so a button wired to it still
 * closes.
 */
#include "DozudOru/calls/chatai/TalkAiSheetFrame.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/ui/SheetHost.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TalkAiSheetFrame::TalkAiSheetFrame(const QString& name, const QString& title, QWidget* parent) : Screen(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    header_ = new SheetHeader(title, this);
    cancel_ = header_->addCancelButton(name + QStringLiteral(".cancel"), [this] { dismiss(); });
    form_ = new AdaptiveForm(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(form_, 1);
    setMinimumWidth(440);
}

void TalkAiSheetFrame::dismiss()
{
    Q_EMIT dismissed();
    SheetHost::dismissOrHide(this);
}

void TalkAiSheetFrame::setTitle(const QString& title)
{
    setWindowTitle(title);
    header_->titleLabel()->setText(title);
}

void TalkAiSheetFrame::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // The host window is looked up at show time because the parent chain may have changed since
    // construction. Showing again is harmless: Qt moves an installed filter instead of adding it
    // twice.
    if (QWidget* host = window(); host && host != this)
        host->installEventFilter(this);
}

bool TalkAiSheetFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (holdsOpen() && watched == window()) {
        if (event->type() == QEvent::Close) {
            // Qt closes the window unless the event is ignored, so returning true alone would not
            // stop it.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return Screen::eventFilter(watched, event);
}
