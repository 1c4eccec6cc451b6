#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

// Work that a sheet's content runs (a save, a send, a request whose answer
// the sheet shows): while any holds the sheet, Escape, the window's close
// button and the content's own close (SheetHost::dismissSheet) leave it up;
// it stays until the work ends, whatever the outcome. The model may still
// close it. Every sheet shown by a SheetHost takes part; a widget that is
// in no sheet holds nothing.
//
//     const bool sent = co_await SheetWork::during(this, model->send());
//     if (sent && self)
//         SheetHost::dismissSheet(self);
//
// during() lets go before the caller resumes, so that the content can close
// its sheet after the work. A hold that must end before its scope does
// calls release(). Content whose model runs the work says so once with
// busyWhile(), which the sheet asks whenever the user would close it.
//
// Include this header from sources only: moc cannot read <concepts>, which
// the coroutine headers bring in.
class SheetWork {
public:
    // Holds the sheet that shows `inside`, if any.
    explicit SheetWork(QWidget* inside);
    ~SheetWork() { release(); }
    SheetWork(const SheetWork&) = delete;
    SheetWork& operator=(const SheetWork&) = delete;

    void release();

    // Holds the sheet that will show `content` whenever `busy` answers
    // true; the test lives as long as `content`.
    static void busyWhile(QWidget* content, std::function<bool()> busy);
    // While `keep` answers true, Escape and the window's close button leave
    // the sheet that shows `content` up, and the content's own close
    // (SheetHost::dismissSheet, a Cancel button) still closes it: what the
    // user typed goes only when they say so.
    static void keepsOpenWhile(QWidget* content, std::function<bool()> keep);

    // Whether work holds the sheet `sheet` (a SheetHost's dialog).
    static bool holds(const QWidget* sheet);
    // Whether the sheet refuses Escape and the window's close button: work
    // holds it, or its content keeps it open.
    static bool refusesUserClose(const QWidget* sheet);

    // Awaits `work` while holding the sheet that shows `inside`.
    template <class T> static QCoro::Task<T> during(QWidget* inside, QCoro::Task<T> work)
    {
        SheetWork hold(inside);
        co_return co_await std::move(work);
    }
    static QCoro::Task<> during(QWidget* inside, QCoro::Task<> work)
    {
        SheetWork hold(inside);
        co_await std::move(work);
    }

private:
    QPointer<QWidget> sheet_;
};
