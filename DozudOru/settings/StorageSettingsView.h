#pragma once

#include "DozudOru/settings/StorageUsage.h"
#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class QVBoxLayout;

// The storage page of the settings: how much the program keeps on this
// computer (models, voice messages, chat files, the offline database), the
// chat file cache with its limit, how long voice messages stay, and
// clearing the downloaded files. Figures are measured off the main thread
// each time the page shows and after each change.
class StorageSettingsView : public Screen {
    Q_OBJECT
public:
    explicit StorageSettingsView(AppData& data, QWidget* parent = nullptr);

    const StorageUsage& usage() const { return usage_; }
    const std::optional<qint64>& freed() const { return freed_; }

    QCoro::Task<> refresh();
    QCoro::Task<> clear();
    void setCacheOn(bool on);
    void setLimit(qint64 bytes);
    void setKeepDays(int days);

private:
    void rebuild();
    void confirmClear();

    AppData& data_;
    StorageUsage usage_;
    bool cacheOn_;
    qint64 limit_;
    int keepDays_;
    std::optional<qint64> freed_;
    QVBoxLayout* rows_;
};
