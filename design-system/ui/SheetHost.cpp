#include "design-system/ui/SheetHost.h"

#include "design-system/ui/SheetDialog.h"
#include "design-system/ui/SheetScrim.h"
#include "design-system/ui/SheetWork.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <utility>

namespace sheet_host {

// Centred on its window, as a sheet is, and kept on the window's screen.
// Qt's own placement counts on a title bar of 40 pixels wherever the windows
// report no frame (no window manager, or one that draws none) and would set
// the sheet that much above its window's middle. The sheet is given the
// frame its window has: where a window manager frames it, its content still
// lies centred.
void centre(QDialog* dialog, const QWidget* window)
{
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(window->geometry().center());
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::max(room.left(), std::min(placed.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::max(room.top(), std::min(placed.top(), room.bottom() + 1 - placed.height())));
    }
    const QPoint frame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    dialog->move(placed.topLeft() - frame);
}

constexpr const char* hostProperty = "zazorSheetHost";

// Which host shows the sheet of each window, and the hosts waiting for
// their window to be free. Main thread only, like every widget.
QHash<QWidget*, QPointer<SheetHost>>& holders()
{
    static QHash<QWidget*, QPointer<SheetHost>> map;
    return map;
}

QList<QPointer<SheetHost>>& waiting()
{
    static QList<QPointer<SheetHost>> list;
    return list;
}

void forget(SheetHost* host)
{
    waiting().removeAll(host);
    waiting().removeAll(nullptr);
}

} // namespace sheet_host

SheetHost::SheetHost(QWidget* anchor) : QObject(anchor), anchor_(anchor)
{
    if (anchor)
        anchor->installEventFilter(this);
}

SheetHost::~SheetHost()
{
    sheet_host::forget(this);
    QWidget* freed = nullptr;
    for (auto it = sheet_host::holders().begin(); it != sheet_host::holders().end();) {
        if (it.value() == this || it.value().isNull()) {
            freed = it.key();
            it = sheet_host::holders().erase(it);
        } else {
            ++it;
        }
    }
    if (dialog_) {
        disconnect(dialog_, nullptr, this, nullptr);
        dialog_->hide();
        dialog_->deleteLater();
    }
    delete scrim_.data();
    if (freed)
        wakeWaiting(freed);
}

QWidget* SheetHost::window() const
{
    return anchor_ ? anchor_->window() : nullptr;
}

void SheetHost::present(const QString& identity, Builder build)
{
    wanted_ = identity;
    build_ = std::move(build);
    reconcile();
}

void SheetHost::reconcile()
{
    QWidget* released = nullptr;
    if (dialog_) {
        if (shown_ == wanted_)
            return;
        released = sheetWindow_;
        close(false);
    }
    if (!wanted_.isEmpty()) {
        QWidget* target = window();
        const auto holder = target ? sheet_host::holders().value(target) : nullptr;
        if (target && (!holder || holder == this)) {
            open(target);
        } else if (target && !sheet_host::waiting().contains(this)) {
            sheet_host::waiting().append(this);
        }
    }
    if (released)
        wakeWaiting(released);
}

void SheetHost::open(QWidget* target)
{
    sheet_host::forget(this);
    auto* dialog = new SheetDialog(target);
    dialog->setProperty(sheet_host::hostProperty, QVariant::fromValue<QObject*>(this));
    auto* layout = new QVBoxLayout(dialog);
    const int edge = SheetDialog::edge;
    layout->setContentsMargins(edge, edge, edge, edge);
    if (QWidget* content = build_ ? build_() : nullptr) {
        layout->addWidget(content);
        // The dialog's title is its content's, also when the content
        // changes it (a form that becomes its result).
        dialog->setWindowTitle(content->windowTitle());
        connect(content, &QWidget::windowTitleChanged, dialog, &QWidget::setWindowTitle);
    }
    connect(dialog, &QDialog::finished, this, [this] { userClosed(); });
    dialog->installEventFilter(this);
    // A list or a scrolled form asks for less room than it needs (a few
    // rows, a title cut short): the sheet opens at its content's size, but
    // never below the least a sheet has. Content of a fixed size keeps it.
    dialog->adjustSize();
    dialog->resize(dialog->size().expandedTo(QSize(minimumWidth, minimumHeight)).boundedTo(layout->maximumSize()));
    sheet_host::centre(dialog, target);

    dialog_ = dialog;
    shown_ = wanted_;
    sheetWindow_ = target;
    sheet_host::holders().insert(target, this);
    scrim_ = new SheetScrim(target, dialog);
    opening_ = true;
    dialog->open();
    // The dialog centres itself over the window without saying it was
    // placed, so a window made again for its drawing (a web page's) would
    // be placed anew: at the screen's corner when no window manager places it.
    dialog->move(dialog->pos());
    opening_ = false;
    Q_EMIT presented(shown_);
    // Content that closed its sheet as it first showed (a page that gave up
    // at once): hidden in the middle of its showing, the dialog would still
    // be shown to the window system as modal, and its window would take no
    // click again. It closes now that the showing is over.
    if (const std::optional<bool> byUser = std::exchange(closeWhenOpen_, std::nullopt)) {
        if (*byUser)
            userClosed();
        else
            close(false);
    }
}

