/*
 * Fills an .xlsx template in memory and writes it out as a new workbook. NyMappe unpacks every
 * entry into a Mappe and lists the sheets; SkrivBlok edits a sheet's XML through Dok, which marks
 * the part as changed; Slip lets Afslut adjust charts, tabs, calculation and title and then zips
 * the parts. Unchanged parts are written from their original bytes, changed ones are serialised
 * again, and those in Slettet are left out. A session runs Forbind, NyMappe, the writing steps,
 * then Slip, which gives up the workbook whether or not saving succeeds.
 */
#include "platform/xlsx/XlsxRegneark.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/Filer.h"

namespace fs = std::filesystem;

namespace {

// The default flags drop text that is only white space, as well as comments, processing
// instructions and the doctype; a part written anew would lose them.
constexpr unsigned kLaesXml = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata |
                              pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
// Raw output adds no indentation, which could turn into text inside a cell. No declaration is
// generated, since the part's own prolog is kept.
constexpr unsigned kSkrivXml = pugi::format_raw | pugi::format_no_declaration;
constexpr std::size_t kMaxCelleTegn = 32767;
constexpr int kMaxRaekker = 1048576;

// Elements are compared by local name, so "x:row" and "row" are handled alike. The view points
// into the string given and lives no longer than that.
std::string_view LokaltNavn(const char* navn) {
    std::string_view n(navn);
    const auto kolon = n.find(':');
    return kolon == std::string_view::npos ? n : n.substr(kolon + 1);
}

bool EnderMed(std::string_view s, std::string_view slut) {
    return s.size() >= slut.size() && s.compare(s.size() - slut.size(), slut.size(), slut) == 0;
}

// A sheet's relationship, r:id under whatever prefix.
std::string RelId(const pugi::xml_node& sheet) {
    // A bare "id" is passed over, as it carries no namespace prefix; "sheetId" does not match
    // either, its local name being different.
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute())
        if (LokaltNavn(a.name()) == "id" && std::string_view(a.name()) != "id") return a.value();
    return {};
}

// The element's prefix with its colon ("x:" or "").
std::string Praefiks(const pugi::xml_node& n) {
    std::string_view navn(n.name());
    const auto kolon = navn.find(':');
    return kolon == std::string_view::npos ? std::string() : std::string(navn.substr(0, kolon + 1));
}

// A null node has no children and gives a null node back, so calls can be chained without a check
// at each level.
pugi::xml_node Barn(const pugi::xml_node& n, std::string_view lokalt) {
    for (pugi::xml_node b = n.first_child(); b; b = b.next_sibling())
        if (b.type() == pugi::node_element && LokaltNavn(b.name()) == lokalt) return b;
    return {};
}

pugi::xml_node Rod(const pugi::xml_document& d) { return d.document_element(); }

// The folder part of a part name ("xl/workbook.xml" -> "xl/").
std::string MappeAf(const std::string& del) {
    const auto skraa = del.rfind('/');
    return skraa == std::string::npos ? std::string() : del.substr(0, skraa + 1);
}

// A relationship target resolved against the folder of its source part.
std::string Opslaa(const std::string& mappe, const std::string& maal) {
    std::vector<std::string> dele;
    // A leading slash means the root of the package, anything else is relative to the source
    // part's folder. "xl/worksheets/" with "../drawings/drawing1.xml" gives
    // "xl/drawings/drawing1.xml"; a ".." above the root is ignored.
    std::string sti = !maal.empty() && maal[0] == '/' ? maal.substr(1) : mappe + maal;
    std::stringstream s(sti);
    for (std::string led; std::getline(s, led, '/');) {
        if (led.empty() || led == ".") continue;
        if (led == "..") {
            if (!dele.empty()) dele.pop_back();
        } else {
            dele.push_back(led);
        }
    }
    std::string ud;
    for (const std::string& d : dele) ud += (ud.empty() ? "" : "/") + d;
    return ud;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name gives "_rels/.rels",
// the relationships of the package itself.
std::string RelsAf(const std::string& del) {
    return MappeAf(del) + "_rels/" + del.substr(MappeAf(del).size()) + ".rels";
}

// The part written anew: the original's prolog and ending kept as they were
// around the serialised root element.
std::string Serialiser(const pugi::xml_document& d, const std::string& original) {
    std::ostringstream ud;
    const pugi::xml_node rod = d.document_element();
    const std::string start = std::string("<") + rod.name();
    // Where the parser found the root: a comment or doctype before it may
    // hold the same text.
    const std::ptrdiff_t navn = rod.offset_debug();
    // The offset is that of the element's name, so its '<' stands one before. The comparison
    // confirms that the original really has the tag there; a negative offset means the parser
    // knows no position.
    std::size_t i = navn >= 1 && original.compare(static_cast<std::size_t>(navn) - 1, start.size(), start) == 0
                        ? static_cast<std::size_t>(navn) - 1
                        : std::string::npos;
    const std::size_t slut = original.rfind('>');
    // Without a usable position in the original the whole document is written instead, with the
    // declaration the parser kept, if there was one.
    if (i == std::string::npos || slut == std::string::npos || slut < i) {
        d.save(ud, "", kSkrivXml, pugi::encoding_utf8);
        return ud.str();
    }
    ud << original.substr(0, i);
    rod.print(ud, "", kSkrivXml, pugi::encoding_utf8);
    // What follows the last '>' of the original, such as a final newline, is carried over.
    ud << original.substr(slut + 1);
    return ud.str();
}

// Only the characters XML allows; a cell holds at most 32767 of them.
std::string XmlTekst(const std::string& t) {
    std::string ud;
    std::size_t tegn = 0;
    for (std::size_t i = 0; i < t.size() && tegn < kMaxCelleTegn; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // Carriage returns go with the other control characters, so "\r\n" becomes "\n".
        if (c < 0x20 && c != '\t' && c != '\n') continue;
        if ((c & 0xC0) != 0x80) ++tegn;
        ud += static_cast<char>(c);
    }
    return ud;
}

// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// 1.5 is "1.5" even where the user's decimal sign is a comma.
std::string TalTekst(double v) {
    char buf[32];
    const auto [slut, fejl] = std::to_chars(buf, buf + sizeof buf, v);
    return fejl == std::errc() ? std::string(buf, slut) : std::string("0");
}

// Local time to the second. Two saves within one second get the same stamp, and Slip then tells
// the files apart by a number.
std::string Tidsstempel() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm lokal{};
    localtime_r(&t, &lokal);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H.%M.%S", &lokal);
    return buf;
}

// Characters that file systems refuse or treat as separators are dropped, not replaced: the title
// 'Beregning <1> & "2"' becomes "Beregning 1 & 2". Blanks and dots go at both ends, so the name
// does not start as a hidden file, and a title with nothing left gets a fixed name.
std::string FilnavnAf(const std::string& titel) {
    std::string ud;
    for (char c : titel) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            continue;
        ud += c;
    }
    while (!ud.empty() && (ud.back() == ' ' || ud.back() == '.')) ud.pop_back();
    while (!ud.empty() && (ud.front() == ' ' || ud.front() == '.')) ud.erase(ud.begin());
    if (ud.size() > 80) ud.resize(80);
    return ud.empty() ? std::string("Zantu") : ud;
}

}  // namespace

