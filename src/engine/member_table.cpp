#include "engine/Grundform.h"

const TMedlemInfo* FindMedlem(int) {
    return nullptr;
}
