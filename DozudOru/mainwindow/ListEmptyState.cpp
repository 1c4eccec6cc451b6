/*
 * Derives the words over a list from its loading state, its emptiness and its message. Setters,
 * model signals and the delay timer change that state and end in refresh(), which asks text() what
 * to show and then fills, shows or hides the box. A filter on the viewport places the box again
 * when the size changes.
 */
#include "DozudOru/mainwindow/ListEmptyState.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

ListEmptyState::ListEmptyState(QAbstractItemView* view) : ListEmptyState(static_cast<QAbstractScrollArea*>(view))
{
    // The delegated constructor knows only the scroll area, so the model is attached and first
    // read here.
    view_ = view;
    attachModel();
    refresh();
}

ListEmptyState::ListEmptyState(QAbstractScrollArea* area)
    : QObject(area),
      area_(area),
      box_(new QWidget(area->viewport())),
      label_(new QLabel(box_))
{
    box_->setObjectName(QStringLiteral("list.emptyBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    label_->setObjectName(QStringLiteral("list.emptyState"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(label_, TypeScale::Style::body, Theme::textMuted());
    column->addWidget(label_);
    box_->hide();
    area->viewport()->installEventFilter(this);
    loadingDelay_.setSingleShot(true);
    loadingDelay_.setInterval(loadingDelayMs);
    connect(&loadingDelay_, &QTimer::timeout, this, [this] {
        // Only now may the loading words appear; the refresh shows them if the list is still
        // empty.
        loadingShown_ = loading_;
        refresh();
    });
}

void ListEmptyState::setMessage(const QString& message)
{
    message_ = message;
    refresh();
}

void ListEmptyState::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    // Each load starts its delay anew: one that ends after 200 ms stops the timer and never shows
    // the loading words.
    loadingShown_ = false;
    if (loading)
        loadingDelay_.start();
    else
        loadingDelay_.stop();
    refresh();
}

void ListEmptyState::setEmpty(bool empty)
{
    empty_ = empty;
    refresh();
}

QLabel* ListEmptyState::label() const
{
    // The label is a child of the box and dies with it, so its plain pointer counts only while
    // box_ is set.
    return box_ ? label_ : nullptr;
}

bool ListEmptyState::isShowing() const
{
    return !text().isEmpty();
}

QString ListEmptyState::text() const
{
    // During a load the empty message is held back too, even before the delay has run out.
    if (loading_)
        return loadingShown_ && listIsEmpty() ? L10n::Common::loading() : QString();
    return listIsEmpty() ? message_ : QString();
}

void ListEmptyState::refresh()
{
    if (!box_)
        return;
    // A view can be given another model without a signal this object listens to, so each refresh
    // compares and attaches again.
    if (view_ && view_->model() != model_)
        attachModel();
    const QString shown = text();
    label_->setText(shown);
    label_->setAccessibleName(shown);
    box_->setVisible(!shown.isEmpty());
    if (!shown.isEmpty())
        place();
}

bool ListEmptyState::eventFilter(QObject* watched, QEvent* event)
{
    // isHidden() asks whether the box itself was hidden, so it is also placed while its window is
    // not yet on screen.
    if (event->type() == QEvent::Resize && box_ && !box_->isHidden())
        place();
    return QObject::eventFilter(watched, event);
}

void ListEmptyState::attachModel()
{
    // Drops every connection from the old model, whose changes would otherwise still cause
    // refreshes.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    QAbstractItemModel* model = view_ ? view_->model() : nullptr;
    model_ = model;
    if (!model)
        return;
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &ListEmptyState::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &ListEmptyState::refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListEmptyState::refresh);
}

bool ListEmptyState::listIsEmpty() const
{
    if (view_) {
        const QAbstractItemModel* model = view_->model();
        return !model || model->rowCount(view_->rootIndex()) == 0;
    }
    // Until the owner has called setEmpty(), the list counts as not empty and no message shows.
    return empty_.value_or(false);
}

void ListEmptyState::place()
{
    // Only as tall as its words, centred: what lies around it in
    // the viewport (a title, tabs above a list) stays clickable.
    const int margin = int(Theme::Space::xl);
    const QRect free = area_->viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QLayout* column = box_->layout();
    // Brings the layout up to date with the new text before it is measured.
    column->activate();
    const int wanted = column->hasHeightForWidth() ? column->heightForWidth(free.width()) : column->sizeHint().height();
    const int height = std::min(wanted, free.height());
    // With 400 free and 40 wanted, the box starts 180 below the top of the free area.
    box_->setGeometry(free.x(), free.y() + (free.height() - height) / 2, free.width(), height);
}