// ------------------------------------------------------------------ the workbook in memory

struct XlsxRegneark::Mappe {
    // A sheet tab as the workbook lists it. Id is what ties the entry to its sheet element and its
    // relationship when FjernArk takes both out.
    struct TArk {
        std::string Navn;
        std::string Del;  // part name, "xl/worksheets/sheet2.xml"
        bool Regneark;    // a worksheet (a chart sheet has no cells)
        std::string Id;   // its relationship in the workbook
    };
    // A block written: its rectangle (rows and columns from 0) and the last
    // row of it holding a value (-1: none).
    struct TSkrevet {
        // Kept so that Afkort can compare chart ranges with what was written. R1 and C1 belong to
        // the rectangle, and Sidste counts rows from the top of the sheet, not of the block.
        std::string Ark;
        int R0, C0, R1, C1, Sidste;
    };
    // Both Afslut and SkrivZip walk the parts in this order; Indhold alone would give them by
    // name.
    std::vector<std::string> Orden;                 // entries in the template's order
    // Stays as read from the template even after a part is edited; Serialiser takes the prolog
    // from here.
    std::map<std::string, std::string> Indhold;     // part -> bytes
    // Being in this map is what makes SkrivZip serialise a part; taking an entry out brings back
    // its original bytes.
    std::map<std::string, std::unique_ptr<pugi::xml_document>> Rettet;  // parts to write anew
    // Parts left out on saving. Their bytes stay in Indhold.
    std::set<std::string> Slettet;
    std::string Projektmappe;  // "xl/workbook.xml"
    std::vector<TArk> Ark;
    std::vector<TSkrevet> Skrevet;
    // Index into Ark, -1 until a sheet is selected; FjernArk moves it when an earlier sheet goes.
    int Aktivt = -1;
    std::string Titel;
    bool HarTitel = false;

    // Gives the part's document for editing and marks the part as changed by that alone. Later
    // calls return the same document, so edits add up; the pointer holds until the entry leaves
    // Rettet. A missing part or one that does not parse gives null and is not marked.
    pugi::xml_document* Dok(const std::string& del) {
        if (auto i = Rettet.find(del); i != Rettet.end()) return i->second.get();
        auto i = Indhold.find(del);
        if (i == Indhold.end()) return nullptr;
        auto d = std::make_unique<pugi::xml_document>();
        if (!d->load_buffer(i->second.data(), i->second.size(), kLaesXml, pugi::encoding_utf8) || !Rod(*d))
            return nullptr;
        return (Rettet[del] = std::move(d)).get();
    }
    // Read without marking the part as changed.
    bool Laes(const std::string& del, pugi::xml_document& d) const {
        // Parses the template's bytes, so edits held in Rettet are not seen here; Se looks at
        // those first.
        auto i = Indhold.find(del);
        return i != Indhold.end() && d.load_buffer(i->second.data(), i->second.size(), kLaesXml, pugi::encoding_utf8) &&
               Rod(d);
    }
    const TArk* FindArk(const std::string& navn) const {
        // The name must match exactly, case included. The pointer goes stale when a sheet is
        // erased from Ark.
        for (const TArk& a : Ark)
            if (a.Navn == navn) return &a;
        return nullptr;
    }
};

namespace {

bool LaesZip(const std::vector<std::uint8_t>& data, const TXlsxGraenser& g, XlsxRegneark::Mappe& m,
             std::string& fejl) {
    // Unpacks every entry into m within the limits of g. On failure m may be half filled, and the
    // caller must throw it away. The source borrows the bytes of data, which must stay alive until
    // the archive is closed.
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* kilde = zip_source_buffer_create(data.data(), data.size(), 0, &ze);
    if (!kilde) {
        fejl = "skabelonen kan ikke læses";
        zip_error_fini(&ze);
        return false;
    }
    zip_t* z = zip_open_from_source(kilde, ZIP_RDONLY, &ze);
    zip_error_fini(&ze);
    if (!z) {
        // Only a successful open takes over the source; here it is still ours to free.
        zip_source_free(kilde);
        fejl = "skabelonen er ikke en .xlsx-fil";
        return false;
    }
    bool ok = true;
    const zip_int64_t antal = zip_get_num_entries(z, 0);
    std::size_t ialt = 0;
    std::vector<char> stykke(64u << 10);
    if (antal < 0 || static_cast<std::size_t>(antal) > g.Indgange) {
        ok = false;
        fejl = "skabelonen har for mange dele";
    }
    for (zip_int64_t i = 0; ok && i < antal; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            ok = false;
            break;
        }
        const std::string navn = st.name;
        // Folder entries hold no bytes and are not carried into the saved workbook.
        if (navn.empty() || navn.back() == '/') continue;
        // ialt never exceeds the limit, so the subtraction cannot wrap, whereas a sum with a huge
        // stated size could. With a limit of 256 MB and 200 MB unpacked, an entry stating 57 MB is
        // refused. A name that occurs twice is refused as well, since Indhold can hold one part
        // per name.
        if (st.size > g.UdpakketBytes - ialt || m.Indhold.count(navn)) {
            ok = false;
            fejl = "skabelonen er for stor eller beskadiget";
            break;
        }
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            ok = false;
            break;
        }
        // Read in pieces: the size in the archive's directory is the file's
        // word only, and memory follows what actually unpacks.
        std::string indhold;
        for (;;) {
            const zip_int64_t laest = zip_fread(f, stykke.data(), stykke.size());
            if (laest <= 0) {
                // Zero is the end of the entry; a negative count is a read error, a wrong checksum
                // among them.
                ok = laest == 0;
                break;
            }
            // More bytes than stated stop the reading at once, before they are appended, so the
            // limit checked above holds for what is really unpacked.
            if (static_cast<zip_uint64_t>(laest) > st.size - indhold.size()) {
                ok = false;
                break;
            }
            indhold.append(stykke.data(), static_cast<std::size_t>(laest));
        }
        zip_fclose(f);
        // An entry that ends before its stated size counts as damaged.
        if (!ok || indhold.size() != st.size) {
            ok = false;
            break;
        }
        ialt += indhold.size();
        m.Orden.push_back(navn);
        m.Indhold[navn] = std::move(indhold);
    }
    zip_close(z);  // read-only: writes nothing, frees the source
    // The breaks above that set no text of their own share this message.
    if (!ok && fejl.empty()) fejl = "skabelonen er beskadiget";
    return ok;
}

