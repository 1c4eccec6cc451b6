/*
 * Holds the state of one inbox entry's screen and runs its work. Edits change a working copy of
 * the drafts and signal changed(), from which the can…() answers are to be read again. act() sends
 * a decision with the entry's id and version and takes over the entry that comes back; analyse()
 * fills the drafts from the local parse instead. Both run between start() and finish(), and since
 * the model may be destroyed while they wait, they copy what they need first and check for the
 * model afterwards.
 */
#include "DozudOru/messenger/TelegramBusinessEntryModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/messenger/TelegramBusinessLocalParse.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/TelegramBusiness.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QPointer>

#include <algorithm>

TelegramBusinessEntryModel::TelegramBusinessEntryModel(Services services, TelegramBusinessEntry entry, QString mode,
                                                       std::function<void()> onOpenItem,
                                                       std::function<void(const TelegramBusinessEntry&)> entryChanged,
                                                       QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      entry_(std::move(entry)),
      mode_(std::move(mode)),
      onOpenItem_(std::move(onOpenItem)),
      entryChanged_(std::move(entryChanged)),
      drafts_(entry_.drafts)
{
    // Lets setHasDue() call now() without a check.
    if (!services_.now)
        services_.now = [] { return QDateTime::currentDateTimeUtc(); };
}

TelegramBusinessModel::LocalParse TelegramBusinessEntryModel::deviceParse(AppData& data)
{
    QPointer<AppData> app(&data);
    // The text is taken by value so that the coroutine holds its own copy across the wait. With
    // the application data gone the answer is none, as when there is nothing to ask.
    const TelegramBusinessLocalParse::Ask ask = [app](QString text) -> QCoro::Task<std::optional<LocalAssistant::Answer>> {
        if (!app)
            co_return std::nullopt;
        // No tasks, places or modules: the message alone is the request.
        const QStringList openTasks;
        const std::optional<QString> stats;
        const QList<LocalMessage> history;
        const LocalAssistant::Context context;
        const std::optional<QString> deviceId;
        co_return co_await app->deviceModels().answer(text, openTasks, stats, history, context, deviceId, false);
    };
    return [ask](TelegramBusinessEntry::Source source) { return TelegramBusinessLocalParse::parse(std::move(source), ask); };
}

TelegramBusinessEntryModel::Services TelegramBusinessEntryModel::forApp(AppData& data)
{
    // The five empty functions are assigned below. Those that use the application data hold it by
    // a guarded pointer, since they may be called after it is gone.
    Services services{data.client(), deviceParse(data), {}, {}, {}, {}, {}};
    QPointer<AppData> app(&data);
    services.spaces = [app] { return app ? app->store().spaces() : QList<Space>(); };
    // An exception pointer does not show its type, so it is thrown again here and sorted by the
    // handlers: standard exceptions get the device model's text, others the common one.
    services.failureText = [](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            return DeviceModelStore::failureText(error);
        } catch (...) {
            return L10n::string(QStringLiteral("common.error"));
        }
    };
    services.sync = [app]() -> QCoro::Task<> {
        if (app)
            co_await app->sync();
    };
    services.openItem = [app](const QString& itemId) {
        if (!app)
            return;
        app->router().setShowsSettings(false);
        app->router().open(Route::item(itemId));
    };
    services.now = [app] { return app ? app->clock().now() : QDateTime::currentDateTimeUtc(); };
    return services;
}

QList<Space> TelegramBusinessEntryModel::choices() const
{
    QList<Space> stored;
    try {
        stored = services_.spaces ? services_.spaces() : QList<Space>();
    } catch (const std::exception&) {
        // No choices means no preferred island, and with an empty island id canConfirm() stays
        // false.
        return {};
    }
    stored.removeIf([](const Space& space) { return space.encMode == QLatin1String("private"); });
    return stored;
}

