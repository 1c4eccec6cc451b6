#pragma once

#include "api/schema/Schemas/MyEnergyEntry.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

class ZazorClient;

// The user's energy operations, paged from the service 30 at a time with its
// opaque cursor. One page loads at a time. A reload starts again from the
// first page; a page that a load of before the reload still brings back is
// dropped (it belongs to the list that was emptied) and the first page is
// asked for again.
class EnergyHistoryModel : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 pageSize = 30;
    using Client = std::function<const ZazorClient&()>;

    explicit EnergyHistoryModel(Client client, QObject* parent = nullptr);

    const QList<Components::Schemas::MyEnergyEntry>& entries() const { return entries_; }
    const std::optional<QString>& cursor() const { return cursor_; }
    bool hasMore() const { return hasMore_; }
    bool isLoading() const { return isLoading_; }
    bool failed() const { return failed_; }

    // The next page, unless none is left or one is loading. Never fails.
    QCoro::Task<> loadPage();
    // Empties the list and loads the first page.
    QCoro::Task<> reload();

Q_SIGNALS:
    void changed();
    // A page was appended, or the list emptied.
    void entriesChanged();

private:
    Client client_;
    QList<Components::Schemas::MyEnergyEntry> entries_;
    std::optional<QString> cursor_;
    bool hasMore_ = true;
    bool isLoading_ = false;
    bool failed_ = false;
    // Raised by each reload: a page of an older generation is not appended.
    quint64 generation_ = 0;
    bool reloadWaiting_ = false;
};