// The workbook part and its sheets in tab order.
bool FindArk(XlsxRegneark::Mappe& m, std::string& fejl) {
    // The usual name, used when the package relationships are missing or name no workbook.
    m.Projektmappe = "xl/workbook.xml";
    pugi::xml_document rels;
    if (m.Laes("_rels/.rels", rels))
        for (pugi::xml_node r = Rod(rels).first_child(); r; r = r.next_sibling()) {
            const std::string type = r.attribute("Type").value();
            if (EnderMed(type, "/officeDocument"))
                m.Projektmappe = Opslaa("", r.attribute("Target").value());
        }
    pugi::xml_document wb;
    pugi::xml_document wbRels;
    // Both are read without marking them, so opening a template changes no part.
    if (!m.Laes(m.Projektmappe, wb) || !m.Laes(RelsAf(m.Projektmappe), wbRels)) {
        fejl = "skabelonen har ingen projektmappe";
        return false;
    }
    std::map<std::string, std::pair<std::string, std::string>> maal;  // id -> (part, type)
    for (pugi::xml_node r = Rod(wbRels).first_child(); r; r = r.next_sibling())
        maal[r.attribute("Id").value()] = {Opslaa(MappeAf(m.Projektmappe), r.attribute("Target").value()),
                                           r.attribute("Type").value()};
    for (pugi::xml_node s = Barn(Barn(Rod(wb), "sheets"), "sheet"); s; s = s.next_sibling()) {
        // The walk goes over all siblings, so comments and white space between the sheets are
        // passed by here.
        if (LokaltNavn(s.name()) != "sheet") continue;
        const std::string id = RelId(s);
        const auto i = maal.find(id);
        // A sheet element whose relationship is not found cannot be tied to a part and is not
        // listed.
        if (i == maal.end()) continue;
        const std::string& type = i->second.second;
        // Other types, chart sheets among them, are listed too: they can be selected but take no
        // cells.
        const bool regneark = EnderMed(type, "/worksheet");
        m.Ark.push_back({s.attribute("name").value(), i->second.first, regneark, id});
    }
    if (m.Ark.empty()) {
        fejl = "skabelonen har ingen ark";
        return false;
    }
    return true;
}

// Cell reference "B12" -> (row 11, column 1).
bool Ref(const char* r, int& raekke, int& kolonne) { return CelleNavn(r, raekke, kolonne); }

// The block written into the range of a worksheet: cells inside the range
// are replaced (their style kept), the others stay; the dimension follows.
bool SkrivCeller(pugi::xml_document& d, int r0, int c0, const TRegnearkBlok& blok) {
    pugi::xml_node ark = Rod(d);
    const std::string p = Praefiks(ark);
    pugi::xml_node data = Barn(ark, "sheetData");
    // A part without sheetData is not a worksheet that can be filled.
    if (!data) return false;
    const int r1 = r0 + blok.Raekker() - 1;
    const int c1 = c0 + blok.Kolonner() - 1;

    // Existing rows by their number from 1; the order of the map shows where a new row belongs.
    std::map<int, pugi::xml_node> raekker;
    int naeste = 1;
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || LokaltNavn(r.name()) != "row") continue;
        int nr = r.attribute("r").as_int(0);
        if (nr < naeste) nr = naeste;  // rows without a number follow the one before
        if (nr > kMaxRaekker) return false;  // no sheet has such a row
        // An implied number is written out, because a row inserted before this one would otherwise
        // change which row it is.
        if (!r.attribute("r")) r.append_attribute("r") = nr;
        if (raekker.count(nr)) return false;
        raekker[nr] = r;
        naeste = nr + 1;
    }
    for (int R = r0; R <= r1; ++R) {
        const int br = R - r0;
        bool behov = false;
        // A missing row is created only when the block has a value for it. An existing row is
        // always gone through, so that old values in the range disappear even where the block is
        // empty.
        for (int k = 0; k < blok.Kolonner() && !behov; ++k) behov = blok.Celle(br, k).Type != TRegnearkCelle::Art::Tom;
        auto it = raekker.find(R + 1);
        if (it == raekker.end() && !behov) continue;
        pugi::xml_node raekke;
        if (it == raekker.end()) {
            // The first row with a higher number: with rows 1, 2 and 5 present, row 4 goes in
            // before 5. The file must list rows in rising order.
            auto efter = raekker.upper_bound(R + 1);
            raekke = efter == raekker.end() ? data.append_child((p + "row").c_str())
                                            : data.insert_child_before((p + "row").c_str(), efter->second);
            raekke.append_attribute("r") = R + 1;
            raekker[R + 1] = raekke;
        } else {
            raekke = it->second;
        }
        // An optional hint about the columns in use, which the cells written below may make wrong.
        raekke.remove_attribute("spans");
        std::map<int, pugi::xml_node> celler;
        std::map<int, std::string> stil;
        int kol = 0;
        std::vector<pugi::xml_node> fjern;
        for (pugi::xml_node c = raekke.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || LokaltNavn(c.name()) != "c") continue;
            // A cell without a reference stands one column after the cell before it.
            int rr = R, cc = kol;
            if (c.attribute("r") && !Ref(c.attribute("r").value(), rr, cc)) return false;
            // Written out for the same reason as the row number: the cells before it are about to
            // change.
            if (!c.attribute("r")) c.append_attribute("r") = CelleNavnAf(R, cc).c_str();
            kol = cc + 1;
            if (cc >= c0 && cc <= c1) {
                // Remembered by column, so that the new cell in the same place looks like the old
                // one.
                if (c.attribute("s")) stil[cc] = c.attribute("s").value();
                fjern.push_back(c);
            } else {
                celler[cc] = c;
            }
        }
        // Removal waits until the walk is over, since a removed node no longer leads to its next
        // sibling.
        for (pugi::xml_node& c : fjern) raekke.remove_child(c);
        for (int C = c0; C <= c1; ++C) {
            const TRegnearkCelle& v = blok.Celle(br, C - c0);
            const auto s = stil.find(C);
            // An empty value in a place without a style needs no cell; with a style it becomes an
            // empty cell that keeps its borders and colours.
            if (v.Type == TRegnearkCelle::Art::Tom && s == stil.end()) continue;
            // With A and F kept and B to D being written, the first cell after each new one is F,
            // so they end up as A, B, C, D, F.
            auto efter = celler.upper_bound(C);
            pugi::xml_node c = efter == celler.end() ? raekke.append_child((p + "c").c_str())
                                                     : raekke.insert_child_before((p + "c").c_str(), efter->second);
            c.append_attribute("r") = CelleNavnAf(R, C).c_str();
            if (s != stil.end()) c.append_attribute("s") = s->second.c_str();
            if (v.Type == TRegnearkCelle::Art::Tal) {
                // A cell without a type attribute is a number, so none is set.
                c.append_child((p + "v").c_str()).text() = TalTekst(v.Tal).c_str();
            } else if (v.Type == TRegnearkCelle::Art::Tekst) {
                // The text is stored in the cell itself, so the template's table of shared strings
                // needs no change.
                c.append_attribute("t") = "inlineStr";
                pugi::xml_node t = c.append_child((p + "is").c_str()).append_child((p + "t").c_str());
                // Without this, blanks at the ends of the text may be dropped on reading.
                t.append_attribute("xml:space") = "preserve";
                t.text() = XmlTekst(v.Tekst).c_str();
            }
            celler[C] = c;
        }
    }
    // The dimension covers every cell now in the sheet.
    int minR = -1, maxR = -1, minC = -1, maxC = -1;
    // Goes over all rows of the sheet, not just those of the block, because cells outside the
    // range count as well.
    for (const auto& [nr, r] : raekker)
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            int rr = 0, cc = 0;
            if (c.type() != pugi::node_element || !Ref(c.attribute("r").value(), rr, cc)) continue;
            minR = minR < 0 ? rr : std::min(minR, rr);
            maxR = std::max(maxR, rr);
            minC = minC < 0 ? cc : std::min(minC, cc);
            maxC = std::max(maxC, cc);
        }
    // A sheet without cells gets "A1", a single cell just its name, and more cells a range such as
    // "B3:E61".
    std::string ref = minR < 0 ? "A1" : CelleNavnAf(minR, minC);
    if (minR >= 0 && (maxR != minR || maxC != minC)) ref += ":" + CelleNavnAf(maxR, maxC);
    pugi::xml_node dim = Barn(ark, "dimension");
    if (!dim) {
        // The schema wants the dimension directly after sheetPr, or first when there is none.
        pugi::xml_node foer = Barn(ark, "sheetPr");
        dim = foer ? ark.insert_child_after((p + "dimension").c_str(), foer)
                   : ark.prepend_child((p + "dimension").c_str());
    }
    dim.remove_attribute("ref");
    dim.append_attribute("ref") = ref.c_str();
    return true;
}

