/*
 * Holds the first and last step that the payment intents share: begin() reads the shared state and
 * sets the language, record() stores the event and words the answer. Calling begin() first
 * matters, because the answer is worded in the language set at that time.
 */
#include "DozudOru/finance/PaymentIntentSteps.h"

#include "DozudOru/finance/FinanceAutoBridge.h"
#include "DozudOru/finance/FinanceAutoDialog.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "api/records/ObjectID.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QCoreApplication>

namespace PaymentIntentSteps {

std::optional<FinanceAutoState> begin(const std::optional<QString>& folder)
{
    std::optional<FinanceAutoState> state = FinanceAutoStore::read(folder);
    if (state)
        L10n::configure(state->locale, {});
    return state;
}

PaymentIntentResult record(const FinanceAutoRecord::Event& event, const QDateTime& now,
                           const std::optional<QString>& folder)
{
    const QString id = ObjectID::make(now);
    PaymentIntentResult result;
    result.outcome = FinanceAutoStore::record(event, id, now, folder);
    result.dialog = FinanceAutoDialog::text(result.outcome);
    // The answer does not wait for the finance model's import and reload.
    const FinanceAutoBridge::Handler handler = FinanceAutoBridge::shared().onPending;
    // Without an application object there is no event loop to queue on, so the call is skipped;
    // the record is already stored by then.
    if (result.pending() && handler && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handler] { handler(); }, Qt::QueuedConnection);
    return result;
}

}  // namespace PaymentIntentSteps
