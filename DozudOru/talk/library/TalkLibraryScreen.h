#pragma once

#include "DozudOru/talk/library/TalkLibraryFiles.h"
#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class HorizontalStrip;
class QPushButton;
class QVBoxLayout;

// What was shared in one chat: a strip of category chips over the chosen
// category's files, or the chat's call recordings. Opened for one call it
// shows that call's recordings alone, without chips.
class TalkLibraryScreen : public Screen {
    Q_OBJECT
public:
    using Category = TalkLibraryFiles::Category;

    // The shared player, the call controller and the account of `data`.
    static TalkLibraryFiles::Context contextFor(AppData& data);

    TalkLibraryScreen(AppData& data, QString threadId, std::optional<QString> callId = std::nullopt,
                      QWidget* parent = nullptr);
    TalkLibraryScreen(AppData& data, TalkLibraryFiles::Context context, QString threadId,
                      std::optional<QString> callId = std::nullopt, QWidget* parent = nullptr);

    // None stands for the call recordings.
    const std::optional<Category>& category() const { return category_; }
    void setCategory(std::optional<Category> category);
    QString title() const;
    // The content shown now: a TalkLibraryFilesView or a TalkRecordingsList.
    QWidget* content() const { return content_; }

private:
    QPushButton* chip(const QString& id, const QString& label, std::optional<Category> category, QWidget* parent);
    void showContent();
    void refreshChips();

    AppData& data_;
    TalkLibraryFiles::Context context_;
    QString threadId_;
    std::optional<QString> callId_;
    std::optional<Category> category_ = Category::media;
    HorizontalStrip* strip_ = nullptr;
    QList<QPair<QPushButton*, std::optional<Category>>> chips_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
};