// An element of the workbook placed where the schema's order wants it:
// after the last present of the elements named before it.
pugi::xml_node Indsaet(pugi::xml_node rod, const char* navn, std::initializer_list<const char*> foer) {
    // The names in foer must come in the schema's order, since the last one found decides. For
    // calcPr that is definedNames when the workbook has it, otherwise often sheets. With none
    // present the element goes first.
    pugi::xml_node efter;
    for (const char* f : foer)
        if (pugi::xml_node n = Barn(rod, f)) efter = n;
    const std::string fuldt = Praefiks(rod) + navn;
    return efter ? rod.insert_child_after(fuldt.c_str(), efter) : rod.prepend_child(fuldt.c_str());
}

void SetAttr(pugi::xml_node n, const char* navn, const char* vaerdi) {
    // An existing attribute is overwritten; appending a second one of the same name would be
    // malformed XML.
    pugi::xml_attribute a = n.attribute(navn);
    if (!a) a = n.append_attribute(navn);
    a = vaerdi;
}

// The copies of cell values that a chart carries along. In a filled workbook they would still show
// the template's numbers.
bool ErCache(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element) return false;
    const std::string_view navn = LokaltNavn(n.name());
    return navn == "numCache" || navn == "strCache" || navn == "multiLvlStrCache";
}

// Every node below rod in document order, without recursion: the user's chart
// may nest deeper than the stack. A node for which fjern is true goes, and
// what is below it is not visited.
template <class F>
void Gennemgaa(pugi::xml_node rod, F&& fjern) {
    pugi::xml_node n = rod.first_child();
    while (n && n != rod) {
        if (fjern(n)) {
            // The next node is looked up before the removal, because a removed node has lost its
            // parent and siblings. The way leads past what is below n, climbing until an ancestor
            // has a next sibling; reaching rod ends the walk.
            pugi::xml_node op = n;
            while (op != rod && !op.next_sibling()) op = op.parent();
            pugi::xml_node naeste = op == rod ? pugi::xml_node() : op.next_sibling();
            n.parent().remove_child(n);
            n = naeste;
            continue;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != rod && !n.next_sibling()) n = n.parent();
        // After a leaf the walk climbs until there is a next sibling. It never leaves rod for the
        // nodes beside it.
        n = n == rod ? pugi::xml_node() : n.next_sibling();
    }
}

void FjernCache(pugi::xml_node rod) { Gennemgaa(rod, ErCache); }

bool SammeNavn(std::string_view a, std::string_view b) {
    // Sheet names in formulas ignore case, so "Data" meets "data". Only ASCII letters are folded;
    // others must match byte for byte.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// A chart's reference to one area of one sheet, "data!$B$2:$B$61" or
// "'my data'!B2"; where the last row's digits stand, to rewrite them.
struct TOmraade {
    std::string Ark;
    int R0 = 0, C0 = 0, R1 = 0, C1 = 0;
    // Offsets in the formula, the end exclusive. In "data!$B$2:$B$61" they are 13 and 15, around
    // "61", while R1 is 60.
    std::size_t SlutFra = 0, SlutTil = 0;
};

// One cell "$B$2" from i on: column and row from 0, and where the row's digits are.
bool LaesCelle(std::string_view f, std::size_t& i, int& raekke, int& kolonne, std::size_t& fra) {
    // The '$' signs are skipped and the rest goes through CelleNavn, so the same limits apply as
    // for a block's corners. i ends on the first character that does not belong to the cell.
    std::string navn;  // "B2", read as a block's corner is
    if (i < f.size() && f[i] == '$') ++i;
    for (; i < f.size() && ((f[i] >= 'A' && f[i] <= 'Z') || (f[i] >= 'a' && f[i] <= 'z')); ++i) navn += f[i];
    if (i < f.size() && f[i] == '$') ++i;
    fra = i;
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) navn += f[i];
    return CelleNavn(navn, raekke, kolonne);
}

// Any other formula (a name, a union, a function) is none.
bool LaesOmraade(std::string_view f, TOmraade& o) {
    std::size_t i = 0;
    if (!f.empty() && f[0] == '\'') {
        for (i = 1;; ++i) {
            if (i >= f.size()) return false;
            if (f[i] != '\'') {
                o.Ark += f[i];
            } else if (i + 1 < f.size() && f[i + 1] == '\'') {
                o.Ark += '\'';
                ++i;
            } else {
                break;
            }
        }
        ++i;
    } else {
        for (; i < f.size() && f[i] != '!'; ++i) {
            const char c = f[i];
            // These signs mean something other than one plain sheet name, such as a function call,
            // a span of sheets or another workbook in brackets.
            if (c == ' ' || c == '(' || c == ',' || c == ':' || c == '[' || c == '"' || c == '\'') return false;
            o.Ark += c;
        }
    }
    if (o.Ark.empty() || i >= f.size() || f[i] != '!') return false;
    ++i;
    if (!LaesCelle(f, i, o.R0, o.C0, o.SlutFra)) return false;
    // A single cell is an area that ends where it starts. If a second corner follows, it
    // overwrites these and SlutFra, so the digits marked are those of the last row.
    o.R1 = o.R0;
    o.C1 = o.C0;
    if (i < f.size() && f[i] == ':') {
        ++i;
        if (!LaesCelle(f, i, o.R1, o.C1, o.SlutFra)) return false;
    }
    o.SlutTil = i;
    // Anything left over makes it a different formula: "data!A1,data!B2" stops at the comma and is
    // refused. Corners given in reverse are refused too.
    return i == f.size() && o.R1 >= o.R0 && o.C1 >= o.C0;
}

