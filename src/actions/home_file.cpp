#include "actions/home_file.h"
#include "actions/precise_setting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

#include "actions/clock_actions.h"
#include "actions/load_window.h"
#include "actions/location_exchange.h"
#include "actions/scope_families.h"
#include "actions/search.h"
#include "actions/shortcut.h"
#include "actions/telescope_window.h"
#include "kernel/angles.h"
#include "kernel/night_palette.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/catalog_files.h"
#include "state/catalog_window_model.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"
#include "storage/durable_file.h"
#include "views/clock_view.h"

namespace fs = std::filesystem;

namespace nocta {

namespace {

constexpr double kVersionWritten = 6.11;
constexpr Colour kWhite = 16777215;
constexpr Colour kRed = 192;
constexpr Colour kYellow = 65535;
constexpr Colour kRedDialog = 255;
constexpr std::size_t kFillerBytes = 512;
constexpr int kReservedValues = 9;
constexpr double kNoTelescopeModel = 10000;
// The first reserved value names a telescope kind older readers do not know.
constexpr int16_t kIndiMountKind = 1;
// The last reserved value is 1 with precise positions on (0, as older versions write it, is off).
constexpr int kPreciseReservedIndex = kReservedValues - 1;

// Type codes of the tagged values.
enum : int16_t {
    EmptyTag = 0,
    IntegerTag = 2,
    LongTag = 3,
    SingleTag = 4,
    DoubleTag = 5,
    DateTag = 7,
    TextTag = 8,
    BooleanTag = 11,
};

// ---- Writing -------------------------------------------------------------

void PutBytes(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

template <typename T>
void PutLittleEndian(std::string& out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    PutBytes(out, bytes, sizeof(T));
}

void PutTag(std::string& out, int16_t code) { PutLittleEndian<int16_t>(out, code); }

void PutTaggedInteger(std::string& out, int16_t value) {
    PutTag(out, IntegerTag);
    PutLittleEndian<int16_t>(out, value);
}

void PutTaggedBoolean(std::string& out, bool value) {
    PutTag(out, BooleanTag);
    PutLittleEndian<int16_t>(out, value ? -1 : 0);
}

void PutTaggedDouble(std::string& out, double value) {
    PutTag(out, DoubleTag);
    PutLittleEndian<double>(out, value);
}

// Single-byte characters, at most 32767 of them (the length is a signed 16-bit number).
void PutTaggedText(std::string& out, const std::string& text) {
    std::string kept = text.substr(0, std::min<std::size_t>(text.size(), 32767));
    PutTag(out, TextTag);
    PutLittleEndian<int16_t>(out, static_cast<int16_t>(kept.size()));
    out += kept;
}

// A whole number goes in the smallest integer form that holds it, as the
// program holds colours and model codes; anything else as a double.
void PutTaggedNumber(std::string& out, double value) {
    if (std::isfinite(value) && value == std::trunc(value)) {
        if (value >= -32768 && value <= 32767) {
            PutTaggedInteger(out, static_cast<int16_t>(value));
            return;
        }
        if (value >= -2147483648.0 && value <= 2147483647.0) {
            PutTag(out, LongTag);
            PutLittleEndian<int32_t>(out, static_cast<int32_t>(value));
            return;
        }
    }
    PutTaggedDouble(out, value);
}

// Colours are 32-bit patterns; a system colour (high bit set) is a negative long.
void PutTaggedColour(std::string& out, Colour colour) {
    if (colour <= 32767) {
        PutTaggedInteger(out, static_cast<int16_t>(colour));
        return;
    }
    PutTag(out, LongTag);
    PutLittleEndian<int32_t>(out, static_cast<int32_t>(colour));
}

// The zone offset is a single when it came from the computer; a single is
// written whenever it holds the value exactly, so nothing is lost.
void PutTaggedOffset(std::string& out, double hours) {
    float single = static_cast<float>(hours);
    if (std::isfinite(hours) && static_cast<double>(single) == hours) {
        PutTag(out, SingleTag);
        PutLittleEndian<float>(out, single);
        return;
    }
    PutTaggedDouble(out, hours);
}

// ---- Reading -------------------------------------------------------------

class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    // False at the end of the file; a broken reader stays broken.
    bool Double(double& value) { return Fixed(value); }
    bool Integer(int16_t& value) { return Fixed(value); }

    // A tagged value as a number. False when the file ends inside it, the type
    // code is unknown (nothing after it can be read) or the number is not finite.
    bool Tagged(double& value) {
        int16_t code;
        if (!Fixed(code)) return false;
        double result = 0;
        switch (code) {
            case EmptyTag: result = 0; break;
            case IntegerTag:
            case BooleanTag: {
                int16_t v;
                if (!Fixed(v)) return false;
                result = v;
                break;
            }
            case LongTag: {
                int32_t v;
                if (!Fixed(v)) return false;
                result = v;
                break;
            }
            case SingleTag: {
                float v;
                if (!Fixed(v)) return false;
                result = v;
                break;
            }
            case DoubleTag:
            case DateTag:
                if (!Fixed(result)) return false;
                break;
            case TextTag: {
                uint16_t length;
                if (!Fixed(length)) return false;
                if (bytes_.size() - pos_ < length) return Break();
                result = NumericValue(bytes_.substr(pos_, length));
                pos_ += length;
                break;
            }
            default: return Break();
        }
        if (!std::isfinite(result)) return false;
        value = result;
        return true;
    }

    // A tagged text; false when the next value is something else.
    bool TaggedText(std::string& text) {
        int16_t code;
        uint16_t length;
        if (!Fixed(code) || code != TextTag || !Fixed(length)) return false;
        if (bytes_.size() - pos_ < length) return Break();
        text.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

private:
    template <typename T>
    bool Fixed(T& value) {
        if (broken_ || bytes_.size() - pos_ < sizeof(T)) return Break();
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, bytes_.data() + pos_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
        std::memcpy(&value, raw, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Break() {
        broken_ = true;
        return false;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool broken_ = false;
};

// Fields 1 to 11 (all needed) and the two tagged values after them (either may be missing).
struct HomeFileFields {
    double latitude = 0, longitude = 0, gmtOffset = 0;
    Colour back = 0, fore = 0;
    double model = 0, comPort = 0;
    bool gmtManual = false, locationFromGPS = false, gpsLocationOnly = false;
    double version = 0;
    std::optional<double> next1, next2;
    // The INDI mount, when the first reserved value says so.
    bool indi = false;
    std::optional<std::string> indiServer, indiDevice;
    bool precise = false;
};

bool AsColour(double value, Colour& colour) {
    if (value != std::trunc(value) || value < -2147483648.0 || value > 4294967295.0) return false;
    colour = value < 0 ? static_cast<Colour>(static_cast<int32_t>(value)) : static_cast<Colour>(value);
    return true;
}

bool Plausible(const HomeFileFields& f) {
    constexpr double kSlack = 1e-6;
    return std::isfinite(f.latitude) && std::fabs(f.latitude) <= kHalfPi + kSlack && std::isfinite(f.longitude) &&
           std::fabs(f.longitude) <= kTwoPi + kSlack && std::fabs(f.gmtOffset) <= 24 && f.model >= 0 &&
           f.model < 3276800 && f.comPort >= -32768 && f.comPort <= 32767;
}

// Parses the file's bytes; empty when fields 1 to 11 are not all there and sound.
std::optional<HomeFileFields> ParseHomeFile(const std::string& bytes) {
    FieldReader in(bytes);
    HomeFileFields f;
    double back = 0, fore = 0;
    int16_t manual = 0;
    double locationFromGPS = 0, gpsLocationOnly = 0;
    if (!in.Double(f.latitude) || !in.Double(f.longitude) || !in.Tagged(f.gmtOffset) || !in.Tagged(back) ||
        !in.Tagged(fore) || !in.Tagged(f.model) || !in.Tagged(f.comPort) || !in.Integer(manual) ||
        !in.Tagged(locationFromGPS) || !in.Tagged(gpsLocationOnly) || !in.Tagged(f.version)) {
        return std::nullopt;
    }
    if (!AsColour(back, f.back) || !AsColour(fore, f.fore) || !Plausible(f)) return std::nullopt;
    f.gmtManual = manual != 0;
    f.locationFromGPS = locationFromGPS != 0;
    f.gpsLocationOnly = gpsLocationOnly != 0;
    double value;
    if (in.Tagged(value)) f.next1 = value;
    if (in.Tagged(value)) f.next2 = value;
    int reserved = 0;
    if (f.model == kNoTelescopeModel && in.Tagged(value)) {
        reserved = 1;
        if (value == kIndiMountKind) {
            f.indi = true;
            std::string text;
            if (in.TaggedText(text)) {
                f.indiServer = text;
                ++reserved;
                if (in.TaggedText(text)) {
                    f.indiDevice = text;
                    ++reserved;
                }
            }
        }
    }
    while (reserved < kPreciseReservedIndex && in.Tagged(value)) ++reserved;
    if (reserved == kPreciseReservedIndex && in.Tagged(value)) f.precise = value == 1;
    return f;
}

// A FIFO, device or folder of that name is refused, never waited on.
bool ReadWholeFile(const std::string& path, std::string& bytes) { return ReadRegularFile(path, bytes); }

// Whole degrees (toward zero), sign texts and unsigned minutes of an angle in radians.
void SplitAngle(double radians, double& degrees, double& minutes, std::string& sign, int16_t& signFlag) {
    double value = radians * kDegreesPerRadian;
    degrees = Trunc(value) + 0.0;  // no "-0"
    sign = value < 0 ? "-" : "";
    minutes = std::fabs(value - degrees) * 60;
    if (minutes >= 59.95) {
        minutes = 0;
        degrees += value < 0 ? -1 : 1;
    }
    // Taken after the carry: -0° 59.97' is -1° 0', whose degrees carry the sign.
    signFlag = (value < 0 && degrees == 0) ? -1 : 1;
}

std::string UnknownModelMessage(double code) {
    return "The home location file names telescope model" + TextOfNumber(code) +
           ", which this program does not know: no telescope is chosen. Click 'Scope' to choose one.";
}

std::string UnreadableMessage(const ProgramState& s) {
    return "Unable to read Home Location file " + AppDirPath(s, s.files.homeFileName) + "\n\r" +
           "Did you extract that file into the install directory?";
}

// Applies a parsed file to the state; returns the first-use date it carries.
double ApplyHomeFile(App& app, const HomeFileFields& f) {
    auto& s = app.state;
    s.observer.latitude = f.latitude;
    s.observer.longitude = f.longitude;
    s.observer.heightMetres = 0;  // the file keeps no height
    s.clock.gmtOffset = f.gmtOffset;
    s.telescope.model = f.model;
    const ScopeFamily* family = FamilyOfModelCode(f.model, f.indi);
    // A code of no family (a newer program's telescope, a damaged file) is no
    // telescope, so it can never slew; below 100 the telescope is asked for anew.
    const bool unknownModel = family == nullptr;
    if (unknownModel) {
        family = &FamilyOf(ScopeProtocol::None);
        s.telescope.model = f.model < 100 ? 0 : kNoTelescopeModel;
    }
    s.telescope.protocol = family->protocol;
    s.telescope.comPort = RoundToInt16(f.comPort);
    s.clock.gmtOffsetManual = f.gmtManual;
    s.observer.locationFromGps = f.locationFromGPS;
    s.telescope.gpsLocationOnly = f.gpsLocationOnly;
    s.files.homeFileVersion = f.version;

    double firstUse = 0;
    if (s.telescope.model < 100 || s.files.homeFileVersion < 3.6) {
        // No telescope chosen yet (or a very old file): ask for one and put a launcher on the desktop.
        // A script run never waits on a window, so it gets neither the window nor the message.
        const bool scripted = ScriptKeepsBoxesQuiet(s.script);
        if (!scripted) {
            OnScope(app);
            app.platform.dialogs.MessageBox(
                "Make telescope selection and Com port selection. Then save options to avoid seeing this again",
                MessageButtons::Ok);
        }
        s.telescope.hasGps = false;
        CreateDesktopShortcut(app.platform.desktop, app.platform.dialogs, s.script, s.files.appDir);
        // The value in field 12's place is taken as the first-use date.
        firstUse = f.next1.value_or(0);
    } else {
        if (f.next1) s.telescope.hasGps = *f.next1 != 0;
        s.telescope.model = DecodeScopeModel(app.platform.dialogs, s.telescope, s.telescope.model);
        firstUse = f.next2.value_or(0);
        if (family->indi) {
            std::string server = Trim(f.indiServer.value_or(""));
            s.telescope.indiServer = server.empty() ? kIndiDefaultServer : server;
            s.telescope.indiDevice = Trim(f.indiDevice.value_or(""));
        }
    }

    SetPrecisePositions(app.state, app.mainWindow, f.precise, false);
    if (unknownModel && f.model >= 100 && !s.script.active && !s.script.commandLineHasScript)
        app.platform.dialogs.MessageBox(UnknownModelMessage(f.model), MessageButtons::Ok);

    s.files.configChanged = s.files.homeFileVersion < kVersionWritten;
    s.object.riseSetValid = false;
    SplitAngle(s.observer.latitude, s.observer.latitudeDegrees, s.observer.latitudeMinutes, s.observer.latitudeSign,
               s.observer.latitudeSignFlag);
    SplitAngle(s.observer.longitude, s.observer.longitudeDegrees, s.observer.longitudeMinutes, s.observer.longitudeSign,
               s.observer.longitudeSignFlag);

    if (s.clock.gmtOffsetManual) {
        s.clock.standardGmtOffset = s.clock.gmtOffset;
    } else {
        s.clock.gmtOffset = static_cast<float>(GetZoneOffset(app.platform.clock, app.state.clock));
    }
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    ComputeTimes(s);
    SetZoneLetters(app.platform.clock, app.state.clock);

    Colour back = f.back, fore = f.fore;
    if (back == 128 || back == kNightBackground) {  // saved during night vision: back to the red scheme
        back = kRed;
        fore = kYellow;
    }
    // Secondary windows follow the scheme, so a red file loaded over the white
    // scheme does not leave yellow text on white windows.
    Colour dialogBack = back == kWhite ? kWhite : kRedDialog;
    if (s.appearance.nightVision) {
        s.appearance.savedBackColour = back;
        s.appearance.savedForeColour = fore;
        s.appearance.savedDialogBackColour = dialogBack;
    } else {
        s.appearance.backColour = back;
        s.appearance.foreColour = fore;
        s.appearance.dialogBackColour = dialogBack;
        app.mainWindow.backColour = back;
        app.mainWindow.foreColour = fore;
        app.loadWindow.window.foreColour = fore;
        app.catalogWindow.window.foreColour = fore;
    }

    ChooseDateOrder(s);
    app.platform.timer.Start();
    return firstUse;
}

// Reads and applies files.appDir/files.homeFileName; empty (after the message) when it cannot be read.
std::optional<double> ReadAndApply(App& app) {
    auto& s = app.state;
    std::string bytes;
    std::optional<HomeFileFields> fields;
    if (ReadWholeFile(AppDirPath(s, s.files.homeFileName), bytes)) fields = ParseHomeFile(bytes);
    if (!fields) {
        app.platform.dialogs.MessageBox(UnreadableMessage(s), MessageButtons::Ok);
        return std::nullopt;
    }
    return ApplyHomeFile(app, *fields);
}

// Writes `bytes` to `path` whole (temporary file, fsync, rename, fsync of the
// folder); a symbolic link is followed only to a file inside the same folder.
bool ReplaceFile(const fs::path& target, const std::string& bytes) {
    auto path = ResolveWriteTarget(target.string());
    return path && WriteFileAtomically(*path, bytes) == 0;
}

}  // namespace

std::string AppDirPath(const ProgramState& s, const std::string& fileName) {
    if (s.files.appDir.empty()) return fileName;
    if (s.files.appDir.back() == '/') return s.files.appDir + fileName;
    return s.files.appDir + "/" + fileName;
}

std::string HomeFileNameWithExtension(const std::string& name) {
    if (UpperCase(Right(name, 4)) == ".HOM") return name;
    if (name.size() >= 4 && name[name.size() - 4] == '.') return name.substr(0, name.size() - 4) + ".HOM";
    return name + ".HOM";
}

std::string EncodeHomeFile(const ProgramState& s) {
    std::string out;
    PutLittleEndian<double>(out, s.observer.latitude);
    PutLittleEndian<double>(out, s.observer.longitude);
    PutTaggedOffset(out, s.clock.gmtOffset);
    // Night vision is never stored: a save in night vision keeps the scheme it covers.
    PutTaggedColour(out, s.appearance.nightVision ? s.appearance.savedBackColour : s.appearance.backColour);
    PutTaggedColour(out, s.appearance.nightVision ? s.appearance.savedForeColour : s.appearance.foreColour);
    // An INDI mount is "no telescope" to older readers; the reserved values name it.
    const bool indi = FamilyOf(s.telescope.protocol).indi;
    if (indi)
        PutTaggedNumber(out, kNoTelescopeModel);
    else
        PutTaggedNumber(out,
                        s.telescope.model < 100 ? FamilyNumber(FamilyOf(s.telescope.protocol)) : s.telescope.model);
    PutTaggedInteger(out, s.telescope.comPort);
    PutLittleEndian<int16_t>(out, s.clock.gmtOffsetManual ? -1 : 0);
    PutTaggedBoolean(out, s.observer.locationFromGps);
    PutTaggedBoolean(out, s.telescope.gpsLocationOnly);
    PutTaggedDouble(out, kVersionWritten);
    PutTaggedBoolean(out, s.telescope.hasGps);
    PutTaggedDouble(out, s.files.firstUseDate);
    int reserved = 0;
    if (indi) {
        PutTaggedInteger(out, kIndiMountKind);
        PutTaggedText(out, s.telescope.indiServer);
        PutTaggedText(out, s.telescope.indiDevice);
        reserved = 3;
    }
    for (; reserved < kPreciseReservedIndex; ++reserved) PutTaggedInteger(out, 0);
    PutTaggedInteger(out, s.precise.on ? 1 : 0);
    out.append(kFillerBytes, '\0');
    return out;
}

double ReadHomeFile(App& app) {
    auto result = ReadAndApply(app);
    if (!result) {
        app.state.files.homeFileName = "NOCTA.HOM";
        EndProgram(app.state, app.platform.timer, 1);
        return 0;
    }
    return *result;
}

std::optional<double> LoadHomeFile(App& app) { return ReadAndApply(app); }

bool WriteHomeFile(App& app) {
    auto& s = app.state;
    s.files.homeFileName = HomeFileNameWithExtension(s.files.homeFileName);
    if (s.telescope.model < 100) s.telescope.model = FamilyNumber(FamilyOf(s.telescope.protocol));
    const std::string path = AppDirPath(s, s.files.homeFileName);

    std::string bytes = EncodeHomeFile(s);
    // Bytes of a longer old file past the new end stay where they were.
    std::string old;
    if (ReadWholeFile(path, old) && old.size() > bytes.size()) bytes.append(old, bytes.size());

    if (!ReplaceFile(path, bytes)) {
        app.platform.dialogs.MessageBox("Unable to Write Home Location file " + path, MessageButtons::Ok);
        return false;
    }
    return true;
}

void OnSaveHome(App& app) {
    auto& s = app.state;
    std::string answer = app.platform.dialogs.InputBox("Enter new file name or click 'OK' to keep the name unchanged",
                                                       "Save Parameters in Home File", s.files.homeFileName);
    if (answer.empty()) return;
    s.files.homeFileName = answer;
    // A failed save leaves the changes marked, so the exit question still comes.
    if (WriteHomeFile(app)) s.files.configChanged = false;
}

void OnLoadHome(App& app) {
    auto& s = app.state;
    auto& w = app.loadWindow;
    app.mainWindow.generalNote.caption.clear();
    w.window.backColour = s.appearance.dialogBackColour;
    w.window.foreColour = s.appearance.foreColour;
    w.gpsStatusLabel.caption = "  ";
    w.gpsStatusLabel.backColour = s.appearance.dialogBackColour;
    w.gpsStatusLabel.foreColour = s.appearance.foreColour;
    w.loadTimeCheck.control.backColour = s.appearance.dialogBackColour;
    w.loadTimeCheck.control.foreColour = s.appearance.foreColour;
    w.window.visible = true;
    OnLoadWindowLoad(app);
    ActivateLoadWindowScopeControls(app.loadWindow,
                                    app.state.telescope);  // the telescope download button and the time box
}

}  // namespace nocta
