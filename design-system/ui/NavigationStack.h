#pragma once

#include "design-system/ui/BackKeys.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>

#include <functional>

// A navigation stack: a list of Route values (the path) drives the pages of
// a QStackedWidget. The root page stands below the path; each route has the
// page built for it. Setting a new path keeps the pages of the routes it
// shares with the old one from the start, drops the rest and builds the new
// ones, and shows the last. Route needs operator==.
//
// A model usually owns the path: the view calls setPath when it changes.
// When the stack itself is told to push or pop (a back button), it reports
// the new path through onPathChanged so that the model can follow.
//
// Back (a page's back button, or Alt+Left inside the stack) pops the
// last route; on the root page it runs the root's own way back when one is
// set (a root that was itself opened from elsewhere), else nothing. A newly
// shown page takes the keyboard focus when the page it replaced had it, so
// that the keys reach it.
template <class Route>
class NavigationStack {
public:
    using Builder = std::function<QWidget*(const Route&)>;

    NavigationStack(QStackedWidget* stack, QWidget* root, Builder build)
        : stack_(stack), build_(std::move(build))
    {
        stack_->addWidget(root);
        stack_->setCurrentWidget(root);
        // A click on a page without a focusable widget still brings the
        // keys to the stack.
        if (stack_->focusPolicy() == Qt::NoFocus)
            stack_->setFocusPolicy(Qt::ClickFocus);
        backKeys_ = new BackKeys(stack_, [this] { return back(); });
    }

    // The keys may be what goes back from the root and drops this stack.
    ~NavigationStack()
    {
        if (backKeys_) {
            backKeys_->disarm();
            backKeys_->deleteLater();
        }
    }

    NavigationStack(const NavigationStack&) = delete;
    NavigationStack& operator=(const NavigationStack&) = delete;

    const QList<Route>& path() const { return path_; }

    void setPath(const QList<Route>& path)
    {
        QWidget* focus = QApplication::focusWidget();
        const bool focusInside = focus && (focus == stack_ || stack_->isAncestorOf(focus));
        qsizetype shared = 0;
        while (shared < path.size() && shared < path_.size() && path.at(shared) == path_.at(shared))
            ++shared;
        // Show the deepest kept page first so that dropped pages leave the
        // screen before they are deleted.
        stack_->setCurrentIndex(int(shared));
        while (stack_->count() > shared + 1) {
            QWidget* page = stack_->widget(stack_->count() - 1);
            stack_->removeWidget(page);
            page->deleteLater();
        }
        for (qsizetype i = shared; i < path.size(); ++i)
            stack_->addWidget(build_(path.at(i)));
        path_ = path;
        stack_->setCurrentIndex(stack_->count() - 1);
        if (focusInside)
            keepFocus();
    }

    void push(const Route& route)
    {
        QList<Route> next = path_;
        next.append(route);
        change(next);
    }

    void pop()
    {
        if (path_.isEmpty())
            return;
        change(path_.first(path_.size() - 1));
    }

    void popToRoot() { change({}); }

    // The root page's way back, for a root opened from elsewhere.
    void setRootBack(std::function<void()> rootBack) { rootBack_ = std::move(rootBack); }
    bool canGoBack() const { return !path_.isEmpty() || rootBack_; }
    // Pops, or on the root page runs its way back; false when neither is.
    bool back()
    {
        if (!path_.isEmpty()) {
            pop();
            return true;
        }
        if (!rootBack_)
            return false;
        // The way back may replace this stack and its owner.
        const std::function<void()> rootBack = rootBack_;
        rootBack();
        return true;
    }

    // The page of the route at depth (0: the root).
    QWidget* page(qsizetype depth) const { return stack_->widget(int(depth)); }
    QWidget* currentPage() const { return stack_->currentWidget(); }

    void setOnPathChanged(std::function<void(const QList<Route>&)> callback)
    {
        onPathChanged_ = std::move(callback);
    }

private:
    // The focus was on a page that has gone or is hidden now.
    void keepFocus()
    {
        QWidget* page = stack_->currentWidget();
        QWidget* focus = QApplication::focusWidget();
        if (page && !(focus && (focus == page || page->isAncestorOf(focus))))
            stack_->setFocus(Qt::OtherFocusReason);
    }

    void change(const QList<Route>& next)
    {
        setPath(next);
        if (onPathChanged_)
            onPathChanged_(path_);
    }

    QPointer<QStackedWidget> stack_;
    Builder build_;
    QList<Route> path_;
    std::function<void(const QList<Route>&)> onPathChanged_;
    std::function<void()> rootBack_;
    QPointer<BackKeys> backKeys_;
};
