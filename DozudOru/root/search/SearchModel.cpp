/*
 * Turns each edit of the search text into a delayed database read and publishes the answer through
 * change signals. setQuery() numbers the request, search() waits and checks that number after each
 * suspension, and read() does the blocking work on the model's own pool.
 */
#include "DozudOru/root/search/SearchModel.h"

#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QLoggingCategory>

namespace search_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.search")

}  // namespace search_model

SearchModel::SearchModel(LocalStore& store, Clock& clock, QObject* parent)
    : QObject(parent), store_(store), clock_(clock), results_(SearchResults::empty())
{
    // One thread makes the reads run one after another, never side by side.
    readers_.setMaxThreadCount(1);
}

SearchModel::~SearchModel()
{
    readers_.waitForDone();
}

void SearchModel::setQuery(const QString& query)
{
    if (query != query_) {
        query_ = query;
        Q_EMIT queryChanged();
    }
    // Counted before the blank check, so clearing the text also outdates a search still waiting.
    // Typing "a" then "ab" gives 1 and 2; the first search wakes, sees 2 and ends without reading.
    const quint64 generation = ++generation_;
    if (query.trimmed().isEmpty()) {
        setResults(SearchResults::empty());
        setFailed(false);
        setSearching(false);
        return;
    }
    setSearching(true);
    search(QPointer<SearchModel>(this), generation, query);
}

QCoro::Task<> SearchModel::search(QPointer<SearchModel> self, quint64 generation, QString query)
{
    co_await self->clock_.sleep(debounce);
    if (!self || self->generation_ != generation)
        co_return;
    const QFuture<Answer> reading = QtConcurrent::run(&self->readers_, &SearchModel::read, &self->store_, query);
    const Answer answer = co_await reading;
    if (!self || self->generation_ != generation)
        co_return;
    // Searching is switched off last: a listener that sees it false already finds the new results
    // and the failure flag in place.
    self->setResults(answer.results);
    self->setFailed(answer.failed);
    self->setSearching(false);
}

// Runs on the pool thread, so it is static and works only on the store and its own copy of the
// text. A standard exception becomes a flag in the answer instead of travelling through the
// future.
SearchModel::Answer SearchModel::read(LocalStore* store, QString query)
{
    Answer answer;
    try {
        answer.results = store->search(query, limit);
    } catch (const std::exception& error) {
        qCWarning(search_model::log) << "search failed:" << error.what();
        answer.results = SearchResults::empty();
        answer.failed = true;
    }
    return answer;
}

void SearchModel::setResults(const SearchResults& results)
{
    if (results == results_)
        return;
    results_ = results;
    Q_EMIT resultsChanged();
}

void SearchModel::setFailed(bool failed)
{
    if (failed == failed_)
        return;
    failed_ = failed;
    Q_EMIT failedChanged();
}

void SearchModel::setSearching(bool searching)
{
    if (searching == isSearching_)
        return;
    isSearching_ = searching;
    Q_EMIT isSearchingChanged();
}
