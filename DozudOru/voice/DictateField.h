#pragma once

#include <QtCore/QObject>

#include <functional>

class AppData;
class QAction;
class QLineEdit;
class SheetHost;

// Dictation into a text field: a microphone at the field's trailing edge
// opens the dictation sheet, and the text kept there goes to `onText`,
// once per use; `onActivity` hears whether the sheet is showing. The field
// keeps its own text: the owner decides how the dictated text enters it
// (usually with merged()). Lives as long as the field. The field leaving the
// screen (hidden, or destroyed while shown) tells `onActivity` false once,
// whether or not the sheet was showing.
class DictateField : public QObject {
    Q_OBJECT
public:
    DictateField(QLineEdit* field, AppData& data, std::function<void(const QString&)> onText,
                 std::function<void(bool)> onActivity = {});
    ~DictateField() override;

    QAction* microphone() const { return microphone_; }

    // The owner's text with the dictated text after one space: spaces and
    // tabs (not line breaks) at either end of the owner's text go, and an
    // empty side leaves no space.
    static QString merged(const QString& current, const QString& dictated);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void setShowsCapture(bool shows);
    void disappeared();

    AppData& data_;
    std::function<void(const QString&)> onText_;
    std::function<void(bool)> onActivity_;
    QAction* microphone_;
    SheetHost* host_;
    bool showsCapture_ = false;
    // The field is on screen and its leaving not yet told.
    bool onScreen_ = false;
};
