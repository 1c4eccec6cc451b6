#pragma once

#include "ZazorKit/models/HuggingFaceModels.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class DeviceModelStore;
class HttpTransport;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// Finds a GGUF text model on the model hub, by a search or a pasted
// repository link, lists the repository's usable files with their sizes and
// whether each fits this computer's memory and disk, and adds the chosen
// file to the user's own models (which starts its download), then closes.
// Nothing is asked of the hub until the user asks; nothing is kept across
// openings.
class CustomModelSheet : public QWidget {
    Q_OBJECT
public:
    struct Hub {
        HttpTransport* network = nullptr;
        QUrl address = HuggingFaceModels::hubAddress();
        // Opens a hub page in the browser.
        std::function<void(const QUrl&)> openUrl;
        // This computer's memory; none: the system's figure.
        std::optional<quint64> memoryBytes;
        // The models folder; none: the store's own (the disk check is
        // skipped when it cannot be had).
        std::function<std::optional<QString>()> folder;
    };
    enum class Page { repositories, files };

    CustomModelSheet(DeviceModelStore& store, Hub hub, QWidget* parent = nullptr);

    void search();
    void loadFiles();
    void add(const AiConfig::DeviceModel& model);

    const QList<Page>& path() const { return path_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& message() const { return message_; }
    QLineEdit* queryField() const { return query_; }
    QLineEdit* linkField() const { return link_; }

private:
    QWidget* buildRoot();
    QWidget* buildResults();
    void back();
    void render();
    void renderRows(QVBoxLayout* rows);
    QWidget* repositoryRow(const HuggingFaceModels::Repository& repository);
    QWidget* fileRow(const HuggingFaceModels::File& file, const QSet<QString>& fitting,
                     const std::optional<QString>& folder);
    void updateButtons();
    void close();

    QPointer<DeviceModelStore> store_;
    Hub hub_;
    QList<HuggingFaceModels::Repository> repositories_;
    QList<HuggingFaceModels::File> files_;
    std::optional<QString> message_;
    bool busy_ = false;
    QList<Page> path_;

    QStackedWidget* pages_ = nullptr;
    QLineEdit* query_ = nullptr;
    QLineEdit* link_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QLabel* resultsTitle_ = nullptr;
    QPushButton* retry_ = nullptr;
    QWidget* resultsBody_ = nullptr;
};