bool ErFormel(const pugi::xml_node& n) { return n.type() == pugi::node_element && LokaltNavn(n.name()) == "f"; }

// A chart's areas inside a block written end at the block's last row with a
// value: the chart spans the rows written, not the template's whole range.
// True when a reference changed.
bool Afkort(pugi::xml_node rod, const std::vector<XlsxRegneark::Mappe::TSkrevet>& skrevet) {
    // The visitor below returns false throughout, so the walk removes nothing and only rewrites
    // formulas.
    bool rettet = false;
    Gennemgaa(rod, [&](pugi::xml_node n) {
        if (!ErFormel(n)) return false;
        const std::string f = n.text().get();
        TOmraade o;
        if (!LaesOmraade(f, o)) return false;
        for (const auto& s : skrevet) {
            // The area must lie wholly inside the block; one that reaches beyond it also shows
            // cells the export did not write.
            if (!SammeNavn(o.Ark, s.Ark) || o.R0 < s.R0 || o.R1 > s.R1 || o.C0 < s.C0 || o.C1 > s.C1) continue;
            // With a block on rows 3 to 61 and the last value in row 21, Sidste is 20 and
            // "data!$B$3:$B$61" becomes "data!$B$3:$B$21". For a block without values Sidste is
            // -1, and the area keeps its first row, as a range cannot be empty.
            const int slut = std::max(o.R0, s.Sidste);
            if (slut >= o.R1) continue;
            // Only the digits of the last row are exchanged; sheet name, quotes and '$' signs stay
            // as the template has them.
            n.text() = (f.substr(0, o.SlutFra) + std::to_string(slut + 1) + f.substr(o.SlutTil)).c_str();
            rettet = true;
            break;
        }
        return false;
    });
    return rettet;
}

// A formula, or a value or inline text that is not empty.
bool CelleHarVaerdi(pugi::xml_node c) {
    bool har = false;
    Gennemgaa(c, [&](pugi::xml_node n) {
        // A formula counts even without a stored result, since the saved workbook is calculated
        // when it is loaded.
        if (n.type() == pugi::node_element && LokaltNavn(n.name()) == "f") har = true;
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            for (const char* t = n.value(); *t && !har; ++t) har = *t != ' ' && *t != '\t' && *t != '\n' && *t != '\r';
        return false;
    });
    return har;
}

// Whether a cell of the worksheet inside the area holds a value or a formula.
bool HarVaerdi(const pugi::xml_node& ark, const TOmraade& o) {
    int naeste = 0;
    for (pugi::xml_node r = Barn(Barn(ark, "sheetData"), "row"); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || LokaltNavn(r.name()) != "row") continue;
        // Rows are numbered as in SkrivCeller, but from 0: a missing or too low number continues
        // after the row before. nr therefore only rises, which the break below relies on.
        const int nr = std::max(r.attribute("r").as_int(0) - 1, naeste);
        if (nr >= kMaxRaekker) return true;  // no such row: keep what is not understood
        naeste = nr + 1;
        if (nr > o.R1) break;
        if (nr < o.R0) continue;
        int kol = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || LokaltNavn(c.name()) != "c") continue;
            int rr = nr, cc = kol;
            if (c.attribute("r") && !CelleNavn(c.attribute("r").value(), rr, cc)) return true;  // unknown: keep
            kol = cc + 1;
            if (cc < o.C0 || cc > o.C1) continue;
            if (CelleHarVaerdi(c)) return true;
        }
    }
    return false;
}

struct TRel {
    // Maal is already resolved to a part name, ready to look up in Indhold.
    std::string Id, Type, Maal;
};

// The part as it now stands (changed or as in the template); nullptr when it
// is missing or no XML.
const pugi::xml_document* Se(XlsxRegneark::Mappe& m, const std::string& del, pugi::xml_document& laest) {
    // The result may point to laest, so the caller must keep laest alive as long as it uses the
    // document.
    if (auto i = m.Rettet.find(del); i != m.Rettet.end()) return i->second.get();
    return m.Laes(del, laest) ? &laest : nullptr;
}

// The part's relationships to parts inside the package ("" is the package).
std::vector<TRel> Relationer(XlsxRegneark::Mappe& m, const std::string& del) {
    std::vector<TRel> ud;
    // Reads through Se, so relationships already taken out by FjernArk no longer count. A part
    // without relationships gives an empty list.
    pugi::xml_document laest;
    const pugi::xml_document* d = Se(m, RelsAf(del), laest);
    if (!d) return ud;
    for (pugi::xml_node r = Rod(*d).first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || LokaltNavn(r.name()) != "Relationship" ||
            std::string_view(r.attribute("TargetMode").value()) == "External")
            continue;
        ud.push_back({r.attribute("Id").value(), r.attribute("Type").value(),
                      Opslaa(MappeAf(del), r.attribute("Target").value())});
    }
    return ud;
}

std::set<std::string> Naaelige(XlsxRegneark::Mappe& m) {
    // Follows relationships from the package itself, the empty name, to every part that can be
    // reached. A part is queued only the first time it is met, so parts that point at each other
    // do not keep the loop going.
    std::set<std::string> naaet;
    std::vector<std::string> koe{""};
    while (!koe.empty()) {
        const std::string del = koe.back();
        koe.pop_back();
        for (const TRel& r : Relationer(m, del))
            if (m.Indhold.count(r.Maal) && naaet.insert(r.Maal).second) koe.push_back(r.Maal);
    }
    return naaet;
}

// The worksheets a check reads, each parsed once.
class TArkCache {
public:
    // Keeps only a reference, so m must outlive the cache and its changed documents must stay in
    // place while the cache is in use.
    explicit TArkCache(XlsxRegneark::Mappe& m) : m_(m) {}
    const pugi::xml_document* Ark(const std::string& navn) {
        for (const auto& a : m_.Ark)
            if (a.Regneark && SammeNavn(a.Navn, navn)) {
                auto [i, ny] = laest_.try_emplace(a.Del);
                // A sheet that does not parse is remembered as null and not tried again. Entries
                // of a map do not move when others are added, so pointers handed out earlier stay
                // valid.
                if (ny) i->second.first = Se(m_, a.Del, i->second.second);
                return i->second.first;
            }
        return nullptr;
    }

private:
    XlsxRegneark::Mappe& m_;
    std::map<std::string, std::pair<const pugi::xml_document*, pugi::xml_document>> laest_;
};

