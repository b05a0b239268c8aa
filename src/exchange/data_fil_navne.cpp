/*
 * Defines one global, changeable file name that starts out as POLICE.DAT.
 */
#include "exchange/DataFilNavne.h"

std::string PoliceDataFil = "POLICE.DAT";
