#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The clipboard under the name shared views use. Each write first clears it.
class UIPasteboard {
public:
    class Pasteboard {
    public:
        // None leaves the clipboard empty.
        void setString(const std::optional<QString>& text) const;
        // The address's full text, as a link.
        void setUrl(const std::optional<QUrl>& url) const;
    };

    static const Pasteboard& general();
};
