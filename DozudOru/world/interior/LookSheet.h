#pragma once

#include "DozudOru/world/interior/LookSheetModel.h"

#include <QtWidgets/QWidget>

class LookImageView;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The sheet that gives a space or a circle its look: a preview of the
// banner with the thumbnail over its edge, the nine drawings to choose
// from, and (except for a private space) a row per picture slot to upload
// a picture from a file or remove it. Every change is saved at once; Done
// only closes.
class LookSheet : public QWidget {
    Q_OBJECT
public:
    // Asked for a picture file's bytes; none when the user cancelled.
    using Picker = std::function<std::optional<QByteArray>()>;

    LookSheet(LookSheetModel::ClientSource client, LookOwner owner, std::optional<Look> look,
              std::optional<QString> spaceKind, bool isPrivateSpace,
              std::function<void(const std::optional<Look>&)> onChange, QWidget* parent = nullptr);

    LookSheetModel& model() const { return *model_; }
    void setPicker(Picker picker) { picker_ = std::move(picker); }
    QPushButton* tile(LookPreset preset) const;
    QPushButton* uploadButton(LookSlot slot) const;
    QPushButton* removeButton(LookSlot slot) const;
    QLabel* subtitle(LookSlot slot) const;
    QLabel* failure() const { return failure_; }
    LookImageView* bannerPreview() const { return banner_; }
    LookImageView* thumbPreview() const { return thumb_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* slotRow(LookSlot slot);
    void pick(LookSlot slot);
    void refresh();

    LookSheetModel* model_;
    Picker picker_;
    LookImageView* banner_;
    LookImageView* thumb_;
    QList<QPushButton*> tiles_;
    QLabel* failure_ = nullptr;
};
