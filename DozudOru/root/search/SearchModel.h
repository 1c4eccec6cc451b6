#pragma once

#include "store/search/SearchResults.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

#include <chrono>

class Clock;
class LocalStore;

// The state behind global search: the text of the search field and the
// answer of the account's local database for it. Once typing has paused
// for 150 ms, the store is searched away from the main thread; only the
// search of the latest text may publish its answer, so a slow, stale answer
// never overwrites a newer one. Nothing goes to the network. A failing read
// answers nothing and says so (failed), so that the sheet does not claim
// that nothing was found.
//
// Main thread only. Setters notify only on a change of value.
class SearchModel : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds debounce{150};
    static constexpr int limit = 30;

    SearchModel(LocalStore& store, Clock& clock, QObject* parent = nullptr);
    // Waits for reads still running on their thread: they use the store.
    ~SearchModel() override;

    const SearchResults& results() const { return results_; }
    bool isSearching() const { return isSearching_; }
    // The last search could not read the database.
    bool failed() const { return failed_; }
    const QString& query() const { return query_; }
    // Every assignment, also of the same text, schedules a search anew; a
    // blank text clears the answer at once.
    void setQuery(const QString& query);

Q_SIGNALS:
    void resultsChanged();
    void isSearchingChanged();
    void failedChanged();
    void queryChanged();

private:
    static QCoro::Task<> search(QPointer<SearchModel> self, quint64 generation, QString query);
    struct Answer {
        SearchResults results;
        bool failed = false;
    };
    static Answer read(LocalStore* store, QString query);
    void setResults(const SearchResults& results);
    void setFailed(bool failed);
    void setSearching(bool searching);

    LocalStore& store_;
    Clock& clock_;
    SearchResults results_;
    bool isSearching_ = false;
    bool failed_ = false;
    QString query_;
    // The number of the latest scheduled search; an older one publishes nothing.
    quint64 generation_ = 0;
    // The reads run here, so that the model can wait for them.
    QThreadPool readers_;
};
