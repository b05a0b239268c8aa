/*
 * Keeps one clipboard for the whole process; installing null restores the built-in one.
 */
#include "platform/Udklipsholder.h"

namespace {
HukommelsesUdklipsholder egen;
Udklipsholder* aktiv = &egen;
}  // namespace

Udklipsholder& AktivUdklipsholder() { return *aktiv; }

void InstallUdklipsholder(Udklipsholder* udklipsholder) { aktiv = udklipsholder ? udklipsholder : &egen; }
