#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppPreferences;
class LegalSheet;
class QLabel;
class QPushButton;

// Asks once whether the user allows analytics: what is collected and the
// privacy policy, scrolled, and the two choices pinned under them. The
// choice is stored in the preferences; the screen that shows this closes it
// once a choice exists, and a choice the disk did not take is said so here.
// Both buttons wait while a choice is being stored.
class AnalyticsConsentView : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsConsentView(AppPreferences& preferences, QWidget* parent = nullptr);

    LegalSheet* policy() const { return legal_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* words();
    QWidget* choices();
    void choose(bool granted);
    void refresh();

    QPointer<AppPreferences> preferences_;
    QPushButton* allow_;
    QPushButton* decline_;
    QLabel* notKept_;
    LegalSheet* legal_;
};
