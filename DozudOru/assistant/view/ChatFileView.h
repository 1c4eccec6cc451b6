#pragma once

#include "api/schema/Schemas/AiChatFile.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <functional>

class QLabel;

// One file of an assistant chat message. A picture is fetched when the
// view comes on screen and drawn to fit 260 × 260 points; a 160 × 120
// placeholder stands in while it loads and when it cannot be had. Any
// other file is a chip with its name.
class ChatFileView : public Screen {
    Q_OBJECT
public:
    // Fetches a file of a chat (the session's client at the time of the call).
    using Fetch = std::function<QCoro::Task<QByteArray>(QString chatId, QString fileId)>;

    static constexpr int maxSide = 260;
    static constexpr int placeholderWidth = 160;
    static constexpr int placeholderHeight = 120;

    ChatFileView(QString chatId, Components::Schemas::AiChatFile file, Fetch fetch, QWidget* parent = nullptr);

    const Components::Schemas::AiChatFile& file() const { return file_; }
    bool hasImage() const { return !image_.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isImage() const;
    QCoro::Task<> load(TaskGuard guard);
    QSize imageSize() const;

    QString chatId_;
    Components::Schemas::AiChatFile file_;
    Fetch fetch_;
    QImage image_;
    QLabel* chip_ = nullptr;
};
