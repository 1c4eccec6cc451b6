#include "DozudOru/signin/BrowserSignIn.h"

#include "platform/clock/Clock.h"
#include "platform/urls/WebAuthenticationSession.h"

BrowserSignIn::BrowserSignIn(WebAuthenticationSession& browser, Clock& clock, QObject* parent)
    : QObject(parent), browser_(&browser), clock_(clock)
{
}

BrowserSignIn::~BrowserSignIn()
{
    // A flow of a screen that went away ends with it: its callback must not
    // sign anybody in behind a screen that is no longer there.
    if (!waiting_)
        return;
    endedBy_ = flow_;
    ending_ = Ending::cancelled;
    if (browser_)
        browser_->cancel();
}

QCoro::Task<BrowserSignIn::Result> BrowserSignIn::run(QUrl start, QString callbackScheme)
{
    const quint64 flow = ++flow_;
    endedBy_ = 0;
    setWaiting(true);
    const QPointer<BrowserSignIn> self(this);
    expire(self, flow);
    if (!browser_) {
        setWaiting(false);
        co_return Result{Ending::notOpened, std::nullopt};
    }
    const std::optional<QUrl> callback = co_await browser_->start(start, callbackScheme);
    if (!self)
        co_return Result{Ending::cancelled, std::nullopt};
    if (self->flow_ == flow)
        self->setWaiting(false);
    if (callback)
        co_return Result{Ending::callback, callback};
    if (self->endedBy_ == flow)
        co_return Result{self->ending_, std::nullopt};
    // Ended at once without being asked to: the browser did not open; or a
    // newer flow took its place.
    co_return Result{self->flow_ == flow ? Ending::notOpened : Ending::cancelled, std::nullopt};
}

void BrowserSignIn::cancel()
{
    if (!waiting_)
        return;
    endedBy_ = flow_;
    ending_ = Ending::cancelled;
    if (browser_)
        browser_->cancel();
}

QCoro::Task<> BrowserSignIn::expire(QPointer<BrowserSignIn> self, quint64 flow)
{
    Clock& clock = self->clock_;
    try {
        co_await clock.sleep(timeout);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    if (!self || self->flow_ != flow || !self->waiting_)
        co_return;
    self->endedBy_ = flow;
    self->ending_ = Ending::timedOut;
    if (self->browser_)
        self->browser_->cancel();
}

void BrowserSignIn::setWaiting(bool waiting)
{
    if (waiting_ == waiting)
        return;
    waiting_ = waiting;
    Q_EMIT waitingChanged(waiting);
}
