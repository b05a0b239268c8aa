// Runs a command handler so that no exception reaches Qt's event loop: a fault
// becomes a message.
#pragma once

#include <exception>
#include <string>

#include "format/Format.h"

template <class F>
void KoerSikkert(F&& kommando) {
    try {
        kommando();
    } catch (const std::exception& e) {
        ShowFejl(std::string("Kommandoen kunne ikke gennemføres: ") + e.what(), mtError);
    } catch (...) {
        ShowFejl("Kommandoen kunne ikke gennemføres.", mtError);
    }
}
