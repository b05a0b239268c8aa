#include "records/DecU.h"

// One case per process; static storage (TPrognose alone is close to 1 MB).
TKunde Kunde;
TYdelser Ydelser;
TSelskab Selskab;
THendelser Hendelser;
TPrognose Prognose;
TPrognoseAar EndringAar;
