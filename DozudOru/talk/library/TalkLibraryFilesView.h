#pragma once

#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/talk/library/TalkLibraryFiles.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

class ProgressSpinner;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SheetHost;

// The files of one category under month headers: photos, videos and video
// messages as a grid of three columns, voice messages and files as cards
// with their author and time. The next older page loads when the bottom
// indicator scrolls into view; a failed page offers "Retry". Rows only
// grow, so the cards of pages already shown are kept and new ones added.
// The header of the month under the top edge stays pinned there.
class TalkLibraryFilesView : public Screen {
    Q_OBJECT
public:
    TalkLibraryFilesView(TalkLibraryFiles::Context context, QString threadId, TalkLibraryFiles::Category category,
                         QWidget* parent = nullptr);

    TalkLibraryFiles& model() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Built {
        QString month;
        QWidget* header = nullptr;
        QWidget* body = nullptr;
        int count = 0;
    };

    void refresh();
    void addSections();
    // Shows the header of the section under the top edge over the list.
    void placePinned();
    QWidget* cell(const TalkLibraryFiles::Entry& entry);
    QWidget* card(const TalkLibraryFiles::Entry& entry);
    QWidget* fileRow(const TalkLibraryFiles::Entry& entry, QWidget* parent);
    // The player and call state an audio file's row plays through.
    TalkAudioRow::Context audioContext() const;
    void addToBody(Built& built, const TalkLibraryFiles::Entry& entry);
    // Starts the next page when the load-more indicator is in view.
    void checkMore();

    TalkLibraryFiles* model_;
    TalkLibraryFiles::Context context_;
    QScrollArea* scroll_;
    QWidget* content_;
    // The spinner of the first page, and the tray with "Nothing here yet",
    // at the top of the list.
    QWidget* loading_;
    QWidget* empty_;
    QVBoxLayout* sections_;
    QPushButton* retry_;
    ProgressSpinner* more_;
    QList<Built> built_;
    QWidget* pinned_;
    SheetHost* gallerySheet_;
};
