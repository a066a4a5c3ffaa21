// The telescope families, one row each: the telescope window rows they bring
// with their model codes and what each model can do, how the home file stores
// them, and the conversations the program holds with them (GoTo, read-back,
// upload, the Load window's download). Everything that depends on the family
// reads this table; a new family is a row here plus its protocol module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/slew_report.h"
#include "kernel/scope_protocol.h"
#include "kernel/telescope_protocol.h"
#include "state/slew_watch.h"

namespace nocta {

struct App;
struct TelescopeSettings;
class Dialogs;

// A model code that only the decoding gives (an answer to a question), with its flags.
struct ScopeModelVariant {
    double code;
    bool hasGps = false;
    bool handlesDaylightSaving = false;
};

// One telescope window row.
struct ScopeModelRow {
    const char* text;
    double code;  // the model code OK stores
    bool hasGps = false;
    bool handlesDaylightSaving = false;
    // "Does this Scope have a GPS?" at OK: the codes for Yes and No (0: not asked).
    double withGps = 0, withoutGps = 0;
    // After a Yes, "Is the GPS Built In?": the code for Yes (0: not asked).
    double builtInGps = 0;
    // The codes the answers give; each selects this row again.
    std::vector<ScopeModelVariant> variants = {};
};

// What a family's slew question takes: the ports and the event pump, the chosen telescope
// (its port, its INDI server), and the watch (its target; the question notes a slew it saw).
struct SlewQuestionLink {
    CommIO& comm;
    EventPump& events;
    const TelescopeSettings& telescope;
    SlewWatch& watch;
};

struct ScopeFamily {
    ScopeProtocol protocol;
    // A mount under an INDI server: no serial port; the home file stores it as
    // no telescope with the reserved values naming it, so no code reads as it.
    bool indi = false;
    std::vector<ScopeModelRow> rows = {};

    // Serial GoTo: the line settings, the writes, and a reminder after them.
    const char* lineSettings = nullptr;
    std::vector<ScopeWrite> (*slew)(const ScopePosition&) = nullptr;
    const char* afterSlew = nullptr;
    // Whether a script may slew it unattended.
    bool scriptGoTo = false;
    // Asked at each refresh after a GoTo from the window; null: it cannot tell.
    SlewPhase (*slewPhase)(const SlewQuestionLink&, const ScopeFamily&) = nullptr;
    SlewQuestion slewQuestion = {nullptr, nullptr};  // a serial family's question for it

    // The conversations; null where the family has none. Each returns success.
    // GoTo: `failure`, when given, receives what the telescope said when it refused.
    bool (*goTo)(App&, const ScopeFamily&, std::string* failure) = nullptr;
    bool (*readBack)(App&) = nullptr;                 // its pointing becomes the current object
    bool (*upload)(App&, const Progress&) = nullptr;  // the place and time go to it
    void (*download)(App&) = nullptr;                 // its place and time, from the Load window
    // The Load window's button for the download; `downloadNeedsGps`: only for a model with GPS.
    const char* downloadCaption = "Load Position from Telescope";
    const char* downloadTooltip = "";
    bool downloadNeedsGps = false;
    // The start-up hint for a telescope whose download the Load window offers (null: the general one).
    const char* hint = nullptr;
};

// The Load window offers the family's download for this telescope.
bool DownloadOffered(const ScopeFamily& family, bool scopeHasGps);

// "Type= n", the log's telescope number and, below 100, the home file's model
// code: the protocol's pinned number; 0 for the INDI mount, which no reader knows.
int16_t FamilyNumber(const ScopeFamily& family);

// In the telescope window's order: no telescope first, the INDI mount last.
const std::vector<ScopeFamily>& ScopeFamilies();
// The family of a protocol (the no-telescope family for a value it lacks).
const ScopeFamily& FamilyOf(ScopeProtocol protocol);
// The family a home file's model code names: below 100 the code is the number,
// 10000 is no telescope (or the INDI mount when `indiMarked`), otherwise the
// hundreds. Empty for a code of no family.
const ScopeFamily* FamilyOfModelCode(double code, bool indiMarked);
// Whether `code` is one of the family's rows or their variants.
bool FamilyHasModel(const ScopeFamily& family, double code);

// The telescope window rows, families' rows in order.
struct TelescopeRow {
    const ScopeFamily* family;
    const ScopeModelRow* model;
};
const std::vector<TelescopeRow>& TelescopeRows();
// The row of a model code, looked for in the protocol's family first (the INDI
// mount and no telescope share a code); -1 when no row has it.
int TelescopeRowFor(ScopeProtocol protocol, double modelCode);

// Model code -> capability flags in `telescope` (may ask in `dialogs`); returns the code to keep.
double DecodeScopeModel(Dialogs& dialogs, TelescopeSettings& telescope, double modelCode);
// "Does this Scope have a GPS?" -> telescope.hasGps.
bool AskScopeHasGPS(Dialogs& dialogs, TelescopeSettings& telescope);

}  // namespace nocta
