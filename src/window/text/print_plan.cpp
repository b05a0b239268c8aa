/*
 * Lays out printed pages as plain data: a job title, texts at positions and pictures in
 * rectangles; nothing is drawn here. LokalTid gives a clock reading, PrintOverskrift turns it into
 * the heading line, and SkermbilledePlan takes such a line as one of its texts. The time is passed
 * in, so the heading depends on its arguments alone.
 */
#include "window/text/PrintPlan.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "format/Format.h"

namespace {

// Two digits, a zero in front of 0..9.
std::string ToCifre(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

TKlokkeslet LokalTid() {
    const std::time_t nu = std::time(nullptr);
    std::tm t {};
    TKlokkeslet k;
    if (!::localtime_r(&nu, &t)) return k;
    k.Aar = t.tm_year + 1900;
    k.Maaned = t.tm_mon + 1;
    k.Dag = t.tm_mday;
    k.Time = t.tm_hour;
    k.Minut = t.tm_min;
    k.Sekund = t.tm_sec;
    return k;
}

std::string PrintOverskrift(const TKlokkeslet& tid, const std::string& bruger) {
    using namespace std::chrono;
    static const char* const kUgedage[7] = {"søndag", "mandag", "tirsdag", "onsdag", "torsdag", "fredag", "lørdag"};
    const year_month_day dato{year{tid.Aar}, month{static_cast<unsigned>(tid.Maaned)},
                              day{static_cast<unsigned>(tid.Dag)}};
    std::string ugedag;
    // c_encoding counts from Sunday as 0, which is why the table starts with søndag. An impossible
    // date such as 31/2 leaves the weekday empty.
    if (dato.ok()) ugedag = kUgedage[weekday{sys_days{dato}}.c_encoding()];
    return ugedag + " " + ToCifre(tid.Dag) + "/" + ToCifre(tid.Maaned) + "-" + FormatFixed(tid.Aar, 4, 0) + " " +
           ToCifre(tid.Time) + ":" + ToCifre(tid.Minut) + ":" + ToCifre(tid.Sekund) + " User=" + bruger;
}

TPrintPlan SkermbilledePlan(const std::string& overskrift, const std::string& caption, int aktivSide) {
    TPrintPlan p;
    p.JobTitel = "Print fra Zantu regnemaskine";
    p.Tekster = {{200, 20, overskrift}, {200, 100, caption}};
    p.Billeder = {{{200, 200, 4000, 3500}, 0}, {{200, 3600, 4000, 6900}, aktivSide}};
    return p;
}

TPrintPlan FormPlan(int billedBredde, int billedHoejde, int aktivSide) {
    TPrintPlan p;
    p.JobTitel = "Print fra Zantu regnemaskine";
    int bredde = PlanBredde;
    int hoejde = PlanHoejde;
    if (billedBredde > 0 && billedHoejde > 0) {
        // The full width is tried first; if the height then exceeds the plan, the full height is
        // used and the width shrinks instead. The product is formed in 64 bits, and a very thin
        // picture still gets one unit.
        const long long h = static_cast<long long>(PlanBredde) * billedHoejde / billedBredde;
        if (h <= PlanHoejde) {
            hoejde = static_cast<int>(std::max(1LL, h));
        } else {
            bredde = static_cast<int>(std::max(1LL, static_cast<long long>(PlanHoejde) * billedBredde / billedHoejde));
        }
    }
    p.Billeder = {{{0, 0, bredde, hoejde}, aktivSide}};
    return p;
}
