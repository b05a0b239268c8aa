/*
 * Turns the rows of a customer's policy into printable Danish wording and appends it to the
 * numbered line list in TPrognose. Each row carries a number that is looked up in a fixed, sorted
 * table of line templates, and the row's amount, parameter and expiry date are put into the
 * placeholders. The customer's expiry must be a real date before any wording is made, so the build
 * step first converts an expiry given as an age and stores the result in the customer. Lines are
 * cut to the list's line length, and lines beyond its capacity are dropped.
 */
#include "window/text/PoliceTekst.h"

#include <algorithm>
#include <limits>

#include "format/Format.h"
#include "records/Tekst.h"

namespace {

// A line of a wording: literal text with the row's values put in for {S} (the
// amount), {E} (the parameter), {D} (the expiry date) and {D2} (the expiry
// date with the parameter added to its year).
struct TTekstPost {
    // The key that a row's Koncnr is matched against. It must be unique in the table, because the
    // search stops at the first entry with the number.
    int32_t Koncnr;
    // Each string becomes one output line: nothing is wrapped or joined, so a long sentence has to
    // be split here by hand. The pointers refer to string literals, which live as long as the
    // program, so entries can share a line freely.
    std::vector<const char*> Linjer;
};

// Lines shared by several numbers.
constexpr const char* k123_1 = "{S} kr. der udbetales, hvis forsikrede oplever {D},";
// Ends the sentence that k123_1 leaves open with its comma, so the two must stay together and in
// this order. Numbers 123 and 126 both use the pair.
constexpr const char* k123_2 = "uden at have fået invalidepension(Eengangsydelse).";
// First line of 131, 135, 136 and 137. A change here changes all four wordings.
constexpr const char* k135_1 = "{S} kr. der udbetales {D}.";
constexpr const char* k175_1 = "{S} kr. årligt der udbetales, hvis forsikrede oplever {D}.";
// Needs both placeholders: {E} gives the number of years and {D} the first payment. It follows
// k175_1 in 175 and 176, and k185_1 in 185 to 187.
constexpr const char* k175_2 = "Raten udbetales med 1/12 månedlig forud i {E} år fra {D}.";
constexpr const char* k185_1 = "{S} kr. årligt der udbetales fra {D}.";
constexpr const char* kOpsparing = "Ved død forinden udbetales opsparingen.";
constexpr const char* kOpsparingInv = "Ved invaliditet eller død forinden udbetales opsparingen.";
constexpr const char* k210_1 = "{S} kr. årligt der udbetales med 1/12 månedlig forud så længe forsikrede lever";
// Continues a line that ends in a comma after the date, as in 212, 213 and 965, and therefore
// starts in lower case.
constexpr const char* kIkkeInvalid = "og ikke modtager invalidepension.";
// Has no full stop on purpose: the entries that use it go on with a line starting "og så længe",
// either kSaaLaengeLever or a variant with an upper limit.
constexpr const char* kRenteFraD = "Den årlige rente udbetales med 1/12 månedlig forud fra {D}";
constexpr const char* kSaaLaengeLever = "og så længe forsikrede lever.";
// Closes a sentence whose previous line names the last payment, so that line must not end in a
// full stop of its own.
constexpr const char* kOphoerer = "hvorefter udbetalingerne ophører.";
// The five k414 lines form one running text, used whole by 414, 417, 418 and 419. Number 415
// borrows just k414_2 and has its own text for the rest.
constexpr const char* k414_1 = "{S} kr. årligt som udbetales sålænge forsikredes fulde erhvervsevne er";
constexpr const char* k414_2 = "nedsat til 1/3 og derunder på grund af sygdom eller ulykkestilfælde.";
constexpr const char* k414_3 = "og dette sker før d.{D}.";
constexpr const char* k414_4 = "Udbetalingerne begynder når erhvervsevnen har været nedsat uafbrudt i";
// Breaks off after "og", so the next line of the entry has to start with "forsikrede er i live".
constexpr const char* k414_5 = "3 måneder, og varer sålænge den er nedsat til 1/3 eller derunder, og";
constexpr const char* kEengangssum = "Desuden kommer der en eengangssum på 12 gange den månedlige ydelse.";
constexpr const char* k610_1 = "{S} kr. årligt der udbetales, hvis forsikrede dør før medforsikrede.";
constexpr const char* k610_2 = "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død";
constexpr const char* k610_3 = "og så længe medforsikrede lever.";
// Breaks off before the word "død", which the next line of the entry must supply; kDodSaaLaenge,
// kBarnLever and kPensionering all start with it. kRenteFraDod is the same sentence with the word
// included, so swapping the two would drop or double it.
constexpr const char* kFraForsikredes = "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes";
constexpr const char* kEfterlader = "{S} kr. årligt der udbetales, hvis forsikrede dør og efterlader sig";
constexpr const char* kBerettiget = "en eller flere personer som er berettiget til ægtefællepension.";
constexpr const char* kDodSaaLaenge = "død, og så længe den pensionsberettigede lever.";
constexpr const char* kRenteFraDod = "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død";
// Follows kRenteFraDod and not kFraForsikredes, since it does not start with "død". Here {E} is a
// limit in years.
constexpr const char* k817_4 = "og så længe den pensionsberettigede lever, dog højst i {E} år.";
constexpr const char* k840_1 = "{S} kr. årligt pr. barn der udbetales, hvis forsikrede dør,";
constexpr const char* kBornUnder = "og efterlader sig et eller flere børn som er under {E} år.";
constexpr const char* kBarnLever = "død, og så længe barnet lever og er under {E} år.";
// Stands in for a wording that is not defined yet, and shows all three values of the row. Numbers
// 842, 851 and 852 share it, so they count as having a text.
constexpr const char* k842_1 = "{S} Børnerente, tekst ikke defineret endnu {E} d.{D}";
constexpr const char* kBornerente1 = "Kollektiv børnerente til børn under {E} år. ";
// The sentence is finished by a last line of its own in 941, 942 and 943, which names the event
// that starts the payment.
constexpr const char* kBornerente2 = "Børnerenten kommer til udbetaling såfremt forsikrede";
constexpr const char* kPensionering = "død eller pensionering, og så længe barnet lever og er under {E} år.";

// The wording table, ascending by number.
const std::vector<TTekstPost>& Tekster() {
    // Built on the first call and then kept, so it can be used before other static data is set up,
    // and pointers into it stay valid. A new entry must go in at its sorted place: FindTekst does
    // a binary search, and an entry out of order could make it miss numbers that are in the table.
    static const std::vector<TTekstPost> t = {
        {11, {"{S} kr. der udbetales med 1/12 mdl."}},
        {110, {"{S} kr. der udbetales ved forsikredes død"}},
        {115, {"{S} kr. der udbetales, hvis forsikrede dør før {D} kl.00."}},
        {117, {"{S} kr. årligt fald,", "der udbetales, hvis forsikrede dør før {D} kl.00."}},
        {120, {"{S} kr. der udbetales {D}, eller ved forsikredes død forinden."}},
        {123, {k123_1, k123_2}},
        {125, {"{S} kr. der udbetales, hvis forsikrede oplever {D}."}},
        {126, {k123_1, k123_2}},
        {130, {"{S} kr. der udbetales som sum p.g.a. dødsfald"}},
        {131, {k135_1, "Hvis forsikrede dør før {D} udbetales 70% af depotet."}},
        {135, {k135_1}},
        {136, {k135_1, kOpsparing}},
        {137, {k135_1, kOpsparingInv}},
        {160, {"{S} kr. årligt der udbetales ved forsikredes død.",
               "Raten udbetales med 1/12 månedlig forud i {E} år."}},
        {165, {"{S} kr. årligt der udbetales, hvis forsikrede dør før {D}.",
               "Raten udbetales med 1/12 månedlig forud i {E} år fra forsikredes død."}},
        {170, {"{S} kr. årligt fra {D}, eller fra forsikredes død forinden.",
               "Raten udbetales med 1/12 månedlig forud i {E} år."}},
        {175, {k175_1, k175_2}},
        {176, {k175_1, k175_2}},
        {185, {k185_1, k175_2}},
        {186, {k185_1, k175_2, kOpsparing}},
        {187, {k185_1, k175_2, kOpsparingInv}},
        {195, {"{S} kr. årligt der udbetales indtil {D}.", "Raten udbetales med 1/12 månedlig forud."}},
        {210, {k210_1}},
        {211, {k175_1, kRenteFraD, kSaaLaengeLever}},
        {212, {"{S} kr. årligt der udbetales, hvis forsikrede oplever {D},", kIkkeInvalid, kRenteFraD,
               kSaaLaengeLever}},
        {213, {"{S} kr. årligt der udbetales, hvis forsikrede oplever {D},", kIkkeInvalid, kRenteFraD,
               "og så længe forsikrede lever, dog maximalt til alder {E}"}},
        {215, {"{S}kr. årligt der udbetales med 1/12 månedlig forud",
               "og så længe forsikrede lever, dog maximalt til {D}."}},
        {216, {k175_1, kRenteFraD, "og så længe forsikrede lever, dog højst i {E} år."}},
        {217, {"{S} kr. årligt så længe forsikrede lever og ikke får invalidepension.",
               "Raten udbetales med 1/12 månedlig forud, dog højst til {D}."}},
        {218, {k210_1, "Til hovedydelsen er tilknyttet en ægtefællepension på {E}%."}},
        {219, {"{S} kr. årligt med 1/12 månedlig forud, så længe forsikrede lever.", "Til hovedydelsen er tilknyttet en 10-årig ægtefællepension på {E}%."}},
        {225, {"{S} kr. årligt der udbetales, hvis forsikrede dør før {D}.",
               "Den årlige rente udbetales med 1/12 månedlig fra forsikredes død,",
               "dog maximalt i {E} år, og ikke senere end måneden før{D2}", kOphoerer}},
        {231, {"{S} kr. årligt som udbetales, hsom udbetales i {E} år.", "Resten af teksten er ikke defineret"}},
        {235, {"{S} kr. årligt der udbetales, hvis forsikrede dør før {D}.",
               "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død",
               "og sidste gang måneden før {D}, hvorefter udbetalingerne ophører."}},
        {236, {"{S} kr. årligt som udbetales, hvis forsikrede dør efter d.{D}.",
               "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død.",
               "Sidste udbetaling sker dog måneden før d.{D2},", "hvorefter udbetalingerne ophører"}},
        {240, {"{S} kr. udbetales årligt til det forsikrede barn, hvis forsikrede dør inden{D}",
               "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død",
               "og så længe barnet er i live. Dog sker sidste udbetaling måneden før {D},", kOphoerer}},
        {250, {"{S} kr. årligt pr. barn, hvis forsikrede dør inden {D}.",
               "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død",
               "og så længe barnet er i live, dog sidste gang måneden før {D},", kOphoerer}},
        {265, {"Det garanteres at{S} kr. årligt vil blive udbetalt fra {D}",
               "og {E} år frem, såfremt forsikrede er død."}},
        {275, {"Kunstig AR opsat {E} år ved død inden {D}"}},
        {315, {"{S} kr. der udbetales, hvis det skønnes overvejende sandsynligt,",
               "at forsikredes fulde erhvervsevnen varigt er nedsat", "til 1/3 eller derunder før {D}.",
               "Udbetalingen finder sted, når tab af erhversevnen",
               "har varet uafbrudt i 1 år, og forsikrede er i live."}},
        {365, {"{S} kr. årligt der udbetales, hvis det skønnes overvejende sandsynligt,",
               "at forsikredes fulde erhvervsevne varigt er nedsat", "til 1/3 eller derunder før {D}.",
               "Udbetalingerne begynder, når tabet af erhvervsevnen",
               "har varet uafbrudt i 1 år, og forsikrede er i live.",
               "Raten udbetales med 1/12 månedlig forud i {E} år."}},
        {414, {k414_1, k414_2, k414_3, k414_4, k414_5, "forsikrede er i live."}},
        {415, {"{S} kr. årligt der udbetales sålænge forsikredes fulde erhvervsevne er", k414_2,
               "Udbetalingerne påbegynder når erhvervsevnen har været",
               "nedsat uafbrudt i 3 måneder, og varer sålænge den er nedsat",
               "til 1/3 eller derunder og forsikrede er i live.", "Dog sker sidste udbetaling måneden før {D},",
               kOphoerer}},
        {417, {k414_1, k414_2, k414_3, k414_4, k414_5, "forsikrede er i live.", kEengangssum}},
        {418, {k414_1, k414_2, k414_3, k414_4, k414_5,
               "forsikrede er i live. Dog sker sidste udbetaling måneden før {E}", kOphoerer, kEengangssum}},
        {419, {k414_1, k414_2, k414_3, k414_4, k414_5,
               "forsikrede er i live. Dog sker sidste udbetaling måneden før {E}", kOphoerer}},
        {429, {" Der ydes endvidere udbetaling ved 50% tab af erhvervsevne."}},
        {515, {"{S} kr. der udbetales ved første dødsfald blandt de to forsikrede",
               "såfremt dødsfaldet sker inden {D} kl. 0.00"}},
        {525, {"{S} kr. der udbetales såfremt begge forsikrede oplever {D}."}},
        {530, {"{S} kr.der udbetales såfremt medforsikrede overlever forsikrede."}},
        {535, {"{S} kr. der udbetales såfremt medforsikrede overlever forsikrede,",
               "og dødsfaldet sker inden {D} kl. 0.00"}},
        {610, {k610_1, k610_2, k610_3}},
        {612, {k610_1, "Retten til renten ophører, hvis forsikrede oplever {D}.", k610_2, k610_3}},
        {615, {k610_1, k610_2, k610_3, "Dog sker sidste udbetaling måneden før {D}, hvorefter udbetalinger stopper"}},
        {617, {"Oph. OR til {D} med risiko-ophør ved alder {E}"}},
        {620, {"{S} kr. der udbetales årligt fra forsikredes død,", "og sålænge medforsikrede er i live.",
               "Såfremt forsikrede dør mere end {E} år før d.{D}",
               "påbegyndes udbetalingerne dog først {E} år efter dødsdagen.",
               "De {S} kr. udbetales med 1/12 månedlig forud,", "og så længe medforsikret er i live"}},
        {630, {"Overlevelsesrente, der udbetales,hvis forsikrede dør før medforsikrede",
               "De {S} kr. udbetales med 1/12 månedlig forud fra forsikredes død,",
               "dog tidligst fra {D}, og så længe medforsikrede lever."}},
        {635, {k610_1, kFraForsikredes, "død, dog tidligst fra {D}, og så længe medforsikrede lever.",
               "Dog sker sidste udbetaling måneden før {E}", kOphoerer}},
        {715, {"{S} kr. der udbetales såfremt forsikrede dør før {D}, og der ikke er",
               "en efterladt som er berettiget til ægtefællepension."}},
        {717, {"{S} kr., hvis forsikrede dør efter alder 60 og før {D},",
               "og der ikke er en efterladt som er berettiget til ægtefællepension."}},
        {725, {"{S} kr. der udbetales, hvis forsikrede oplever {D}, og der ikke er",
               "en efterladt som er berettiget til ægtefællepension."}},
        {801, {kEfterlader, "en eller flere personer som er berettiget til ægtefælle-pension", kFraForsikredes,
               "død,dog sker første udbetaling tidligst fra{D},", "og så længe den pensions-berettigede lever."}},
        {802, {"{S} kr. årligt der udbetales, hvis forsikrede dør inden", "d.{D} og efterlader sig en eller flere personer,",
               "som er berettiget til ægtefælle-pension.", kFraForsikredes,
               "død, og så længe den pensions-berettigede lever.", "Sidste udbetaling sker dog senest måneden før d.{D}"}},
        {810, {kEfterlader, kBerettiget, kFraForsikredes, kDodSaaLaenge}},
        {811, {"{S} kr. årligt der udbetales, hvis forsikrede dør og efterlader",
               "sig en eller flere personer som er berettiget til ægtefællepension", kFraForsikredes,
               "død, og så længe den pensions-beretigede lever. De første 3 mdr.",
               "vil det dog være den under type 211 nævnte ydelse der udbetales."}},
        {812, {kEfterlader, kBerettiget, "Den årlige rente udbetales med 1/12 månedlig forud fra den måned,",
               "hvor den pensionsberettigede fylder {E} år,", "og så længe den pensionsberettigede lever."}},
        {814, {kEfterlader, kBerettiget, "Retten til ægtefællepension fastlægges ved pensioneringen.",
               kFraForsikredes, kDodSaaLaenge}},
        {815, {kEfterlader, kBerettiget, "Den årlige rente udbetales med 1/12 månedlig forud fra forsikredes død,",
               "dog længst til den pensionsberettigede fylder {E} år."}},
        {816, {kEfterlader, kBerettiget, kRenteFraDod, k817_4, "Retten til pensionen fastlægges senest d.{D}."}},
        {817, {kEfterlader, kBerettiget, kRenteFraDod, k817_4, "Sker dødsfaldet efter d.{D}, er det ægtefællen",
               "ved pensioneringen, der er berettiget til pensionen."}},
        {818, {"{S} Ægtefællepension, Tekst ikke defineret endnu {E} d.{D}"}},
        {819, {kEfterlader, kBerettiget, kRenteFraDod, k817_4, "Sker dødsfaldet efter d.{D}, er det ægtefællen",
               "ved pensioneringen, der er berettiget til pensionen."}},
        {820, {"{S} kr. årligt der udbetales, hvis forsikrede dør og efterlader", kBerettiget,
               "Såfremt forsikrede dør mere end {E} år før d.{D}",
               "påbegyndes udbetalingerne dog først {E} år efter dødsdagen,",
               "ellers starter udbetaling på dødsdagen, dog tidligst d.{D}",
               "De {S} kr. udbetales med 1/12 månedlig forud,", "og så længe pensionsberettigede er i live."}},
        {823, {kEfterlader, kBerettiget, kFraForsikredes, kDodSaaLaenge,
               "Retten til ægtefællepension ophører, når forsikrede fylder {E} år,", "dog senest d.{D}."}},
        {830, {"{S} kr. årligt kollektiv ugiftetillæg som udbetales",
               "såfremt der ikke er berettigede til en ægtefællepension, og forsikrede",
               "ikke oppebar invalidepension på pensionerings tidspunktet.",
               "Den årlige rente udbetales med 1/12 månedlig forud fra pensionering,",
               "og så længe pensionerede lever."}},
        {840, {k840_1, kBornUnder, kFraForsikredes, kBarnLever}},
        {841, {"{S} kr. årligt pr. barn, hvis forsikrede dør inden d.{D},", kBornUnder,
               kFraForsikredes, kBarnLever}},
        {842, {k842_1}},
        {850, {"Kollektiv waisenrente til forældreløse børn under {E} år."}},
        {851, {k842_1}},
        {852, {k842_1}},
        {940, {"Kollektiv børne/waisen rente til børn under {E} år. ",
               "Der er 53% tillæg hvis tjenestemanden er pensioneret.",
               "Der er 100% tillæg hvis barnet er forældreløst."}},
        {941, {kBornerente1, kBornerente2, "dør inden d.{D}"}},
        {942, {kBornerente1, kBornerente2, "bliver invalidepensionist inden d.{D}"}},
        {943, {kBornerente1, kBornerente2, "går på alderspension d.{D}"}},
        {945, {k840_1, "bliver invalidepensionist eller alderspensionist", kBornUnder, kFraForsikredes,
               kPensionering}},
        {946, {"{S} kr. årligt pr. barn der udbetales, hvis forsikrede dør eller",
               "bliver alderspensionist, også efter pensioneringen,", kBornUnder, kFraForsikredes,
               kPensionering}},
        {949, {k840_1, "bliver invalidepensionist eller alderspensionist", kBornUnder, kFraForsikredes,
               "død,alderspensionering, eller invalidepensionering inden alder 60,",
               "og så længe barnet lever og er under {E} år.", "OBS tekst er ikke verificeret endnu."}},
        {965, {"{S} kr. årligt der udbetales, hvis forsikrede oplever {D},", kIkkeInvalid, kRenteFraD,
               kSaaLaengeLever, "Hvis udbetalingen er påbegyndt udbetales der dog mindst i {E} år"}},
    };
    return t;
}

// Finds the entry for a number, or nullptr if the table has none. The pointer is into the static
// table and must not be freed.
const TTekstPost* FindTekst(int32_t koncnr) {
    const auto& t = Tekster();
    // Gives the first entry whose number is not below koncnr, which need not be equal to it. For
    // 124 it lands on 125, and for 966 on the end, as 965 is the last number.
    auto it = std::lower_bound(t.begin(), t.end(), koncnr,
                               [](const TTekstPost& p, int32_t n) { return p.Koncnr < n; });
    // Both tests are needed, and in this order: the end iterator must not be read, and a neighbour
    // such as 125 for 124 must be turned down.
    return it != t.end() && it->Koncnr == koncnr ? &*it : nullptr;
}

// The limit is FejlLinjeLaengde, whatever the 80 in the name says. It is applied to each inserted
// value and again to the finished line, since a few short values can still make a template too
// long.
std::string Cut80(std::string_view s) { return std::string(Utf8Cut(s, FejlLinjeLaengde)); }

// Writes day, month and year without leading zeros, so 1 June 2027 becomes "1.6.2027". The
// parameters are 64-bit so that a year with a parameter added can be passed without overflow.
std::string DatoTekst(int64_t dag, int64_t maaned, int64_t aar) {
    return std::to_string(dag) + "." + std::to_string(maaned) + "." + std::to_string(aar);
}

// Brings a 64-bit sum back to 32 bits by holding it at the nearest limit instead of letting it
// wrap round to the other sign.
int32_t Klemt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// An expiry with day 0 holds an age in its year field. It is turned into the first day of the
// month after the birthday month in the year that age is reached. With age 67 and a birth date in
// May 1960 the result is 1.6.2027. The month field of such an expiry is ignored.
void UdlobSomDato(TKunde& k) {
    TDato u = k.Udlob;
    // A day other than 0 means a real date, which is left alone. As the conversion sets day 1,
    // calling the function again changes nothing.
    if (u.day != 0) return;
    // Added in 64 bits, because two large 32-bit years could overflow.
    int64_t aar = int64_t{u.year} + k.Fodt1.year;
    int64_t maaned = int64_t{k.Fodt1.month} + 1;
    // A birthday in December gives month 13, which is January of the next year: age 67 and
    // December 1960 give 1.1.2028.
    if (maaned == 13) {
        maaned = 1;
        ++aar;
    }
    k.Udlob = TDato{1, Klemt(maaned), Klemt(aar)};
}

// True also for numbers whose wording just says that the text is not defined yet, because the test
// is for an entry in the table and not for its content.
bool HarPoliceTekst(int32_t koncnr) { return FindTekst(koncnr) != nullptr; }

// The numbers come out in table order, which is ascending. The reference is to one shared list
// that lasts for the whole run.
const std::vector<int32_t>& PoliceTekstNumre() {
    // Filled from the table on the first call, so a new entry there shows up here without a second
    // list to maintain.
    static const std::vector<int32_t> numre = [] {
        std::vector<int32_t> v;
        for (const TTekstPost& p : Tekster()) v.push_back(p.Koncnr);
        return v;
    }();
    return numre;
}

// Makes the lines for one row. The expiry must already be a real date, as UdlobSomDato leaves it;
// with day 0 the wording would show the age as if it were a year.
std::vector<std::string> PoliceTekstLinjer(const TDato& udlob, const TYdelse& y) {
    const TTekstPost* post = FindTekst(y.Koncnr);
    // An unknown number gives one line that names it, not an empty result, so the row is still
    // visible in the output.
    if (!post) return {"Der mangler tekster til koncesions-nummer " + std::to_string(y.Koncnr)};
    // The values are formatted once per row, before the loop, as several templates of an entry may
    // use the same one.
    const std::string S = Cut80(FormatKroner(0, y.Sum));
    const std::string E = Cut80(FormatKroner(0, y.Evt));
    const std::string D = Cut80(DatoTekst(udlob.day, udlob.month, udlob.year));
    // Only the year moves. With expiry 1.6.2027 and parameter 10, {D2} becomes 1.6.2037.
    const std::string D2 = Cut80(DatoTekst(udlob.day, udlob.month, int64_t{udlob.year} + y.Evt));
    std::vector<std::string> linjer;
    for (const char* skabelon : post->Linjer) {
        // Walks through the template from left to right and copies text and values to linje.
        // Inserted values are not searched again, so a brace inside a value would do no harm.
        std::string_view rest = skabelon;
        std::string linje;
        while (!rest.empty()) {
            const std::size_t b = rest.find('{');
            // No placeholder is left, so the rest of the template is plain text and the line is
            // complete.
            if (b == std::string_view::npos) {
                linje += rest;
                break;
            }
            linje += rest.substr(0, b);
            // Every { in the table must have its }. Without one, e is npos, e + 1 wraps round to
            // 0, nothing is removed from rest and the loop never ends.
            const std::size_t e = rest.find('}', b);
            const std::string_view navn = rest.substr(b + 1, e - b - 1);
            // Any name other than S, E and D is taken as D2, so a misspelt placeholder shows up as
            // a date and not as an error.
            linje += navn == "S" ? S : navn == "E" ? E : navn == "D" ? D : D2;
            // Drops the text just handled, including the closing brace. In "indtil {D}." this
            // leaves "." for the next round.
            rest.remove_prefix(e + 1);
        }
        linjer.push_back(Cut80(linje));
    }
    return linjer;
}

// Appends the wording of all the customer's rows to the lines already in p; it does not clear
// them, so a caller who wants a fresh list must do that first. The customer is changed too if the
// expiry was an age.
void BuildPoliceTekst(TKunde& k, const TYdelser& y, TPrognose& p) {
    // Has to come before the loop, since each row's wording uses k.Udlob as a date.
    UdlobSomDato(k);
    // A negative count would give line numbers below 1 in tilfoej.
    if (p.FejlAntal < 0) p.FejlAntal = 0;
    auto tilfoej = [&p](const std::string& linje) {
        // Once the list is full, further lines are dropped silently. A wording can therefore stop
        // in the middle, and the rows after it are missing.
        if (p.FejlAntal >= FejlLinjer) return;
        // Counted up before the line is stored, because lines are numbered from 1: with 4 lines
        // present the next one becomes number 5.
        ++p.FejlAntal;
        SetFejlLinje(p, p.FejlAntal, linje);
    };
    const int antal = RowCount(k);
    // Rows are numbered from 1. With no rows nothing is added, but the expiry has been converted
    // all the same.
    for (int i = 1; i <= antal; ++i) {
        for (const std::string& linje : PoliceTekstLinjer(k.Udlob, y[i])) tilfoej(linje);
        // An empty line separates the rows. It takes up a place in the list like any other line,
        // and comes after the last row as well.
        tilfoej("");
    }
}

// The same build on the program's global customer, rows and forecast, all of which it reads or
// changes in place.
void BuildPoliceTekst() { BuildPoliceTekst(Kunde, Ydelser, Prognose); }
