// The program's working state: one object, passed by reference, so each test
// starts from a fresh one. Names follow the rest of the program's vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

using Colour = uint32_t;  // 0x00BBGGRR; the high bit marks a system colour index

struct ProgramState {
    // Files and directories
    std::string AppDir;
    std::string CatalogDir;
    std::string HomeFileName = "NOCTA.HOM";
    std::string CatalogFileName = "FULL.NCT";
    std::string MatchesFileName = "MATCHES.TXT";
    std::string LogFileName = "NOCTALOG.TXT";
    std::string LastLogName;
    double HomeFileVersion = 0;
    double FirstUseDate = 0;
    bool ConfigChanged = false;

    // Observer's place
    double ObserverLatitude = 0;   // radians, north positive
    double ObserverLongitude = 0;  // radians, west positive
    double LatitudeDegrees = 0, LatitudeMinutes = 0;
    double LongitudeDegrees = 0, LongitudeMinutes = 0;
    std::string LatitudeSign, LongitudeSign;
    int16_t LatitudeSignFlag = 1, LongitudeSignFlag = 1;
    std::string LatitudeHemisphere, LongitudeHemisphere;
    bool LocationFromGPS = false;
    bool USDateOrder = false;

    // Clock and time
    bool RealTimeMode = true;
    std::string DayText, MonthText, YearText;
    std::string HourText, MinuteText, SecondText;
    double Day = 0, Month = 0, Year = 0, Hour = 0, Minute = 0, Second = 0;
    double GMTOffset = 0;          // hours added to local time to give UT
    double StandardGMTOffset = 0;
    bool GMTOffsetManual = false;
    std::string ZoneLetter1, ZoneLetter2, ZoneLetter3;
    double UTHour = 0;
    std::string UTTimeText;
    std::string DayShiftMark = " ";
    bool UTNextDay = false, UTPreviousDay = false;
    double JulianDate = 0;
    double SiderealTime = 0;
    double SiderealHours = 0, SiderealMinutes = 0, SiderealSeconds = 0;
    double EpochOfDate = 0;
    bool IsLeapYear = false;
    bool RiseSetValid = false;
    std::array<int16_t, 13> CumulativeDays{};  // index 1 to 12
    std::array<int16_t, 13> DaysInMonth{};     // index 1 to 12

    // Current object
    int16_t ObjectStatus = 0;        // 0 none, 1 found by a search, 2 loaded from a record
    int16_t CurrentObjectKind = -1;  // -1 catalog or entered object, else body number
    std::string Name1, Name2, Name3, Name4, Name5;
    double RAHours = 0, RAMinutes = 0;
    double DecDegrees = 0, DecMinutes = 0;
    int16_t DecSign = 1;
    std::string RAText, DecText;
    std::string MagnitudeText;
    double Magnitude = 0;
    double CatalogEpoch = 2000;
    double PrecessFromEpoch = 0, PrecessToEpoch = 0;
    bool ObjectAddable = false;
    bool ObjectIsTransient = false;
    double PlanetDistanceAU = 1.0;
    float MoonDistanceKm = 0, MoonDiameterArcmin = 0;
    std::array<double, 10> PlanetSizeAt1AU{1919.2, 6.726, 16.69, 1, 9.368, 196.89, 165.46, 76.94, 67, 3.135};

    // Solar System computation
    double DaysSince1975 = 0;
    double SunMeanAnomaly = 0, SunLongitude = 0;
    double EclipticLongitude = 0, EclipticLatitude = 0, RADecimalHours = 0;
    int16_t ElementRow = 0;
    double HelioLongitude = 0, HelioLatitude = 0, ProjectedHelioLongitude = 0, RadiusVector = 0;
    double EarthHelioLongitude = 0, EarthRadiusVector = 0, SunDistanceAU = 0;
    double GeocentricLongitude = 0;
    std::string MoonPhaseText, MoonElongationText;

