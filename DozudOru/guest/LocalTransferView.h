#pragma once

#include "api/records/AuthUser.h"

#include <QtWidgets/QWidget>

class AppData;
class LocalTransferModel;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Session;

// The sheet that moves the guest workspace into the signed-in account: the
// question with the guest's counts, the error line, the pieces still to
// move (with a destination picker for each refused island), the progress
// of a run, and the buttons to move or resume, keep the data here for now,
// or delete it from this computer (after a confirmation). It cannot be
// closed while a run goes on.
class LocalTransferView : public QWidget {
    Q_OBJECT
public:
    LocalTransferView(const AuthUser& localUser, const AuthUser& account, AppData& data, Session& session,
                      QWidget* parent = nullptr);
    // Over a model someone else owns (the gallery, tests).
    explicit LocalTransferView(LocalTransferModel& model, QWidget* parent = nullptr);

    LocalTransferModel& model() const { return *model_; }
    // The delete confirmation while it is open.
    QMessageBox* deleteQuestion() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void rebuildPieces();
    void askDelete();
    void close();

    LocalTransferModel* model_;
    bool loaded_ = false;
    QPushButton* later_ = nullptr;
    QLabel* pitch_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* failure_ = nullptr;
    QWidget* pieces_ = nullptr;
    QVBoxLayout* piecesLayout_ = nullptr;
    QWidget* progress_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* done_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* transfer_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* delete_ = nullptr;
};
