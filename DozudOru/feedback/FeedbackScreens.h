#pragma once

#include "api/schema/Schemas/Feedback.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class AppData;
class QLabel;
class QStackedWidget;
template <class Route>
class NavigationStack;

// The feedback screens as one page of the settings: the list of reports or
// a new report at its root, and over it the report opened from a row, the
// form opened from the list, or the report just sent. Each page over the
// root has a title row with Back (Alt+Left goes back too).
class FeedbackScreens : public QWidget {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;
    enum class Root { list, compose };
    struct Page {
        enum class Kind { compose, detail };
        Kind kind = Kind::detail;
        QString id;
        std::optional<Feedback> first;
        bool operator==(const Page& other) const { return kind == other.kind && id == other.id; }
    };

    // `path` is what a report written at the root says it came from.
    FeedbackScreens(AppData& data, Root root, QString path, QWidget* parent = nullptr);
    ~FeedbackScreens() override;

    QWidget* rootPage() const { return root_; }
    QWidget* currentPage() const;
    void open(const Page& page);

private:
    QWidget* build(const Page& page);
    QWidget* titled(QWidget* content, const QString& title);

    AppData& data_;
    QStackedWidget* stack_;
    QWidget* root_;
    std::unique_ptr<NavigationStack<Page>> navigation_;
};
