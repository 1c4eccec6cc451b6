#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

// Shows a model's sheet: one window-modal dialog whose presence follows a
// model's flag or optional value. The model names what should be shown by
// an identity (empty for nothing):
//
// - the same identity keeps the sheet up as it is;
// - another identity closes the sheet and opens a new one for it;
// - an empty identity closes it;
// - when the user closes the sheet (Escape, the window's close button, or
//   the content calling SheetHost::dismissSheet), the host writes back, so
//   that the model's flag or value is cleared;
// - while the sheet's work runs (a SheetWork holds it), the user cannot
//   close it: it stays until the work ends or the model closes it.
//
// While a sheet is up its window is dimmed and the sheet's shadow cast on
// it (SheetScrim); the sheet draws its own edge (SheetDialog).
//
// A window shows one sheet at a time: a host whose window already shows
// another host's sheet waits and presents once that one has gone. A sheet
// may present its own sheets from hosts anchored in its content.
class SheetHost : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    // The least size a sheet opens at: room for a title row with its
    // buttons and a few rows under it, whatever less the content asks for.
    static constexpr int minimumWidth = 480;
    static constexpr int minimumHeight = 360;

    // The sheet goes on the window of anchor; the host belongs to anchor.
    explicit SheetHost(QWidget* anchor);
    ~SheetHost() override;

    // What the model wants shown; build makes the content when a new sheet
    // opens.
    void present(const QString& identity, Builder build);
    // Called when the user closes the sheet: clears the model's state.
    void setWriteBack(std::function<void()> writeBack) { writeBack_ = std::move(writeBack); }
    // Whether work holds the sheet on screen (see SheetWork).
    bool isBusy() const;
    // Called whenever a sheet goes away, for whatever reason.
    void setOnDismiss(std::function<void(const QString& identity)> onDismiss)
    {
        onDismiss_ = std::move(onDismiss);
    }

    // Follows a model: on each change signal, identity() says what to show.
    template <class Sender, class Signal>
    void bind(Sender* model, Signal changed, std::function<QString()> identity, Builder build,
              std::function<void()> writeBack);

    // The sheet on screen, if any, and its identity.
    QDialog* dialog() const { return dialog_; }
    QString identity() const { return dialog_ ? shown_ : QString(); }
    bool isPresented() const { return dialog_ != nullptr; }

    // Closes, as the user would, the sheet that holds widget; false when
    // none holds it or the sheet is busy.
    static bool dismissSheet(QWidget* widget);
    // The sheet (a host's dialog) that holds widget, if any.
    static QDialog* sheetHolding(QWidget* widget);
    // dismissSheet for content that may also be shown in no sheet (then it
    // hides). Busy, the sheet stays as it is.
    static void dismissOrHide(QWidget* content);

Q_SIGNALS:
    void presented(const QString& identity);
    void dismissed(const QString& identity);

protected:
    // Holds back Escape and the close button while the sheet is busy.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reconcile();
    void open(QWidget* target);
    void close(bool byUser);
    void userClosed();
    void wakeWaiting(QWidget* window);
    QWidget* window() const;

    QPointer<QWidget> anchor_;
    QString wanted_;
    Builder build_;
    QString shown_;
    QPointer<QDialog> dialog_;
    QPointer<QWidget> sheetWindow_;
    QPointer<QWidget> scrim_;
    std::function<void()> writeBack_;
    std::function<void(const QString&)> onDismiss_;
    // While the dialog is being shown; a close asked meanwhile (by whom: the
    // user or not) waits until the showing is over.
    bool opening_ = false;
    std::optional<bool> closeWhenOpen_;
};

template <class Sender, class Signal>
void SheetHost::bind(Sender* model, Signal changed, std::function<QString()> identity, Builder build,
                     std::function<void()> writeBack)
{
    setWriteBack(std::move(writeBack));
    auto sync = [this, identity = std::move(identity), build = std::move(build)] {
        present(identity(), build);
    };
    connect(model, changed, this, sync);
    sync();
}