// A chart sheet whose every series takes its values from an area of a
// worksheet where no cell holds anything: it would show an empty chart.
bool TomtDiagram(XlsxRegneark::Mappe& m, const XlsxRegneark::Mappe::TArk& ark, TArkCache& cache) {
    // In doubt the sheet is kept: a chart that cannot be read, or a series whose values cannot be
    // traced to a worksheet area, makes the answer false.
    int serier = 0;
    for (const TRel& tegning : Relationer(m, ark.Del)) {
        if (!EnderMed(tegning.Type, "/drawing")) continue;
        for (const TRel& diagram : Relationer(m, tegning.Maal)) {
            if (!EnderMed(diagram.Type, "/chart")) continue;
            pugi::xml_document laest;
            const pugi::xml_document* d = Se(m, diagram.Maal, laest);
            if (!d) return false;
            bool vaerdier = false;
            Gennemgaa(Rod(*d), [&](pugi::xml_node n) {
                if (vaerdier || n.type() != pugi::node_element) return false;
                const std::string_view navn = LokaltNavn(n.name());
                // Most chart kinds hold their values in val, scatter and bubble charts in yVal.
                // Categories and series names do not count, as they draw nothing by themselves.
                if (navn != "val" && navn != "yVal") return false;
                const pugi::xml_node f = Barn(Barn(n, "numRef"), "f");
                TOmraade o;
                // Literal numbers, defined names and unknown sheets give null here and count as
                // values.
                const pugi::xml_document* kilde = f && LaesOmraade(f.text().get(), o) ? cache.Ark(o.Ark) : nullptr;
                if (!kilde || HarVaerdi(Rod(*kilde), o))
                    vaerdier = true;
                else
                    ++serier;
                return false;
            });
            if (vaerdier) return false;
        }
    }
    // A chart sheet where no series was found is not called empty.
    return serier > 0;
}

bool Skjult(const pugi::xml_node& sheet) {
    // A sheet without a state attribute is visible.
    const std::string_view tilstand = sheet.attribute("state").value();
    return tilstand == "hidden" || tilstand == "veryHidden";
}

// Takes sheet i out of the workbook; the names and views that count sheets by
// position follow. The parts it used stay until the caller drops them.
bool FjernArk(XlsxRegneark::Mappe& m, int i) {
    // Both parts are looked up before anything is changed, so a missing one leaves the workbook as
    // it was.
    pugi::xml_document* wb = m.Dok(m.Projektmappe);
    pugi::xml_document* rels = m.Dok(RelsAf(m.Projektmappe));
    if (!wb || !rels) return false;
    pugi::xml_node ark = Barn(Rod(*wb), "sheets");
    pugi::xml_node fundet;
    int plads = 0, antal = 0;
    bool andetSynligt = false;
    for (pugi::xml_node s = ark.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || LokaltNavn(s.name()) != "sheet") continue;
        if (!fundet && RelId(s) == m.Ark[static_cast<std::size_t>(i)].Id) {
            fundet = s;
            // The position among all sheet elements, which is what the names and views below count
            // by.
            plads = antal;
        } else {
            andetSynligt = andetSynligt || !Skjult(s);
        }
        ++antal;
    }
    if (!fundet || !andetSynligt) return false;  // a workbook keeps one visible sheet

    ark.remove_child(fundet);
    for (pugi::xml_node r = Rod(*rels).first_child(); r; r = r.next_sibling())
        if (std::string_view(r.attribute("Id").value()) == m.Ark[static_cast<std::size_t>(i)].Id) {
            Rod(*rels).remove_child(r);
            break;
        }
    for (pugi::xml_node n = Barn(Barn(Rod(*wb), "definedNames"), "definedName"); n;) {
        pugi::xml_node naeste = n.next_sibling();
        // A name that is local to one sheet carries that sheet's position. With position 1
        // removed, names of 1 go, a 2 becomes 1, and 0 stays.
        if (pugi::xml_attribute a = n.attribute("localSheetId")) {
            if (a.as_int(-1) == plads)
                n.parent().remove_child(n);
            else if (a.as_int(-1) > plads)
                a = a.as_int() - 1;
        }
        n = naeste;
    }
    // Tab positions after the removed one move down by one, and none may point past the new last
    // sheet. With four sheets and position 1 removed, an activeTab of 3 becomes 2; with position 3
    // removed, 3 becomes 2 as well.
    for (pugi::xml_node v = Barn(Barn(Rod(*wb), "bookViews"), "workbookView"); v; v = v.next_sibling())
        for (const char* navn : {"activeTab", "firstSheet"})
            if (pugi::xml_attribute a = v.attribute(navn); a && (a.as_int(0) > plads || a.as_int(0) >= antal - 1))
                a = std::max(0, std::min(a.as_int(0) - 1, antal - 2));

    m.Ark.erase(m.Ark.begin() + i);
    // Keeps pointing at the same sheet. The caller does not pass the selected sheet itself.
    if (m.Aktivt > i) --m.Aktivt;
    return true;
}

// The workbook of a text export carries no chart with nothing to draw, nor
// the parts only such a chart used; the sheet the user is shown stays
// whatever it holds.
void FjernTommeDiagrammer(XlsxRegneark::Mappe& m) {
    // All chart sheets are checked before one is removed, since removal shifts the indices the
    // loop counts by.
    TArkCache cache(m);
    std::vector<std::string> tomme;
    for (int i = 0; i < static_cast<int>(m.Ark.size()); ++i) {
        const XlsxRegneark::Mappe::TArk& a = m.Ark[static_cast<std::size_t>(i)];
        if (!a.Regneark && i != m.Aktivt && TomtDiagram(m, a, cache)) tomme.push_back(a.Id);
    }
    if (tomme.empty()) return;
    // Taken before the removal. Comparing it with the state afterwards finds the parts that lost
    // their last user, while a drawing or picture that another sheet still uses stays. Parts that
    // no relationship reached in the first place are not touched.
    const std::set<std::string> foer = Naaelige(m);
    // The sheets are found again by relationship id, because each removal moves those behind it.
    // If FjernArk refuses, the sheet stays reachable and none of its parts are dropped.
    for (const std::string& id : tomme)
        for (int i = 0; i < static_cast<int>(m.Ark.size()); ++i)
            if (m.Ark[static_cast<std::size_t>(i)].Id == id) {
                FjernArk(m, i);
                break;
            }
    const std::set<std::string> efter = Naaelige(m);
    for (const std::string& del : foer)
        if (!efter.count(del)) {
            m.Slettet.insert(del);
            // A part's own relationship file is not the target of a relationship, so it has to go
            // together with its part.
            if (m.Indhold.count(RelsAf(del))) m.Slettet.insert(RelsAf(del));
        }
}

