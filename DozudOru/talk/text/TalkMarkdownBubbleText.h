#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

// A chat-AI message's text with its markdown: one label, or one label per
// chunk of eight lines when the text is long. Font and colour come from the
// parent (the bubble).
class TalkMarkdownBubbleText : public QWidget {
    Q_OBJECT

public:
    explicit TalkMarkdownBubbleText(const QString& source = {}, QWidget* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& source);

private:
    QString source_;
    QVBoxLayout* layout_;
};
