#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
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
template <class Route>
class NavigationStack {
public:
    using Builder = std::function<QWidget*(const Route&)>;

    NavigationStack(QStackedWidget* stack, QWidget* root, Builder build)
        : stack_(stack), build_(std::move(build))
    {
        stack_->addWidget(root);
        stack_->setCurrentWidget(root);
    }

    const QList<Route>& path() const { return path_; }

    void setPath(const QList<Route>& path)
    {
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

    // The page of the route at depth (0: the root).
    QWidget* page(qsizetype depth) const { return stack_->widget(int(depth)); }
    QWidget* currentPage() const { return stack_->currentWidget(); }

    void setOnPathChanged(std::function<void(const QList<Route>&)> callback)
    {
        onPathChanged_ = std::move(callback);
    }

private:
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
};
