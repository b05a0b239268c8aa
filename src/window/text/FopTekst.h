// The policy summary and the early-retirement (FØP) text, for reading and for
// the offer print.
#pragma once

#include <string>

#include "records/Kunde.h"
#include "records/Prognose.h"
#include "records/Selskab.h"

// The case in a few header lines and TAB-separated tables, lines separated by
// sep. With more than one basis it stores each row's basis-1 parts (SumGrl[1],
// PrmGrl[1]) in y: the row's value less the parts of the other bases that are
// not shadow bases.
std::string BuildPoliceResume(char sep, const TKunde& k, TYdelser& y, const TPrognose& p, const TSelskab& s);

// The block of one year record: its heading (the age, or with medDato the date
// and the age in years and months), then per row with an early-retirement
// benefit above 0 the benefit, and with more than one basis its split.
std::string FormatFopPeriode(const TPrognoseAar& aar, bool medDato, char sep, const TKunde& k, const TYdelser& y,
                             const TSelskab& s);

// The summary under its heading, then what each row's reserve buys at the ages
// 60, 62, 65 and 67 and, when the projection reached it, at the early-retirement
// date (fopAar, the calculation's own record; year slot 65 of the results is
// never read for it, as it can hold a pending change).
std::string BuildFopTekst(const TKunde& k, TYdelser& y, const TPrognose& p, const TPrognoseAar& fopAar,
                          const TSelskab& s);
// The same on the global records.
void BuildFopTekst(std::string& text);
