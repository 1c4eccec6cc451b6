#pragma once

#include <QtWidgets/QWidget>

class AppPreferences;
class QPushButton;

// Asks once whether the user allows analytics: what is collected, where it
// goes, and the two choices. The choice is stored in the preferences; the
// screen that shows this closes it once a choice exists.
class AnalyticsConsentView : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsConsentView(AppPreferences& preferences, QWidget* parent = nullptr);

private:
    void choose(bool granted);

    AppPreferences& preferences_;
    QPushButton* allow_;
    QPushButton* decline_;
};
