// The program's working state, split by concern; one object, passed by
// reference, so each test starts from a fresh one.
//
// Each concern is its own header and its own allocation behind this holder, so a
// file compiles against the concerns it uses: a field added to one of them
// rebuilds only the files that include that one's header. Copies are deep.
// The members are references, so constness does not reach through them: a
// function that must not change a concern takes that concern by const reference.
#pragma once

#include <memory>

namespace nocta {

struct ProgramFiles;
struct Observer;
struct ClockState;
struct CurrentObject;
struct SolarScratch;
struct SearchState;
struct TelescopeSettings;
struct Appearance;
struct ScriptRun;
struct EntryTarget;
struct PrecisePositions;
struct SlewWatch;
class RefreshTimer;

struct ProgramState {
    ProgramState();
    ProgramState(const ProgramState& other);
    ProgramState& operator=(const ProgramState& other);
    ~ProgramState();

private:
    struct Parts;
    explicit ProgramState(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;  // declared first, so it exists when the references below bind

public:
    ProgramFiles& files;
    Observer& observer;
    ClockState& clock;
    CurrentObject& object;
    SolarScratch& solar;
    SearchState& search;
    TelescopeSettings& telescope;
    Appearance& appearance;
    ScriptRun& script;
    EntryTarget& entry;
    PrecisePositions& precise;
    SlewWatch& slew;

    // The process is to end with exitCode (set by the script driver, start-up and shutdown).
    bool exitRequested = false;
    int exitCode = 0;
};

// Requests the end of the process with `code`: records it in `s` and stops the refresh timer.
void EndProgram(ProgramState& s, RefreshTimer& timer, int code);

}  // namespace nocta
