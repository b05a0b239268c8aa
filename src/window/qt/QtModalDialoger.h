// The change dialog and the distribution dialog as Qt dialogs over their plain
// models: filled from the model, shown modally, read back into it.
#pragma once

#include <QDialog>
#include <memory>

#include "window/text/EndringDialog.h"

namespace Ui {
class Taendring;
class Tgrundfordeling;
}  // namespace Ui

class QtModalDialoger final : public ModalDialoger {
public:
    // main: the window the dialogs belong to (the change dialog is placed by its grid "tarif").
    explicit QtModalDialoger(QWidget* main);
    ~QtModalDialoger() override;

    int VisAendring(TAendringDialog& d) override;
    int VisFordeling(TFordelingDialog& d) override;

    // The widgets from the model and back, without the modal loop.
    void FyldAendring(const TAendringDialog& d);
    void LaesAendring(TAendringDialog& d) const;
    void FyldFordeling(const TFordelingDialog& d);
    void LaesFordeling(TFordelingDialog& d) const;
    QDialog& AendringVindue() { return aendring_; }
    QDialog& FordelingVindue() { return fordeling_; }

private:
    QWidget* main_;
    QDialog aendring_;
    QDialog fordeling_;
    std::unique_ptr<Ui::Taendring> ua_;
    std::unique_ptr<Ui::Tgrundfordeling> uf_;
    TAendringDialog* aktiv_ = nullptr;
};