    // Computed position
    double ObjectAltitude = 0, AltitudeMinutes = 0;
    std::string AltitudeText = " 0", AltitudeMinutesText = " 0";
    double ApparentAltitude = 0;
    double ObjectAzimuth = 0, AzimuthMinutes = 0;
    double Refraction = 0;
    std::string RisePrefix, RiseText, TransitPrefix, TransitText, SetPrefix, SetText;

    // Catalog and search
    std::string RecordBuffer;
    bool TransientCatalog = false;
    bool CatalogHasLongNames = false;
    bool LongNameSearch = false;
    bool LongNameDisplay = false;
    float MinAltitude = -90;
    double FaintestMagnitude = 100;
    std::string SearchName, SecondName;
    bool AltSecondName = false;
    double MatchScore = 0;
    std::vector<std::string> MatchList = std::vector<std::string>(26);  // indexes 0 to MatchListSize
    int16_t MatchCount = 0, MatchCursor = 0, MatchListSize = 25;
    bool CatalogOpen = false, EndOfCatalog = false;
    bool BestOfMode = false;
    bool SavingMatches = false, CancelSearch = false;

    // Telescope
    int16_t TelescopeType = 0;
    double TelescopeModel = 0;
    int16_t ComPort = 1;
    bool ScopeHasGPS = false;
    bool GPSLocationOnly = false;
    bool ScopeHandlesDaylightSaving = false;

    // Window, colours and start-up
    Colour BackColour = 192;
    Colour ForeColour = 65535;
    Colour DialogBackColour = 255;
    bool NightVision = false;
    Colour SavedForeColour = 0, SavedBackColour = 0, SavedDialogBackColour = 0;
    std::array<Colour, 26> SavedSysColors{};
    std::array<int32_t, 26> SysColorIndexes{};
    std::array<Colour, 25> NightSysColors{};
    bool SkyChartInstalled = false;
    std::string SkyChartDir;
    bool ScriptMode = false;
    std::vector<std::string> ScriptCommands = std::vector<std::string>(26);  // index 0 unused
    int16_t ScriptCommandIndex = 0, ScriptCommandCount = 0;
    bool ScriptCommandBusy = false;
    int16_t ScriptExitCode = 0;
    int16_t ExitHour = -1, WaitDay = 0;
    bool LatitudeEntry = false, LongitudeEntry = false, ObjectEntry = false;

    // The process is to end with ExitCode (set by the script driver, start-up and shutdown).
    bool ExitRequested = false;
    int ExitCode = 0;

    // --- Variables private to one subsystem but kept with the rest of the state.
    // Add new ones below with a one-line comment; never reorder the lists above.
    // Quick-theory element tables, single precision, epoch 1975 January 0.0 (FillSolarSystemTables).
    std::array<float, 3> SunElements{};   // mean longitude at epoch, longitude of perigee, eccentricity
    std::array<float, 4> MoonElements{};  // mean longitude, perigee, node at epoch; inclination
    std::array<std::array<float, 7>, 10> PlanetElements{};  // rows 1-9: period, mean longitude, perihelion, e, a, i, node
    std::array<double, 10> ElementEpochJD{};  // Julian date of the accurate elements, by row
    bool CommandLineHasScript = false;  // known from the start: a script run asks nothing at start-up
    std::vector<Colour> SavedWindowPalette;  // the application palette found at start, put back after night vision
    std::string LastSearchName, LastSecondName;  // defaults of the search prompts
    int32_t LinesScanned = 0;                    // records read since the catalog was opened for this search
    int SavedMatchCount = 0;                     // matches counted by the last Save Matches walk
    int16_t ExitMinute = 0;             // minute of the script's exit time (ExitHour holds the hour)
    std::string SkyChartProgram;        // full path of the sky-chart program found at start-up
    int32_t AcceptedCount = 0;          // records the loader has accepted since start-up
    bool DeviceTimeNotSet = false;      // the last GPS or telescope download took the place but not the time
};

}  // namespace nocta
