// The small commands of the menus and pages: zoom, purchasing power, font,
// process list, help, About and exit.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include "records/DecU.h"
#include "ui_zantu_form.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/SmaaKommandoer.h"

// Connects menu actions and buttons to their slots and holds the shorter of those slots. The
// connecting must be done once, after ui_ is built: a second round would make each click run its
// command twice. The print action and PrintFopKnap lead to the same slot and carry the property
// Tag, 0 and 1. Buttons looked up by name are skipped when the window does not have them. The
// slots either act on the form directly or go through the shared dialogs and messages.
void TZantu_Form::ForbindSmaaKommandoer() {
    connect(ui_->kobekraft, &QAction::triggered, this, &TZantu_Form::KobekraftClick);
    connect(ui_->Skrifttype1, &QAction::triggered, this, &TZantu_Form::Skrifttype1Click);
    connect(ui_->forminsk, &QAction::triggered, this, &TZantu_Form::forminskClick);
    connect(ui_->Skiftsprog1, &QAction::triggered, this, &TZantu_Form::Skiftsprog1Click);
    connect(ui_->Aktiveprogrammer1, &QAction::triggered, this, &TZantu_Form::Aktiveprogrammer1Click);
    connect(ui_->HowtoUseHelp, &QAction::triggered, this, &TZantu_Form::HowtoUseHelpClick);
    connect(ui_->About1, &QAction::triggered, this, &TZantu_Form::About1Click);
    connect(ui_->Exit2, &QAction::triggered, this, &TZantu_Form::Exit2Click);
    connect(ui_->Print2, &QAction::triggered, this, &TZantu_Form::Print2Click);
    connect(ui_->PrintSetup2, &QAction::triggered, this, &TZantu_Form::PrintSetup2Click);
    ui_->Printtilbud1->setProperty("Tag", 0);
    connect(ui_->Printtilbud1, &QAction::triggered, this, &TZantu_Form::Printtilbud1Click);
    if (QAbstractButton* fop = Knap("PrintFopKnap")) {
        fop->setProperty("Tag", 1);
        connect(fop, &QAbstractButton::clicked, this, &TZantu_Form::Printtilbud1Click);
    }
    // The other boxes of the zero-coupon choice, on the pages that have them.
    for (const char* navn : {"Dodafgang", "CMVRdepotfripolice", "MVR_Kalbe"})
        if (QAbstractButton* b = Knap(QString::fromUtf8(navn)))
            connect(b, &QAbstractButton::clicked, this, &TZantu_Form::CNulKuponClick);
}

void TZantu_Form::KobekraftClick() {
    // The action ticks itself; the menu's caption tells what the grids show.
    ui_->Kbekraft1->setTitle(ui_->kobekraft->isChecked() ? QStringLiteral("Nutids kr") : QStringLiteral("Fremtids kr"));
    MarkResultsStale();
}

void TZantu_Form::Skrifttype1Click() { ScaleForm(1); }

void TZantu_Form::forminskClick() { ScaleForm(-1); }

void TZantu_Form::Aktiveprogrammer1Click() {
    KoerSikkert([] { ShowAktiveProgrammer("tester"); });
}

void TZantu_Form::TabFOPExit() { TbegyndChange(); }

void TZantu_Form::HowtoUseHelpClick() { MarkResultsStale(); }

void TZantu_Form::About1Click() { ShowFejl(OmProgrammetTekst(), mtInformation); }

// Goes through the window's close event, just like closing it by its frame.
void TZantu_Form::Exit2Click() { close(); }

// Lets the user choose the window's font, whatever the name suggests. The dialog starts from the
// current font, and a cancel changes nothing.
void TZantu_Form::Skiftsprog1Click() {
    const QFont nu = font();
    TSkriftValg valg{nu.family().toStdString(), nu.pointSizeF(), nu.bold(), nu.italic()};
    if (!AktiveDialoger().ExecuteFont(valg)) return;
    QFont ny(QString::fromStdString(valg.Navn));
    if (valg.Punkt > 0.0) ny.setPointSizeF(valg.Punkt);
    ny.setBold(valg.Fed);
    ny.setItalic(valg.Kursiv);
    setFont(ny);
    // Must follow setFont, so that it runs with the new font in place.
    GivFelterPlads();
}
