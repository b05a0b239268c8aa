// Fuzz entry points of the window's form model (no Qt): what a user types on
// the main window, and a case file opened into it. Both start from the window's
// first-start case, run the calculate command the way the window does and
// build the result grids and the wording. Replayed by the window_text corpus
// test and driven by fuzz/fuzz_form.cpp and fuzz/fuzz_kundevindue.cpp.
#pragma once

#include <cstdint>
#include <span>


// The bytes as a series of gestures: type into a control (a masked date keeps
// its shape), choose a list item, tick a box, type into a benefit cell, add an
// event, edit a rate cell or a basis cell, fill rates with "Opdater". Then the
// calculate button. With no message on the way, the amounts read from the
// form lie within the limit, every result grid is filled, and no grid or
// wording text holds nan or inf.
bool FuzzForm(std::span<const std::uint8_t> data);

// The bytes, padded with zeros or cut to a whole case image (read raw), opened
// as a case file into the window: the form and the rate grids are shown, then
// calculated from the form, with the same invariant as FuzzForm.
bool FuzzKundeVindue(std::span<const std::uint8_t> data);
