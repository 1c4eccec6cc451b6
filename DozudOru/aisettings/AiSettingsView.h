#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QStackedWidget;

// The application's AI settings: a scrolling form of its sections, in
// their order, each only where it applies (the personal chat models need
// an account). With no section to show, as for a guest, it says there is
// nothing here yet. The application state is its environment; without one
// (a picture of the screen) no section shows.
class AiSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit AiSettingsView(AppData* data, QWidget* parent = nullptr);

    // The screen in a sheet under its title, with Done.
    static QWidget* sheet(AppData* data, std::function<void()> done);

    // Some section is shown (else the empty state is).
    bool showsSections() const;

private:
    QStackedWidget* pages_;
};
