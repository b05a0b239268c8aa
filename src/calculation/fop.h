#pragma once
// The benefit the reserve buys at the early-retirement date, kept beside the
// results: year slot 65 of the results also carries the change snapshot and the
// tariff scratch, and is cleared by the end phase when many records exist.
#include "records/DecU.h"

class TBeregning;

// The early-retirement record of the last calculation: its date and age, and
// per cover FopYdelse, FopYdelseGrl[k] and FopReserveGrl[k]. All zero when the
// projection did not reach the early-retirement date.
extern TPrognoseAar FopAar;

// Value of one unit of benefit of cover c (its Koncnr and Evt given) at an age on
// basis k; 99999 for covers that cannot be converted.
float CalcYdelsesFaktor(const TBeregning& b, int koncnr, int evt, int c, int alder, int k);
