#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QWidget;

// Reports a screen view with the screen's route template ("/spaces/:id",
// never the identifier) each time the view comes on screen, when analytics
// may collect.
class TrackScreen : public QObject {
    Q_OBJECT
public:
    static TrackScreen* attach(QWidget* view, const QString& routeTemplate);

    // Where reports go instead of the application's tracker (tests); none
    // restores the tracker.
    using Reporter = std::function<void(const QString& routeTemplate)>;
    static void setReporter(Reporter reporter);
    // The template a view reports, if any.
    static QString templateOf(const QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrackScreen(QWidget* view, QString routeTemplate);

    QString template_;
};