// What every saved workbook gets: the active tab, no calculation chain and
// full calculation on load, charts without cached values, the title.
bool Afslut(XlsxRegneark::Mappe& m) {
    // The order matters. Charts are shortened before the empty ones are looked for, so the check
    // sees the final ranges; sheets are removed before the active tab is written, since positions
    // shift; and the content types come after all that adds to Slettet.
    pugi::xml_document* wb = m.Dok(m.Projektmappe);
    if (!wb) return false;
    pugi::xml_node rod = Rod(*wb);
    const std::string p = Praefiks(rod);

    if (!m.Skrevet.empty())
        for (const std::string& del : m.Orden) {
            // A chart without a '!' refers to no sheet and need not be parsed.
            if (del.rfind("xl/charts/", 0) != 0 || del.find("_rels/") != std::string::npos ||
                m.Indhold[del].find('!') == std::string::npos)
                continue;
            // Dok marks the chart as changed. If nothing was shortened and it was not marked
            // before, the mark is taken back so that its bytes are copied as they are.
            const bool foer = m.Rettet.count(del) > 0;
            if (pugi::xml_document* d = m.Dok(del); d && !Afkort(*d, m.Skrevet) && !foer) m.Rettet.erase(del);
        }
    FjernTommeDiagrammer(m);

    // Without a selected sheet the template's own choice of tab stands.
    if (m.Aktivt >= 0) {
        pugi::xml_node visninger = Barn(rod, "bookViews");
        if (!visninger) visninger = Indsaet(rod, "bookViews", {"fileVersion", "fileSharing", "workbookPr", "workbookProtection"});
        pugi::xml_node vis = Barn(visninger, "workbookView");
        if (!vis) vis = visninger.append_child((p + "workbookView").c_str());
        SetAttr(vis, "activeTab", std::to_string(m.Aktivt).c_str());
        // firstSheet is the leftmost tab shown; beyond the active one it would keep that tab out
        // of sight.
        if (vis.attribute("firstSheet").as_int(0) > m.Aktivt) SetAttr(vis, "firstSheet", std::to_string(m.Aktivt).c_str());
        for (int i = 0; i < static_cast<int>(m.Ark.size()); ++i) {
            pugi::xml_document laest;
            // Looks at a throwaway copy first, so that sheets whose tab mark is already right are
            // not marked as changed.
            if (!m.Laes(m.Ark[i].Del, laest)) continue;
            pugi::xml_node v = Barn(Barn(Rod(laest), "sheetViews"), "sheetView");
            if (!v || v.attribute("tabSelected").as_bool(false) == (i == m.Aktivt)) continue;
            pugi::xml_document* d = m.Dok(m.Ark[i].Del);
            pugi::xml_node sv = Barn(Barn(Rod(*d), "sheetViews"), "sheetView");
            // Just one sheet may be marked: several selected tabs form a group, and what the user
            // types would go into all of them.
            if (i == m.Aktivt)
                SetAttr(sv, "tabSelected", "1");
            else
                sv.remove_attribute("tabSelected");
        }
    }

    pugi::xml_node calc = Barn(rod, "calcPr");
    if (!calc)
        calc = Indsaet(rod, "calcPr", {"fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews",
                                       "sheets", "functionGroups", "externalReferences", "definedNames"});
    // The stored results of formulas come from the template, so the program is told to work them
    // all out on opening.
    SetAttr(calc, "fullCalcOnLoad", "1");

    // The calculation chain would name cells that are no longer formulas.
    const std::string relsDel = RelsAf(m.Projektmappe);
    if (pugi::xml_document* rels = m.Dok(relsDel)) {
        pugi::xml_node r = Rod(*rels);
        for (pugi::xml_node rel = r.first_child(); rel;) {
            // Fetched before the relationship may be removed.
            pugi::xml_node naeste = rel.next_sibling();
            const std::string type = rel.attribute("Type").value();
            if (EnderMed(type, "/calcChain")) {
                m.Slettet.insert(Opslaa(MappeAf(m.Projektmappe), rel.attribute("Target").value()));
                r.remove_child(rel);
            }
            rel = naeste;
        }
        // Dok has marked the relationships as changed; with nothing deleted they go back to the
        // template's bytes.
        if (m.Slettet.empty()) m.Rettet.erase(relsDel);
    }
    // The content types list parts by absolute name, "/xl/calcChain.xml". Entries for parts left
    // out go too, so that none names a part the package does not have.
    if (!m.Slettet.empty())
        if (pugi::xml_document* typer = m.Dok("[Content_Types].xml"))
            for (pugi::xml_node o = Rod(*typer).first_child(); o;) {
                pugi::xml_node naeste = o.next_sibling();
                const std::string del = Opslaa("", o.attribute("PartName").value());
                if (LokaltNavn(o.name()) == "Override" && m.Slettet.count(del)) Rod(*typer).remove_child(o);
                o = naeste;
            }

    for (const std::string& del : m.Orden) {
        if (del.rfind("xl/charts/", 0) != 0 || del.find("_rels/") != std::string::npos) continue;
        const std::string& tekst = m.Indhold[del];
        // A plain text search spares parsing the charts that hold no cached values and keeps them
        // byte for byte.
        if (tekst.find("Cache") == std::string::npos) continue;
        if (pugi::xml_document* d = m.Dok(del)) FjernCache(*d);
    }

    // In a template without this part the title shows only in the file name, which Slip makes from
    // it.
    if (m.HarTitel) {
        pugi::xml_document* kerne = m.Dok("docProps/core.xml");
        if (kerne) {
            pugi::xml_node r = Rod(*kerne);
            pugi::xml_node titel = Barn(r, "title");
            if (!titel) {
                std::string dc;
                // Finds the prefix the part itself uses for the namespace: the attribute
                // "xmlns:dc" gives "dc:". Only if none is declared is one added on the root.
                for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute())
                    if (std::string_view(a.value()) == "http://purl.org/dc/elements/1.1/" &&
                        std::string_view(a.name()).rfind("xmlns:", 0) == 0)
                        dc = std::string(a.name()).substr(6) + ":";
                if (dc.empty()) {
                    r.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
                    dc = "dc:";
                }
                titel = r.prepend_child((dc + "title").c_str());
            }
            // Replaces the template's title, if it had one.
            titel.text() = XmlTekst(m.Titel).c_str();
        }
    }
    return true;
}

