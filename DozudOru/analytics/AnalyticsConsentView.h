#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppPreferences;
class LegalSheet;
class QPushButton;

// Asks once whether the user allows analytics: what is collected, the
// privacy policy, and the two choices. The choice is stored in the
// preferences; the screen that shows this closes it once a choice exists.
// Both buttons wait while a choice is being stored.
class AnalyticsConsentView : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsConsentView(AppPreferences& preferences, QWidget* parent = nullptr);

    LegalSheet* policy() const { return legal_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(bool granted);
    void refresh();

    QPointer<AppPreferences> preferences_;
    QPushButton* allow_;
    QPushButton* decline_;
    LegalSheet* legal_;
};
