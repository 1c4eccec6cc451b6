#include "DozudOru/root/search/SearchModel.h"

#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

SearchModel::SearchModel(LocalStore& store, Clock& clock, QObject* parent)
    : QObject(parent), store_(store), clock_(clock), results_(SearchResults::empty())
{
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
    const quint64 generation = ++generation_;
    if (query.trimmed().isEmpty()) {
        setResults(SearchResults::empty());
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
    const QFuture<SearchResults> reading = QtConcurrent::run(&self->readers_, &SearchModel::read, &self->store_, query);
    const SearchResults answer = co_await reading;
    if (!self || self->generation_ != generation)
        co_return;
    self->setResults(answer);
    self->setSearching(false);
}

SearchResults SearchModel::read(LocalStore* store, QString query)
{
    try {
        return store->search(query, limit);
    } catch (const std::exception&) {
        return SearchResults::empty();
    }
}

void SearchModel::setResults(const SearchResults& results)
{
    if (results == results_)
        return;
    results_ = results;
    Q_EMIT resultsChanged();
}

void SearchModel::setSearching(bool searching)
{
    if (searching == isSearching_)
        return;
    isSearching_ = searching;
    Q_EMIT isSearchingChanged();
}
