/*
 * Holds the active window object, never null, so callers need no check.
 */
#include "platform/KundeVindue.h"

namespace {
KundeVindue ingenting;
KundeVindue* aktivt = &ingenting;
}  // namespace

KundeVindue& AktivtKundeVindue() { return *aktivt; }

void InstallKundeVindue(KundeVindue* vindue) { aktivt = vindue ? vindue : &ingenting; }
