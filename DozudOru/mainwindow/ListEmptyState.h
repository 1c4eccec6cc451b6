#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <optional>

class QAbstractItemView;
class QAbstractScrollArea;
class QLabel;
class QWidget;

// The words a list shows when it has nothing to show, laid in the list's own
// viewport so that the list keeps its frame and place in the layout. One
// function decides what shows:
//   - loading: "Loading…", but only once the load has taken half a second,
//     so that a quick load never flashes it;
//   - empty and not loading: the list's own message ("No chats yet");
//   - anything else: nothing.
// Attached to an item view it reads emptiness from the view's model (set the
// model first); attached to any other scroll area (rows made of widgets) its
// owner says when the list is empty. It belongs to the view and goes with it.
class ListEmptyState : public QObject {
    Q_OBJECT
public:
    // How long a load runs before "Loading…" shows.
    static constexpr int loadingDelayMs = 500;

    explicit ListEmptyState(QAbstractItemView* view);
    explicit ListEmptyState(QAbstractScrollArea* area);

    // The words of the empty list; an empty text shows nothing.
    void setMessage(const QString& message);
    void setLoading(bool loading);
    // Only for a scroll area without a model.
    void setEmpty(bool empty);

    QLabel* label() const;
    // Whether the label shows, and what it says.
    bool isShowing() const;
    QString text() const;

    // Reads the model again (a view's model set after this was made).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachModel();
    bool listIsEmpty() const;
    void place();

    QAbstractScrollArea* area_;
    QPointer<QAbstractItemView> view_;
    QPointer<QObject> model_;
    // The words over the viewport; a child of the viewport, which the view
    // may delete before this.
    QPointer<QWidget> box_;
    QLabel* label_;
    QTimer loadingDelay_;
    QString message_;
    bool loading_ = false;
    bool loadingShown_ = false;
    std::optional<bool> empty_;
};
