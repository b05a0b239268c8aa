#pragma once
// Validation of the case copies: the first step of every pass.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "calculation/Beregning.h"

// Checks the copies of Kunde and the rows, writes one message line per problem
// from line 1 on and leaves their number in FejlAntal; prepares the copies (sex
// codes, salary-related sums, shadow marks, number of bases) and the role slots.
void CheckPoliceInput(TBeregning& b);

// Message lines of a checking step: written from line 1 with a counter of the
// step's own (earlier lines are overwritten), stored as FejlAntal by Gem.
class TFejlLinjer {
public:
    explicit TFejlLinjer(TPrognose& p) : p_(p) {}
    void Tilfoej(std::string_view linje);  // cut to 80 characters; past line 70 only counted
    int Antal() const { return n_; }
    void Gem() { p_.FejlAntal = n_; }

private:
    TPrognose& p_;
    int n_ = 0;
};

// True when the concession number is one of the list.
inline bool ErEnAf(int nr, std::initializer_list<int> liste) {
    return std::find(liste.begin(), liste.end(), nr) != liste.end();
}
