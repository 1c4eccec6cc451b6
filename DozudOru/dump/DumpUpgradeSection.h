#pragma once

#include "DozudOru/dump/DumpUpgradeOffer.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class ZazorButton;

// Under drafts sorted by plain rules: why they may be rough and, for an
// account, one way to sort the same text again with cloud AI: turn it on
// (a pack with requests left) or buy the cheapest pack with energy points.
// After a successful choice cloud drafts are allowed and `onReady` sorts
// again.
class DumpUpgradeSection : public QWidget {
    Q_OBJECT
public:
    struct Services {
        explicit Services(ZazorClient client) : client(std::move(client)) {}

        ZazorClient client;
        bool isLocal = false;
        // Buys a pack of `size` and turns cloud AI on (the session's purchase).
        std::function<QCoro::Task<>(qint64 size)> buy;
        // Lets cloud AI turn speech into drafts.
        std::function<void()> allowRemoteDrafts;
    };

    DumpUpgradeSection(Services services, bool limited, std::function<QCoro::Task<>()> onReady,
                       QWidget* parent = nullptr);

    const std::optional<DumpUpgradeOffer>& offer() const { return offer_; }
    ZazorButton* button() const { return button_; }
    QLabel* footnote() const { return footnote_; }
    // Settles once the offer has been asked for (tests, the gallery).
    bool loaded() const { return loaded_; }

private:
    QCoro::Task<> loadOffer();
    QCoro::Task<> upgrade(DumpUpgradeOffer offer);
    void refresh();

    Services services_;
    bool limited_;
    std::function<QCoro::Task<>()> onReady_;
    std::optional<DumpUpgradeOffer> offer_;
    bool working_ = false;
    bool failed_ = false;
    bool loaded_ = false;
    QLabel* headline_;
    ZazorButton* button_;
    QLabel* footnote_;
};
