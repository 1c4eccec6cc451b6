#pragma once

#include "api/records/AuthUser.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>

#include <memory>

class AppData;
class AppPreferences;
class MacNavigation;
class Session;
class QLabel;

// The main window's content: nothing while the session restores, the way
// in while signed out, and the navigation of the account or of the guest
// workspace once one is known. It builds the application state for that
// account or workspace, binds the preferences to it and publishes it to the
// shared scene state.
class RootView : public QStackedWidget {
    Q_OBJECT
public:
    RootView(Session& session, AppPreferences& preferences, QWidget* parent = nullptr);
    ~RootView() override;

    AppData* data() const { return data_.get(); }
    MacNavigation* navigation() const;

private:
    void follow();
    void open(const AuthUser& user, bool local);
    void close();

    Session& session_;
    AppPreferences& preferences_;
    std::unique_ptr<AppData> data_;
    QWidget* loading_ = nullptr;
    QWidget* signedOut_ = nullptr;
    QLabel* failure_ = nullptr;
    QPointer<MacNavigation> navigation_;
};
