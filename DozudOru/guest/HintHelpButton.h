#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

class HintBanner;
class HintsModel;
class QFrame;

// A lightbulb beside a control, for a hint where a standing banner does not
// fit: shown while the window's hint state allows the hint; pressing it
// opens the hint's banner in a pop-up under it, which closes (and the
// button goes) as soon as either of the banner's actions is taken.
class HintHelpButton : public QToolButton {
    Q_OBJECT
public:
    HintHelpButton(const QString& hint, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setModel(HintsModel* model);
    bool isOpen() const;
    // The banner inside the pop-up (tests press its actions).
    HintBanner* banner() const { return banner_; }
    QFrame* popup() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void open();
    void refresh();
    void retranslate();

    QString hint_;
    QString text_;
    QPointer<HintsModel> model_;
    QFrame* popup_ = nullptr;
    HintBanner* banner_ = nullptr;
};
