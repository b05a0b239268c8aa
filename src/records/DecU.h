#pragma once
// The global records of the one case and their defaults.
#include "records/Arr.h"
#include "records/Dato.h"
#include "records/Kunde.h"
#include "records/Prognose.h"
#include "records/Selskab.h"
#include "records/ShortStr.h"
#include "records/Tekst.h"

extern TKunde Kunde;
extern TYdelser Ydelser;
extern TSelskab Selskab;
extern THendelser Hendelser;
extern TPrognose Prognose;
extern TPrognoseAar EndringAar;

// Puts the built-in default case into Kunde and Ydelser and the default
// technical bases into s, clears the pending-change mark of EndringAar and ends
// with ResetSatser(s). The event list and the results are left alone.
void ResetKunde(TSelskab& s);
// The same on records of the caller's own.
void ResetKunde(TKunde& k, TYdelser& y, TPrognoseAar& endring, TSelskab& s);

// A benefit row of the given sum, concession number and event, its premium
// and end ages left to the calculation (-1), no FL mark; the rest is kept.
void SetYdelse(TYdelse& r, float sum, int32_t koncnr, int32_t evt);
