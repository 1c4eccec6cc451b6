#pragma once

#include "api/records/AiConfig.h"

#include <QtWidgets/QWidget>

class AiKeysModel;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

// The key of one provider: what the service says of the stored key (its
// masked hint, its folder, whether it still works), a masked field for a
// new key (and the folder where the provider needs one), and saving,
// replacing or revoking it. A typed key goes straight to the service and
// is never kept, shown back or written anywhere; a failed save keeps it in
// the field for a correction, a successful one empties the field.
class AiProviderSection : public QWidget {
    Q_OBJECT
public:
    AiProviderSection(AiKeysModel& model, AiConfig::Provider provider, QWidget* parent = nullptr);

    const AiConfig::Provider& provider() const { return provider_; }
    QLineEdit* keyField() const { return key_; }
    QPushButton* saveButton() const { return save_; }
    QMessageBox* removeQuestion() const;

    void refresh();

private:
    void saveKey();
    void askRemove();

    AiKeysModel& model_;
    AiConfig::Provider provider_;
    QWidget* stored_;
    QLabel* hint_;
    QLabel* folder_;
    QLabel* broken_;
    QLineEdit* folderField_ = nullptr;
    QLineEdit* key_;
    QPushButton* save_;
    QPushButton* remove_;
    QLabel* saved_;
    QLabel* problem_;
    bool isSaving_ = false;
    bool isSaved_ = false;
};