// If the second of two islands is the personal one, the second is taken; if neither is, the first.
// An empty list gives an empty id.
QString TelegramBusinessEntryModel::preferredSpace(const QList<Space>& choices)
{
    const auto personal = std::find_if(choices.cbegin(), choices.cend(),
                                       [](const Space& space) { return space.kind == QLatin1String("personal"); });
    if (personal != choices.cend())
        return personal->id;
    return choices.isEmpty() ? QString() : choices.first().id;
}

QList<TelegramBusinessDraft> TelegramBusinessEntryModel::sendable(const QList<TelegramBusinessDraft>& drafts)
{
    QList<TelegramBusinessDraft> sent = drafts;
    // Works on a copy, so the blank steps stay on the screen. Steps "a", "  " and " b " are sent
    // as "a" and " b ".
    for (TelegramBusinessDraft& draft : sent)
        draft.steps.removeIf([](const QString& step) { return step.trimmed().isEmpty(); });
    return sent;
}

// 15:00 at three hours ahead of UTC becomes 12:00:00Z; fractions of a second are dropped.
QString TelegramBusinessEntryModel::dueText(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

bool TelegramBusinessEntryModel::editable() const
{
    // An entry being accepted counts as editable, though adding drafts, analysing and dismissing
    // are refused for it; confirming again stays possible.
    return entry_.status == QLatin1String("new") || entry_.status == QLatin1String("proposed") || accepting();
}

bool TelegramBusinessEntryModel::accepting() const
{
    return entry_.status == QLatin1String("accepting");
}

bool TelegramBusinessEntryModel::showsParse() const
{
    return mode_ == QLatin1String("cloud") && entry_.status == QLatin1String("new");
}

bool TelegramBusinessEntryModel::canAddDraft() const
{
    return !busy_ && drafts_.size() < draftLimit && !accepting();
}

bool TelegramBusinessEntryModel::canAnalyse() const
{
    return !busy_ && !accepting();
}

bool TelegramBusinessEntryModel::canConfirm() const
{
    const bool titled = std::all_of(drafts_.cbegin(), drafts_.cend(),
                                    [](const TelegramBusinessDraft& draft) { return !draft.title.trimmed().isEmpty(); });
    // The title test is true for an empty list, so the list is tested on its own.
    return !busy_ && !spaceId_.isEmpty() && !drafts_.isEmpty() && titled;
}

bool TelegramBusinessEntryModel::canDismiss() const
{
    return !busy_ && !accepting();
}

void TelegramBusinessEntryModel::appear()
{
    // Edits not yet sent are dropped here. Until this call or setSpaceId() the island id is empty
    // and nothing can be confirmed.
    drafts_ = entry_.drafts;
    spaceId_ = preferredSpace(choices());
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::setSpaceId(const QString& id)
{
    if (spaceId_ == id)
        return;
    spaceId_ = id;
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::addDraft()
{
    // With eight drafts a ninth is ignored without a signal.
    if (drafts_.size() >= draftLimit)
        return;
    drafts_.append(TelegramBusinessDraft());
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::removeDraft(qsizetype index)
{
    if (!valid(index))
        return;
    drafts_.removeAt(index);
    Q_EMIT changed();
}

// Text edits change no control's state but the confirm button's, so they
// signal like every other edit.
void TelegramBusinessEntryModel::setTitle(qsizetype index, const QString& title)
{
    if (valid(index) && drafts_[index].title != title) {
        drafts_[index].title = title;
        Q_EMIT changed();
    }
}

void TelegramBusinessEntryModel::setNotes(qsizetype index, const QString& notes)
{
    if (valid(index) && drafts_[index].notes != notes) {
        drafts_[index].notes = notes;
        Q_EMIT changed();
    }
}

void TelegramBusinessEntryModel::setHasDue(qsizetype index, bool on)
{
    // Switching on a due that is already set changes nothing, so a chosen moment is not
    // overwritten by the present one.
    if (!valid(index) || drafts_[index].due.has_value() == on)
        return;
    drafts_[index].due = on ? std::optional<QString>(dueText(services_.now())) : std::nullopt;
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::setDue(qsizetype index, const QDateTime& moment)
{
    if (!valid(index))
        return;
    drafts_[index].due = dueText(moment);
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::setStep(qsizetype index, qsizetype step, const QString& text)
{
    // The draft's index is tested first, because the step tests read that draft.
    if (valid(index) && step >= 0 && step < drafts_[index].steps.size() && drafts_[index].steps[step] != text) {
        drafts_[index].steps[step] = text;
        Q_EMIT changed();
    }
}

void TelegramBusinessEntryModel::addStep(qsizetype index)
{
    if (!valid(index))
        return;
    // The new step is blank; if it stays so, sendable() leaves it out.
    drafts_[index].steps.append(QString());
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::start()
{
    busy_ = true;
    failure_.reset();
    Q_EMIT changed();
}

void TelegramBusinessEntryModel::finish()
{
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> TelegramBusinessEntryModel::act(QString action)
{
    start();
    const bool accept = action == QLatin1String("accept");
    std::optional<QList<TelegramBusinessDraft>> drafts;
    std::optional<QString> spaceId;
    // Drafts and island go with an acceptance alone; other actions send neither.
    if (accept) {
        drafts = sendable(drafts_);
        spaceId = spaceId_;
    }
    // These copies outlive the model, so the request and its report do not depend on the screen.
    const ZazorClient client = services_.client;
    const auto report = entryChanged_;
    const QString id = entry_.id;
    const qint64 version = entry_.version;
    QPointer<TelegramBusinessEntryModel> self(this);
    std::optional<TelegramBusinessEntry> answer;
    try {
        // A failed request leaves the answer empty, which is what marks the failure below.
        answer = co_await client.telegramBusinessAction(id, version, action, drafts, spaceId);
    } catch (const std::exception&) {
    }
    // Reported before the model is checked, so the list learns of the answer even when the screen
    // is gone.
    if (answer && report)
        report(*answer);
    if (!self)
        co_return;
    if (answer) {
        entry_ = *answer;
        // The answer's drafts replace the ones on screen; after a failure the typed drafts stay
        // for another try.
        drafts_ = answer->drafts;
    } else {
        failure_ = L10n::TelegramBusiness::failed();
    }
    finish();
}

QCoro::Task<> TelegramBusinessEntryModel::analyse()
{
    // Without a source or a parser it ends before start(), so neither the busy flag nor an earlier
    // failure changes.
    if (!entry_.source || !services_.localParse)
        co_return;
    start();
    const TelegramBusinessModel::LocalParse parse = services_.localParse;
    const auto failureText = services_.failureText;
    const TelegramBusinessEntry::Source source = *entry_.source;
    QPointer<TelegramBusinessEntryModel> self(this);
    std::optional<QList<TelegramBusinessDraft>> drafts;
    std::optional<QString> failure;
    try {
        drafts = co_await parse(source);
    } catch (...) {
        // Even an empty text counts as a failure here, because the optional then holds a value.
        failure = failureText ? failureText(std::current_exception()) : QString();
    }
    if (!self)
        co_return;
    // Three results are told apart: an exception, no list at all (no model), and a list. Only a
    // list replaces the drafts, and an empty one clears them and sets a message too.
    if (failure) {
        failure_ = failure;
    } else if (!drafts) {
        failure_ = L10n::TelegramBusiness::noModel();
    } else {
        drafts_ = *drafts;
        if (drafts_.isEmpty())
            failure_ = L10n::TelegramBusiness::empty();
    }
    finish();
}

QCoro::Task<> TelegramBusinessEntryModel::openCreated(QString itemId)
{
    // Copied before the wait, so nothing below touches the model, which may be gone by then. If
    // the sync throws, the item is not opened and the exception goes to the awaiting caller.
    const auto sync = services_.sync;
    const auto onOpenItem = onOpenItem_;
    const auto openItem = services_.openItem;
    if (sync)
        co_await sync();
    if (onOpenItem)
        onOpenItem();
    if (openItem)
        openItem(itemId);
}
