#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppPreferences;
class QCheckBox;

// The settings' section on analytics and diagnostics: the switch that grants
// or withdraws the user's consent, what is collected and where it goes, and
// the privacy policy. Off until a grant is stored; disabled while a choice
// is being stored.
class AnalyticsSettingsSection : public QWidget {
    Q_OBJECT
public:
    // `openPolicy` shows the privacy policy.
    AnalyticsSettingsSection(AppPreferences& preferences, std::function<void()> openPolicy, QWidget* parent = nullptr);

    QCheckBox* toggle() const { return toggle_; }

private:
    void refresh();

    QPointer<AppPreferences> preferences_;
    QCheckBox* toggle_;
};
