// The spreadsheet application, one export at a time: a session with the
// export's operations in the order they are used (connect, make visible, new
// workbook from a template, select a sheet, set the caption, write a block of
// values to a range of a sheet, release) and the template-present test.
// Every operation reports failure by returning false; nothing throws.
// The window installs the real one; without it no template is ever found.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One cell of a block: nothing, a text (UTF-8) or a number.
struct TRegnearkCelle {
    enum class Art : unsigned char { Tom, Tekst, Tal };
    Art Type = Art::Tom;
    std::string Tekst;
    double Tal = 0.0;

    static TRegnearkCelle AfTekst(std::string t) { return {Art::Tekst, std::move(t), 0.0}; }
    static TRegnearkCelle AfTal(double v) { return {Art::Tal, {}, v}; }
    bool operator==(const TRegnearkCelle&) const = default;
};

// A rectangular block, addressed from (0, 0) at the range's first cell.
class TRegnearkBlok {
public:
    TRegnearkBlok(int raekker, int kolonner)
        : raekker_(raekker), kolonner_(kolonner), celler_(static_cast<std::size_t>(raekker * kolonner)) {}
    int Raekker() const { return raekker_; }
    int Kolonner() const { return kolonner_; }
    // Outside the block: an empty cell, and writes are dropped.
    const TRegnearkCelle& Celle(int raekke, int kolonne) const;
    void Set(int raekke, int kolonne, TRegnearkCelle c);

private:
    int raekker_;
    int kolonner_;
    std::vector<TRegnearkCelle> celler_;
};

class RegnearkSession {
public:
    virtual ~RegnearkSession() = default;
    virtual bool SkabelonFindes(const std::string& sti) = 0;
    // Attach to the application (start it when needed).
    virtual bool Forbind() = 0;
    virtual bool GoerSynlig() = 0;
    // A new workbook made from the template at this full path.
    virtual bool NyMappe(const std::string& skabelon) = 0;
    virtual bool VaelgArk(const std::string& ark) = 0;
    virtual bool SetTitel(const std::string& titel) = 0;
    // The range "a1".."e61" of the sheet receives the block in one assignment.
    virtual bool SkrivBlok(const std::string& ark, const std::string& fra, const std::string& til,
                           const TRegnearkBlok& blok) = 0;
    // Lets go of the application; the workbook stays with the user.
    virtual bool Slip() = 0;
    // What the user should be told after the release (where the workbook went
    // when nothing could show it), or why the last operation failed.
    virtual std::string Besked() const { return {}; }
};

RegnearkSession& AktivtRegneark();
// nullptr puts the built-in one back (it finds no template and fails every
// operation). The caller keeps ownership.
void InstallRegneark(RegnearkSession* session);

// A cell name such as "gq899" as (row, column), both from 0; false for a
// name that is not one column of letters followed by a row number.
bool CelleNavn(const std::string& navn, int& raekke, int& kolonne);
// The name "A1" style of (row, column) from 0.
std::string CelleNavnAf(int raekke, int kolonne);
