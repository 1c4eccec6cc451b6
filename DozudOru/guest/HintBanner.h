#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class HintsModel;
class QLabel;
class QPushButton;

// A contextual hint over a screen: a lightbulb, the tip and two actions,
// "Got it" (this hint never shows again) and "Don't show hints" (no hint
// shows again). It shows only while the window's hint state is loaded and
// allows the hint; both actions hide it at once. The model is the window's
// (HintsModel::of), found when the banner's parent first shows, or given.
class HintBanner : public QWidget {
    Q_OBJECT
public:
    HintBanner(QString hint, QString text, QWidget* parent = nullptr);

    const QString& hint() const { return hint_; }
    void setText(const QString& text);
    // Follows this model from now on.
    void setModel(HintsModel* model);
    HintsModel* model() const;

    void gotIt();
    void never();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void findModel();
    void refresh();
    void retranslate();

    QString hint_;
    QPointer<HintsModel> model_;
    QLabel* bulb_;
    QLabel* text_;
    QPushButton* gotIt_;
    QPushButton* never_;
};