bool SkrivZip(const std::string& sti, XlsxRegneark::Mappe& m, std::string& fejl) {
    int ze = 0;
    // With ZIP_EXCL an existing file makes the open fail, so an earlier workbook is not
    // overwritten.
    zip_t* z = zip_open(sti.c_str(), ZIP_CREATE | ZIP_EXCL, &ze);
    if (!z) {
        fejl = "kan ikke oprettes";
        return false;
    }
    std::vector<std::string> nyt;  // the rewritten parts, alive until the archive is closed
    // The archive keeps pointers into these strings, and a vector that grew would move them. The
    // space for all parts is therefore reserved before the first one is added.
    nyt.reserve(m.Orden.size());
    bool ok = true;
    for (const std::string& del : m.Orden) {
        if (m.Slettet.count(del)) continue;
        const std::string* data = &m.Indhold[del];
        if (auto i = m.Rettet.find(del); i != m.Rettet.end()) {
            // The template's bytes are passed along for the prolog and ending; then data is turned
            // to the new text.
            nyt.push_back(Serialiser(*i->second, *data));
            data = &nyt.back();
        }
        // The bytes are borrowed, not copied, and are first read when the archive is closed; m
        // must stay unchanged until then.
        zip_source_t* kilde = zip_source_buffer(z, data->data(), data->size(), 0);
        if (!kilde) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(z, del.c_str(), kilde, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // After a failed add the source is still ours; after a successful one the archive
            // frees it.
            zip_source_free(kilde);
            ok = false;
            break;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6);
    }
    // Closing is what compresses and writes the file, so a full disk shows up here. If it fails
    // the archive is still open and must be discarded.
    if (ok && zip_close(z) == 0) return true;
    // The text belongs to the archive and has to be copied before the discard.
    fejl = zip_strerror(z);
    zip_discard(z);
    return false;
}

}  // namespace

// ------------------------------------------------------------------ the session

XlsxRegneark::XlsxRegneark(std::string udMappe, Aabner aabner, TXlsxGraenser graenser)
    : udMappe_(std::move(udMappe)), aabner_(std::move(aabner)), graenser_(graenser) {}

// Defined here, where Mappe is complete, because unique_ptr needs the full type to delete it.
XlsxRegneark::~XlsxRegneark() = default;

bool XlsxRegneark::SkabelonFindes(const std::string& sti) { return FileExists(sti); }

bool XlsxRegneark::Forbind() {
    // A new session starts from nothing: a workbook not yet released is dropped unsaved, along
    // with the last message and path.
    mappe_.reset();
    synlig_ = false;
    besked_.clear();
    gemt_.clear();
    return true;
}

bool XlsxRegneark::GoerSynlig() {
    // Shows nothing yet; Slip reads the flag after saving.
    synlig_ = true;
    return true;
}

bool XlsxRegneark::NyMappe(const std::string& skabelon) {
    // The workbook held before goes first, so after a failure there is none and the writing steps
    // return false.
    mappe_.reset();
    std::string fejl;
    const auto data = ReadWholeFile(skabelon, graenser_.FilBytes, fejl);
    if (!data) {
        besked_ = skabelon + ": " + fejl;
        return false;
    }
    // Built on the side and handed over only when both steps succeed, so mappe_ never holds a
    // half-read template. The entries are copied out of data, which is not needed afterwards.
    auto m = std::make_unique<Mappe>();
    if (!LaesZip(*data, graenser_, *m, fejl) || !FindArk(*m, fejl)) {
        besked_ = skabelon + ": " + fejl;
        return false;
    }
    mappe_ = std::move(m);
    return true;
}

bool XlsxRegneark::VaelgArk(const std::string& ark) {
    if (!mappe_) return false;
    // Chart sheets can be selected too. An unknown name leaves the earlier selection in place.
    for (int i = 0; i < static_cast<int>(mappe_->Ark.size()); ++i)
        if (mappe_->Ark[i].Navn == ark) {
            mappe_->Aktivt = i;
            return true;
        }
    besked_ = "arket " + ark + " findes ikke";
    return false;
}

bool XlsxRegneark::SetTitel(const std::string& titel) {
    if (!mappe_) return false;
    mappe_->Titel = titel;
    // Kept apart from the text, so that an empty title can be told from one never set.
    mappe_->HarTitel = true;
    return true;
}

bool XlsxRegneark::SkrivBlok(const std::string& ark, const std::string& fra, const std::string& til,
                             const TRegnearkBlok& blok) {
    if (!mappe_) return false;
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
    // Both corners belong to the range, and til may not lie above or to the left of fra.
    if (!CelleNavn(fra, r0, c0) || !CelleNavn(til, r1, c1) || r1 < r0 || c1 < c0) return false;
    const Mappe::TArk* a = mappe_->FindArk(ark);
    if (!a || !a->Regneark) {
        besked_ = "arket " + ark + " findes ikke";
        return false;
    }
    // From here on the sheet counts as changed and is serialised on saving.
    pugi::xml_document* d = mappe_->Dok(a->Del);
    if (!d) return false;
    // The range decides what reaches the sheet; the block is cut or padded to it.
    TRegnearkBlok celler(r1 - r0 + 1, c1 - c0 + 1);
    // Celle answers positions outside the block with an empty cell, which does the padding: "a1"
    // to "h12" always gives 12 rows and 8 columns, whatever size blok has.
    for (int r = 0; r < celler.Raekker(); ++r)
        for (int k = 0; k < celler.Kolonner(); ++k) celler.Set(r, k, blok.Celle(r, k));
    if (!SkrivCeller(*d, r0, c0, celler)) return false;
    // The last row with a value, counted in the sheet: for a block from row 3, r0 is 2, and values
    // in its first five rows give 6. It stays -1 when all cells are empty.
    int sidste = -1;
    for (int r = 0; r < celler.Raekker(); ++r)
        for (int k = 0; k < celler.Kolonner(); ++k)
            if (celler.Celle(r, k).Type != TRegnearkCelle::Art::Tom) sidste = r0 + r;
    mappe_->Skrevet.push_back({a->Navn, r0, c0, r1, c1, sidste});
    return true;
}

bool XlsxRegneark::Slip() {
    // With no workbook open there is nothing to save, and release succeeds.
    if (!mappe_) return true;
    // Taken out of the session first, so the workbook is gone even if saving fails; a new attempt
    // has to start from NyMappe.
    std::unique_ptr<Mappe> m = std::move(mappe_);
    std::string fejl;
    if (!Afslut(*m)) {
        besked_ = "projektmappen kan ikke færdiggøres";
        return false;
    }
    std::error_code ec;
    // An error is not looked at here; a folder that could not be made shows when SkrivZip opens
    // the file.
    fs::create_directories(udMappe_, ec);
    const std::string grund = FilnavnAf(m->HarTitel ? m->Titel : std::string()) + " " + Tidsstempel();
    std::string sti;
    // The first try has no number, the next ones end in " (2)", " (3)" and so on. If all are
    // taken, the last name is still an existing file, and SkrivZip refuses it.
    for (int n = 1; n < 1000; ++n) {
        sti = (fs::path(udMappe_) / (grund + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".xlsx")).string();
        if (!fs::exists(sti, ec)) break;
    }
    if (!SkrivZip(sti, *m, fejl)) {
        besked_ = sti + " " + fejl;
        return false;
    }
    // Set only once the file is complete, so GemtSti does not name a workbook that failed to save.
    gemt_ = sti;
    if (!synlig_) return true;
    // A workbook that is saved but cannot be shown still counts as success; the message tells the
    // user where it lies.
    if (!aabner_ || !aabner_(sti)) besked_ = "Regnearket er gemt som " + sti + ", men der er intet program der kan vise det.";
    return true;
}
