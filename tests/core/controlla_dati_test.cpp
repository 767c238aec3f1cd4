/*
 * Tests sostra::ControllaDati, which checks the pillar's input fields in a fixed order through
 * three callbacks: one reads a field's text, one shows a message and one moves the focus.
 * FakeWindow supplies these callbacks over a DatiPilastro, can script a run of answers for one
 * field, and logs every read, message and focus move so the tests can compare exact sequences.
 * Each Stop case makes one field count as empty and expects false, that field's single message and
 * focus move, and reads that stop at that field. Each Pass case expects true, nothing shown and
 * each field read once. Further tests script a field whose text changes between reads, and one
 * checks that the message comes before the focus move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "campo_printer.hpp"
#include "sostra/core.hpp"

namespace {

using sostra::Campo;
using sostra::DatiPilastro;

// Stands in for the main window: answers reads from the fields, records every read, message
// and focus move in the order they happen.
class FakeWindow {
  public:
    explicit FakeWindow(DatiPilastro dati) : dati_(std::move(dati)) {}

    // Successive reads of `campo` give these texts; the last one repeats.
    void AnswerInTurn(Campo campo, std::vector<std::string> answers) {
        // Replaces any earlier script for this field.
        scripted_[campo] = std::move(answers);
    }

    // Wires the three callbacks to this object; messages and focus moves are only recorded, so
    // nothing waits on a box.
    bool Check() {
        return sostra::ControllaDati([this](Campo campo) { return Read(campo); },
                                     [this](const std::string& text) { messages.push_back(text); },
                                     [this](Campo campo) { focus_moves.push_back(campo); });
    }

    // Public so tests can compare the whole logs directly.
    std::vector<Campo> reads;
    std::vector<std::string> messages;
    std::vector<Campo> focus_moves;

  private:
    std::string Read(Campo campo) {
        // Logged before any scripted answer is chosen, so scripted reads count towards the
        // expected read sequences too.
        reads.push_back(campo);
        if (const auto it = scripted_.find(campo); it != scripted_.end()) {
            // The count starts at 1, so the first read gives answers[0]; with {"", "30"}, reads
            // one, two and three give "", "30" and "30" because std::min holds the index at the
            // last entry.
            const std::size_t count = ++read_counts_[campo];
            return it->second[std::min(count, it->second.size()) - 1];
        }
        // Fields without a script answer from the data given to the constructor.
        switch (campo) {
            case Campo::AltzSez:
                return dati_.AltzSez;
            case Campo::BaseSez:
                return dati_.BaseSez;
            case Campo::Rbk:
                return dati_.Rbk;
            case Campo::NumFer:
                return dati_.NumFer;
            case Campo::DiaFer:
                return dati_.DiaFer;
            case Campo::Ferri:
                return dati_.Ferri;
            case Campo::SforzNorm:
                return dati_.SforzNorm;
        }
        return {};
    }

    DatiPilastro dati_;
    std::map<Campo, std::vector<std::string>> scripted_;
    std::map<Campo, std::size_t> read_counts_;
};

const DatiPilastro kComplete{"30", "50", "Rbk 250", "8", "16", "Feb44K", "100"};
// Besides empty texts, the start-up set holds the prompts "Rbk" and "Tipo Fe"; the cases below
// expect a list field showing its prompt to count as empty.
const DatiPilastro kStartUp{"", "", "Rbk", "", "", "Tipo Fe", ""};

// The order in which fields are checked and read.
const std::vector<Campo> kAllInOrder{Campo::AltzSez, Campo::BaseSez, Campo::Rbk,      Campo::NumFer,
                                     Campo::DiaFer,  Campo::Ferri,   Campo::SforzNorm};

// Copies kComplete and applies one change, so each case differs from a passing set in exactly one
// field.
template <typename Change>
DatiPilastro CompleteWith(Change change) {
    DatiPilastro dati = kComplete;
    change(dati);
    return dati;
}

// One stopping case: its name, the data, the field expected to stop the check, and that field's
// message.
struct Stop {
    const char* name;
    DatiPilastro dati;
    Campo campo;
    const char* message;
};

// Prints only the case name, so a failure names the case.
void PrintTo(const Stop& c, std::ostream* os) {
    *os << c.name;
}

class ControllaDatiStops : public testing::TestWithParam<Stop> {};

TEST_P(ControllaDatiStops, ShowsOnlyThatMessageAndMovesTheFocus) {
    FakeWindow window(GetParam().dati);
    EXPECT_FALSE(window.Check());
    EXPECT_EQ(window.messages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(window.focus_moves, std::vector<Campo>{GetParam().campo});
    // Also ties each message constant to the library's own text for that field.
    EXPECT_EQ(sostra::MessaggioCampoVuoto(GetParam().campo), GetParam().message);

    // Each earlier field is read once; the empty one is read afresh for each of its three
    // tests; no later field is read.
    std::vector<Campo> expected_reads;
    // For a stop at Rbk this builds AltzSez, BaseSez, Rbk, Rbk, Rbk.
    for (Campo campo : kAllInOrder) {
        if (campo == GetParam().campo) {
            expected_reads.insert(expected_reads.end(), 3, campo);
            break;
        }
        expected_reads.push_back(campo);
    }
    EXPECT_EQ(window.reads, expected_reads);
}

// Exact texts the user sees; any change to the library's wording must be made here as well.
constexpr const char* kHeight = "Inserire l'Altezza della Sezione del Pilastro in cm";
constexpr const char* kBase = "Inserire la Base della Sezione del Pilastro in cm";
constexpr const char* kClass = "Stabilire la Resistenza Caratteristica del Cls (RBK)";
constexpr const char* kBars = "Inserire il Numero di Ferri d'Armatura";
constexpr const char* kDiameter = "Inserire il Diametro dei Ferri d'Armatura";
constexpr const char* kSteel = "Stabilire il Tipo dei Ferri d'Armatura";
constexpr const char* kForce = "Inserire il valore dello Sforzo Normale in Tonnellate";

// Zero in any spelling ("0", "0.00", "-0", "0e5"), letters and blanks count as empty. "0,5" also
// stops, while "0.5" passes, so a comma is not read as a decimal point.
INSTANTIATE_TEST_SUITE_P(
    EmptyField, ControllaDatiStops,
    testing::Values(
        Stop{"StartUp", kStartUp, Campo::AltzSez, kHeight},
        Stop{"ClassStillPrompt", DatiPilastro{"30", "40", "Rbk", "", "", "Tipo Fe", ""}, Campo::Rbk,
             kClass},
        Stop{"HeightZero", CompleteWith([](auto& d) { d.AltzSez = "0"; }), Campo::AltzSez, kHeight},
        Stop{"HeightZeroDecimals", CompleteWith([](auto& d) { d.AltzSez = "0.00"; }),
             Campo::AltzSez, kHeight},
        Stop{"HeightNegativeZero", CompleteWith([](auto& d) { d.AltzSez = "-0"; }), Campo::AltzSez,
             kHeight},
        Stop{"HeightLetters", CompleteWith([](auto& d) { d.AltzSez = "abc"; }), Campo::AltzSez,
             kHeight},
        Stop{"HeightCommaFraction", CompleteWith([](auto& d) { d.AltzSez = "0,5"; }),
             Campo::AltzSez, kHeight},
        Stop{"HeightBlanks", CompleteWith([](auto& d) { d.AltzSez = "   "; }), Campo::AltzSez,
             kHeight},
        Stop{"BaseEmpty", CompleteWith([](auto& d) { d.BaseSez = ""; }), Campo::BaseSez, kBase},
        Stop{"ClassPrompt", CompleteWith([](auto& d) { d.Rbk = "Rbk"; }), Campo::Rbk, kClass},
        Stop{"BarsEmpty", CompleteWith([](auto& d) { d.NumFer = ""; }), Campo::NumFer, kBars},
        Stop{"DiameterZero", CompleteWith([](auto& d) { d.DiaFer = "0"; }), Campo::DiaFer,
             kDiameter},
        Stop{"SteelPrompt", CompleteWith([](auto& d) { d.Ferri = "Tipo Fe"; }), Campo::Ferri,
             kSteel},
        Stop{"ForceEmpty", CompleteWith([](auto& d) { d.SforzNorm = ""; }), Campo::SforzNorm,
             kForce},
        Stop{"ForceZeroExponent", CompleteWith([](auto& d) { d.SforzNorm = "0e5"; }),
             Campo::SforzNorm, kForce}),
    [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

struct Pass {
    const char* name;
    DatiPilastro dati;
};

void PrintTo(const Pass& c, std::ostream* os) {
    *os << c.name;
}

class ControllaDatiPasses : public testing::TestWithParam<Pass> {};

// The reads must equal kAllInOrder: each field once, in order, with no repeats.
TEST_P(ControllaDatiPasses, ShowsNothingAndReadsEachFieldOnce) {
    FakeWindow window(GetParam().dati);
    EXPECT_TRUE(window.Check());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(window.focus_moves.empty());
    EXPECT_EQ(window.reads, kAllInOrder);
}

// The checks ask only whether a field was filled in: not its sign, not whether the whole text
// is a number, not whether a list text is one of the list's entries.
INSTANTIATE_TEST_SUITE_P(
    FilledField, ControllaDatiPasses,
    testing::Values(Pass{"Complete", kComplete},
                    Pass{"HeightNegative", CompleteWith([](auto& d) { d.AltzSez = "-30"; })},
                    Pass{"HeightPointFraction", CompleteWith([](auto& d) { d.AltzSez = "0.5"; })},
                    Pass{"HeightCommaDecimal", CompleteWith([](auto& d) { d.AltzSez = "2,5"; })},
                    Pass{"HeightWithUnit", CompleteWith([](auto& d) { d.AltzSez = "30 cm"; })},
                    Pass{"HeightTooSmallForDouble",
                         CompleteWith([](auto& d) { d.AltzSez = "1e-400"; })},
                    Pass{"BarsNotWhole", CompleteWith([](auto& d) { d.NumFer = "2.5"; })},
                    Pass{"ClassLowerCase", CompleteWith([](auto& d) { d.Rbk = "rbk"; })},
                    Pass{"ClassUpperCase", CompleteWith([](auto& d) { d.Rbk = "RBK"; })},
                    Pass{"ClassTrailingBlank", CompleteWith([](auto& d) { d.Rbk = "Rbk "; })},
                    Pass{"ClassEmptied", CompleteWith([](auto& d) { d.Rbk = ""; })},
                    Pass{"ClassNotInTable", CompleteWith([](auto& d) { d.Rbk = "Rbk 350"; })},
                    Pass{"SteelLowerCase", CompleteWith([](auto& d) { d.Ferri = "tipo fe"; })},
                    Pass{"SteelLeadingBlank", CompleteWith([](auto& d) { d.Ferri = " Tipo Fe"; })}),
    [](const testing::TestParamInfo<Pass>& info) { return std::string(info.param.name); });

// With a modal box nothing can fill a field while its message shows; the rule still says
// what happens should the reads disagree.
TEST(ControllaDatiChangingField, FilledBeforeSecondTestGoesOnWithoutFocus) {
    FakeWindow window(kComplete);
    // The first test sees "", so the message shows; the second sees "30", so the check goes on
    // without moving the focus and returns true.
    window.AnswerInTurn(Campo::AltzSez, {"", "30"});
    EXPECT_TRUE(window.Check());
    EXPECT_EQ(window.messages, std::vector<std::string>{kHeight});
    EXPECT_TRUE(window.focus_moves.empty());
}

TEST(ControllaDatiChangingField, FilledBeforeThirdTestMovesFocusAndGoesOn) {
    FakeWindow window(kComplete);
    // The first two tests see "", so both the message and the focus move happen; the third sees
    // "40" and the check goes on.
    window.AnswerInTurn(Campo::BaseSez, {"", "", "40"});
    EXPECT_TRUE(window.Check());
    EXPECT_EQ(window.messages, std::vector<std::string>{kBase});
    EXPECT_EQ(window.focus_moves, std::vector<Campo>{Campo::BaseSez});
}

TEST(ControllaDatiChangingField, LaterEmptyFieldStillStopsTheRun) {
    FakeWindow window(CompleteWith([](auto& d) { d.SforzNorm = ""; }));
    // Rbk shows its prompt only on the first read, which gives kClass but no focus move; the run
    // then goes on until SforzNorm, whose empty text stops it with a second message and the only
    // focus move.
    window.AnswerInTurn(Campo::Rbk, {"Rbk", "Rbk 250"});
    EXPECT_FALSE(window.Check());
    EXPECT_EQ(window.messages, (std::vector<std::string>{kClass, kForce}));
    EXPECT_EQ(window.focus_moves, std::vector<Campo>{Campo::SforzNorm});
}

// The focus moves only once the box has been closed.
TEST(ControllaDatiOrder, ShowsMessageBeforeMovingFocus) {
    // A single event list keeps the message and the focus move in their relative order.
    std::vector<std::string> events;
    // Every read returns empty, so the first field, AltzSez, stops the check.
    const bool passed = sostra::ControllaDati(
        [](Campo) { return std::string(); },
        [&](const std::string& text) { events.push_back("message " + text); },
        [&](Campo campo) { events.push_back(std::string("focus ") + sostra::FieldName(campo)); });
    EXPECT_FALSE(passed);
    EXPECT_EQ(events,
              (std::vector<std::string>{std::string("message ") + kHeight, "focus AltzSez"}));
}

}  // namespace
