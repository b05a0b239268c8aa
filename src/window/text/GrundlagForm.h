// The basis page: one technical basis and the three company-wide cost fields
// moved between the plain form model and the company record, and the copy
// command of its four buttons.
#pragma once

#include <optional>
#include <string>

#include "records/DecU.h"
#include "window/text/KundeForm.h"

// The basis the page edits: Rgrund's item + 1, and basis 1 without an item.
int GrundlagPaaSiden(const TKundeForm& f);
// "Grundlag 3".
std::string GrundlagNavn(int grundlag);

// Reads the page into basis k and the company-wide fields. The rows of makeham
// past row 6 are read as the page lays them out for the basis's method before
// this read (row 7 only with method 1, rows 8..10 while shown); a combo
// without an item leaves its field; a G82 radix outside 16 bits is an input error.
void ReadGrundlagForm(const TKundeForm& f, TSelskab& s, int k);
void ReadGrundlagForm(const TKundeForm& f, TSelskab& s);
// Shows basis k and the company-wide fields on the page; the makeham layout
// follows the method (0..3; another value leaves the layout as it was).
void ShowGrundlagForm(TKundeForm& f, const TSelskab& s, int k);
void ShowGrundlagForm(TKundeForm& f, const TSelskab& s);

// Copy buttons by their Tag: 1 the first-order basis, 2 the rate table, 3 the
// rate table into every basis, 4 the interest rows. fra and til are bases
// 1..8. Returns the information message to show, if any. A copied rate table
// leaves the target's premium deductions of 2040..2042 (the market-value
// run's numbers in basis 3), group-life values and zero-coupon rates.
std::optional<std::string> KopierGrundlag(TSelskab& s, int tag, int fra, int til);