void SheetHost::close(bool byUser)
{
    if (opening_) {
        closeWhenOpen_ = closeWhenOpen_.value_or(false) || byUser;
        return;
    }
    const QString identity = shown_;
    if (QDialog* dialog = dialog_) {
        disconnect(dialog, nullptr, this, nullptr);
        dialog->hide();
        dialog->deleteLater();
    }
    dialog_ = nullptr;
    delete scrim_.data();
    shown_.clear();
    sheet_host::holders().remove(sheetWindow_);
    sheetWindow_ = nullptr;

    if (byUser) {
        wanted_.clear();
        build_ = nullptr;
        if (writeBack_)
            writeBack_();
    }
    if (onDismiss_)
        onDismiss_(identity);
    Q_EMIT dismissed(identity);
}

void SheetHost::userClosed()
{
    QPointer<QWidget> released = sheetWindow_;
    QPointer<SheetHost> alive(this);
    close(true);
    // The write-back may have destroyed the view and this host with it.
    if (alive && released)
        wakeWaiting(released);
}

void SheetHost::wakeWaiting(QWidget* window)
{
    const auto queue = sheet_host::waiting();
    for (const QPointer<SheetHost>& host : queue) {
        if (sheet_host::holders().contains(window))
            return;
        if (host && host->window() == window)
            host->reconcile();
    }
}

bool SheetHost::eventFilter(QObject* watched, QEvent* event)
{
    // A sheet opened while its anchor stood in no shown window (a screen
    // presenting at once, before it is placed) moves over the window the
    // anchor now shows in, centred there.
    if (watched == anchor_ && event->type() == QEvent::Show) {
        QWidget* target = window();
        const auto holder = target ? sheet_host::holders().value(target) : nullptr;
        if (dialog_ && target && target != sheetWindow_ && target->isVisible() && (!holder || holder == this)) {
            QPointer<QWidget> left = sheetWindow_;
            sheet_host::holders().remove(sheetWindow_);
            sheetWindow_ = target;
            sheet_host::holders().insert(target, this);
            delete scrim_.data();
            dialog_->setParent(target, dialog_->windowFlags());
            scrim_ = new SheetScrim(target, dialog_);
            dialog_->open();
            dialog_->move(target->mapToGlobal(target->rect().center()) - dialog_->rect().center());
            if (left)
                wakeWaiting(left);
        }
        return QObject::eventFilter(watched, event);
    }
    // Only a close and a key are held back. Other events also come while
    // the dialog is being destroyed, when reading the guarded pointer would
    // cast an object that is no longer a dialog.
    if (event->type() != QEvent::Close && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (watched != dialog_ || !SheetWork::refusesUserClose(dialog_))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    // A key that no widget inside took reaches the dialog, which would
    // reject on Escape.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, event);
}

bool SheetHost::isBusy() const
{
    return SheetWork::holds(dialog_);
}

QDialog* SheetHost::sheetHolding(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto* host = qobject_cast<SheetHost*>(w->property(sheet_host::hostProperty).value<QObject*>());
        if (host && host->dialog_ == w)
            return host->dialog_;
    }
    return nullptr;
}

void SheetHost::dismissOrHide(QWidget* content)
{
    if (sheetHolding(content))
        dismissSheet(content);
    else
        content->hide();
}

bool SheetHost::dismissSheet(QWidget* widget)
{
    QDialog* sheet = sheetHolding(widget);
    if (!sheet)
        return false;
    auto* host = qobject_cast<SheetHost*>(sheet->property(sheet_host::hostProperty).value<QObject*>());
    if (host->isBusy())
        return false;
    host->userClosed();
    return true;
}
