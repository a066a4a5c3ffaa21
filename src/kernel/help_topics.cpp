// The help window's topic table: one paragraph per topic, no line breaks.
#include "kernel/help_topics.h"

namespace nocta {

const std::vector<HelpTopic>& HelpTopics() {
    static const std::vector<HelpTopic> topics = {
        {"Add (button)",
         "Click Add to append the current object to the current catalog as a new record. The button appears for "
         "objects you entered with the Object button or read from the telescope, not for Solar System bodies or "
         "transient catalogs. NOCTA writes the names, the position converted to the catalog's epoch and the "
         "magnitude at the end of the catalog file; the record can be found by name from then on. To keep your own "
         "objects apart from FULL.NCT, make a new catalog with the Catalog button first."},
        {"Altitude",
         "The number of degrees the object stands above the horizon (negative when it is below it), shown in "
         "degrees and minutes. NOCTA includes atmospheric refraction, so the altitude is where you see the object, "
         "not where geometry alone would put it. The GoTo and Observing Log buttons appear only for objects at 1 "
         "degree or more; a detailed search can skip everything below a minimum altitude."},
        {"A.U.",
         "The astronomical unit, the mean distance between the Earth and the Sun, about 149.6 million kilometres. "
         "NOCTA gives the distance of the Sun and the planets from the Earth in A.U. (for example 1.524 AU); the "
         "Moon's distance is given in kilometres instead. Light needs a little over eight minutes to travel one "
         "A.U."},
        {"Asteroids",
         "Minor planets orbiting the Sun, most of them between Mars and Jupiter. The brightest, such as Vesta and "
         "Ceres, are within reach of small telescopes and look like faint stars that move from night to night. "
         "Because their positions change, NOCTA follows them with a Transient Catalog of hourly positions rather "
         "than with a fixed record in FULL.NCT; see the program documentation for how to make one."},
        {"Auxiliary Catalogs",
         "Catalogs other than FULL.NCT: files with the extension .NCT that you make yourself or receive from "
         "other observers, for example a list of double stars or the objects of one observing programme. Choose "
         "one with the Catalog button; searches, Next Match and Save Matches then work in it. Best of the Sky "
         "needs FULL.NCT. New objects can be added to an auxiliary catalog with the Add button."},
        {"Azimuth",
         "The compass direction of the object in degrees, measured from due north through east (90), south (180) "
         "and west (270), followed by a compass point such as ESE. Together with the altitude it tells you where "
         "to look: face the azimuth, then raise your eyes by the altitude."},
        {"Best of the Sky (button)",
         "Click Best of the Sky and NOCTA suggests the showpieces that are well placed right now, at least 20 "
         "degrees above the horizon: bright clusters, nebulae, galaxies, double stars and the planets. Each click "
         "of Next Suggestion offers the next one. The button works only with the default catalog FULL.NCT, whose "
         "best objects carry a marker in their names."},
        {"Catalog",
         "The file of objects NOCTA searches, shown in lower case below the search buttons; the default is "
         "FULL.NCT in the program's folder. A catalog is a plain text file of fixed-width records, one object per "
         "line, with up to five names, the position, the magnitude and the epoch. Click the Catalog button to "
         "choose another catalog or to make a new one; double-click the catalog name to copy it to the clipboard."},
        {"Catalog Epoch",
         "The reference year in which the RA and DEC of the object are specified. Because of precession, these "
         "coordinates change slightly each year. NOCTA adjusts for precession. When you add an object to a catalog, "
         "you must specify which year's positions the coordinates refer to (usually 2000)."},
        {"Catalog Search (simple)",
         "Click Simple Search and type a name, or the start of one: M31, crab, Mizar, NGC 7009, Gam Per. NOCTA "
         "compares it with all five names of every record, ignoring case and spaces, and shows the first object "
         "that matches; Next Match walks on through the others. A '*' stands for any run of characters, and a "
         "trailing space demands that the name end there. Every match is also written to MATCHES.TXT."},
        {"Catalog Search (detailed)",
         "Click Detailed Search to find objects by name with extra conditions. After the name, NOCTA asks for a "
         "second name that must also appear in the same record (for example galaxy together with Virgo), a minimum "
         "altitude from 0 to 89 degrees and a faintest magnitude from 0 to 19. Click Cancel at any of these "
         "questions to leave that condition out. Only objects that meet every condition are shown."},
        {"Clipboard",
         "Double-click the catalog name or one of the object's names in the main window and NOCTA places that "
         "text on the clipboard, ready to paste into a log, an e-mail or another astronomy program. For the Moon "
         "the fourth field (its distance) can be copied the same way. Names of the Sun and planets are not copied."},
        {"Color",
         "Click the title line at the top of the main window to switch NOCTA's windows between the red scheme "
         "(the default, yellow text on dark red) and the white scheme. The choice is kept in the home file "
         "NOCTA.HOM when you save it. For observing in the dark use Night Vision instead, which makes every window "
         "of the program darker still."},
        {"COM port",
         "The serial port (1 to 8) to which the telescope or GPS receiver is connected, chosen in the Scope "
         "window. On Linux NOCTA finds port n in this order: the device named in the environment variable "
         "NOCTA_COMn; a file or link named COMn in the program's folder (link it to the adapter's entry under "
         "/dev/serial/by-id so it survives re-plugging); else /dev/ttyUSB(n-1), so COM 1 is /dev/ttyUSB0. Your "
         "user must be in the dialout group to open serial ports; log out and in again after joining it."},
        {"Comets",
         "Icy bodies that brighten and grow a tail as they near the Sun. A bright comet moves across the sky from "
         "hour to hour, so NOCTA follows it with a Transient Catalog that holds its position for every hour; "
         "choose that catalog and NOCTA loads the position for the current time. Transient Catalogs for "
         "interesting comets can be made from any published ephemeris; see the program documentation."},
        {"Date",
         "The local date shown in the main window, month or day first according to your location. In real-time "
         "operation it follows the computer's clock. Click the Date button to set any other date, for example to "
         "plan a session ahead of time; NOCTA then works in fictitious time until you click Back to Real Time."},
        {"Daylight Savings Time",
         "Summer time, when clocks are set one hour ahead. NOCTA takes the time zone and the daylight saving rules "
         "from the computer (on Linux from the system's time zone or the TZ variable) and adds or removes the hour "
         "by itself, so the GMT and sidereal time stay right through the change. When a GPS telescope supplies the "
         "time zone, NOCTA allows for whether the telescope applies daylight saving itself."},
        {"Distance",
         "For the Sun and the planets NOCTA shows the distance from the Earth in astronomical units (A.U.); for the "
         "Moon, the distance in kilometres and how much larger or smaller than average it appears. Distances "
         "change as the bodies move, so the figure is recomputed with every refresh of the window."},
        {"Elongation",
         "The number of degrees east or west a planet is from the sun, measured along the ecliptic (the sun's "
         "apparent path). Objects west of the sun are morning stars, and east of the sun are evening stars."},
        {"Geocentric Positions",
         "Positions computed for an imaginary observer at the centre of the Earth. Catalog positions and the "
         "positions of the Sun and planets are geocentric; for such distant objects the difference from what you "
         "see on the Earth's surface is far too small to matter. Only the Moon is close enough that NOCTA corrects "
         "its position for your place (see Topocentric position)."},
        {"GMT",
         "Greenwich Mean Time, also called Universal Time: the time at longitude 0, used in astronomy so that "
         "observers everywhere share one clock. NOCTA shows it beside the local time; a + after it means the GMT "
         "date is already the next day, a - that it is still the previous day. Observing notes in NOCTALOG.TXT "
         "record both times."},
        {"GOTO (button)",
         "Click GoTo and NOCTA sends the current object's position to your telescope and tells it to slew there. "
         "The button appears only when a GoTo telescope is chosen in the Scope window, NOCTA runs in real time and "
         "the object stands at least 1 degree above the horizon. The telescope must be aligned first, as its "
         "manual describes. If the serial port cannot be opened NOCTA says so."},
        {"GOTO Scope Type",
         "The command family of your telescope, chosen with the Scope button: 1 Celestron NexStar GPS, i-series "
         "and CGE; 2 the original NexStar 5 and 8; 3 the original NexStar 60/80/114 and the Tasco StarGuide; 4 "
         "Meade LX-200, Autostar and compatible controllers. The main window shows it as Type= followed by the "
         "family and the COM port; 0 means no GoTo telescope."},
        {"GPS Device",
         "A hand-held GPS receiver that sends NMEA sentences on a serial port can give NOCTA your exact location "
         "and time. Connect it, set it to NMEA output at 4800 baud, choose its COM port in the Scope window and "
         "click Load, then Load From GPS Device. Setting the computer's clock needs the right to do so (on Linux, "
         "root or the CAP_SYS_TIME capability); without it NOCTA still takes the location."},
        {"GPS Telescope",
         "A telescope with a built-in GPS, such as the Celestron NexStar GPS or a Meade LX-200 GPS, knows your "
         "location and the time. Click Load and choose the telescope download to copy them into NOCTA; NOCTA then "
         "sets the computer's clock, which on Linux needs root or the CAP_SYS_TIME capability. Meade telescopes "
         "can also receive NOCTA's location and time with Upload in the Scope window."},
        {"IC (Index Catalog) Object",
         "An object of the Index Catalogues, two supplements to the NGC published in 1895 and 1908 that add more "
         "than 5000 nebulae, clusters and galaxies, such as IC 434, the nebula behind the Horsehead. Search for "
         "them by typing IC followed by the number, with or without a space."},
        {"Latitude",
         "Your distance north or south of the equator in degrees and minutes, shown with N or S. Click the "
         "Latitude button to type it in, or load it from a GPS receiver or GPS telescope. Altitudes, azimuths and "
         "rise and set times all depend on it; save it in the home file NOCTA.HOM with the Save button so NOCTA "
         "remembers it."},
        {"Load (button)",
         "Click Load to read a home location file (such as NOCTA.HOM, or one you saved for another observing "
         "site) with its location, time zone, colours and telescope settings. The same window downloads the "
         "location and time from a GPS receiver or a GPS telescope."},
        {"Longitude",
         "Your distance east or west of Greenwich in degrees and minutes, shown with E or W. Click the Longitude "
         "button to type it in, or load it from a GPS receiver or GPS telescope. Together with the clock it gives "
         "the sidereal time, and so the position of every object in your sky."},
        {"Magnitude",
         "The brightness of a star or other object: the smaller the number, the brighter the object. The "
         "brightest stars are near 0, the faintest seen with the naked eye near 6, and a small telescope reaches "
         "about 11 to 13. Galaxies and nebulae spread their light, so they look fainter than their magnitude "
         "suggests. Unspecified means the catalog gives no magnitude."},
        {"Messier Object",
         "One of the 110 bright nebulae, clusters and galaxies listed by Charles Messier in the eighteenth "
         "century, numbered M1 to M110: the Crab Nebula is M1, the Andromeda Galaxy M31. They are the classic "
         "targets for small telescopes. Search for them by typing M followed by the number."},
        {"Mouse Pointer (arrow)",
         "The mouse pointer changes into an arrow with a question mark next to it when the mouse is over a field "
         "that can be modified by (or is otherwise functional to) the user. Click on the field to learn its "
         "function."},
        {"Next Match (button)",
         "After a search has found an object, click Next Match to see the next object that matches the same name "
         "and conditions. The number on the button is the match you will see next. When you have stepped back "
         "with Previous, Next Match walks forward through the matches already found; at the end of the catalog "
         "NOCTA says that there are no more matches."},
        {"Night Vision",
         "Tick Night Vision to turn every window of NOCTA, its dialogs and messages dark red and black, so that "
         "your eyes stay adapted to the dark at the telescope. Untick it to return to the normal colours. Night "
         "vision always starts off, and the colours it uses are not saved in the home file."},
        {"NGC Object",
         "An object of the New General Catalogue of Nebulae and Clusters of Stars, published by J. L. E. Dreyer in "
         "1888, with about 7800 nebulae, clusters and galaxies. Search for them by typing NGC followed by the "
         "number, for example NGC 7009 (the Saturn Nebula); spaces do not matter."},
        {"Observing Log",
         "Click Observing Log to write notes about the object you are looking at. Each note is appended to "
         "NOCTALOG.TXT in the program's folder, after a header with the date, the time and your location and a "
         "line with the object's name, altitude and magnitude. Type one line at a time; a blank line ends the "
         "notes. Scripts write their command log into the same file."},
        {"Planet (scroll)",
         "The list of Solar System bodies in the main window: the Sun, Mercury, Venus, the Moon, Mars, Jupiter, "
         "Saturn, Uranus, Neptune and Pluto. Click one to make it the current object; NOCTA computes its position "
         "for the displayed time together with its distance, elongation and apparent size, and for the Moon its "
         "phase."},
        {"Precession",
         "The slow wobble of the Earth's axis, which turns the celestial coordinate grid once in about 26,000 "
         "years. Because of it the RA and DEC of every object change slightly from year to year. NOCTA converts "
         "catalog positions from their epoch to the current year before it shows them or sends them to the "
         "telescope."},
        {"Previous Match (button)",
         "Click Previous to step back to the match shown before the current one; click it again to go further "
         "back, as far as the first match. Next Match then walks forward again through the same matches without "
         "reading the catalog anew."},
        {"Real-Time Operation",
         "Normally NOCTA follows the computer's clock and refreshes the window about once a second, so the "
         "positions move with the sky. When you set a date or time yourself NOCTA works in fictitious time and the "
         "clock stands still; click Back to Real Time to follow the clock again. GoTo is offered only in real-time "
         "operation."},
        {"Refraction (atmospheric)",
         "The air bends starlight, lifting every object a little above its true place; the effect is about half a "
         "degree at the horizon and vanishes overhead. NOCTA adds it to the altitudes it shows and allows for it "
         "in rise and set times, so that they match what you see."},
        {"Save (button)",
         "Click Save to store the current location, time zone, colours and telescope settings in a home location "
         "file. The default name is NOCTA.HOM, which NOCTA reads when it starts; give another name to keep the "
         "settings of a second observing site, and read it later with Load."},
        {"Save Matches (button)",
         "Click Save Matches to run the current search to the end of the catalog, so that MATCHES.TXT in the "
         "program's folder lists every matching object with its position, altitude and magnitude; NOCTA then "
         "shows the last match and offers to open the file. After a search has ended the button reads View "
         "Matches and opens the file."},
        {"Scripts",
         "NOCTA can run unattended from a command line of commands separated by ';', for example nocta "
         "\"CAT=FULL.NCT;MINALT=20;FIND=M 57;WAIT=22:05;GOTO=1\". It hides its window, runs one command per refresh "
         "(about once a second), "
         "writes a command log to NOCTALOG.TXT and ends with exit code 0 when all went well, 1 when no further "
         "match or the exit time was reached, 2 on an error. Every command is described in ScriptingNOCTA, the "
         "scripting guide of the program documentation."},
        {"Sidereal Time",
         "The sidereal time is the right ascension that is crossing your meridian, the line from north to south "
         "through the point overhead. An object transits, standing highest, when the sidereal time equals its RA. "
         "NOCTA computes it from the clock and your longitude."},
        {"Size",
         "The apparent size of the solar system object as seen from earth, measured in seconds of arc. The size "
         "of the Sun or Moon, which appear much larger, are given in minutes of arc. One second of arc is 1/3600 "
         "of a degree. One minute of arc is 1/60 of a degree. When observing distant planets, size matters."},
        {"SkyChart",
         "Click SkyChart and NOCTA centres a planetarium program on the current object, for your location, date "
         "and time, with a field of view that suits the object: KStars (over D-Bus), Stellarium (over its Remote "
         "Control plugin) or the skychart program. A running one is used first, otherwise the first installed is "
         "started. NOCTA_SKYCHART chooses: auto, kstars, stellarium, skychart or none. Stellarium's plugin is "
         "enabled in Configuration (F2), Plugins, Remote Control: Load at startup, then Server enabled. The way "
         "back: Object, Load from Sky Chart, takes the object selected in Stellarium or centred in KStars."},
        {"Star Names",
         "Bright stars are found by their proper names (Mizar, Vega), by a Greek letter abbreviation and the "
         "constellation (Alp Lyr, Gam Per), by Flamsteed number (61 Cyg) or by catalogue number (HR 2491). NOCTA "
         "compares what you type with all five names of each record, so any of these works in a search."},
        {"Time",
         "The local time shown in the main window, on the 24-hour clock with the time zone letters. In real-time "
         "operation it follows the computer's clock; click the Time button to set another time, for example to "
         "see where an object will stand later tonight. Click Back to Real Time to return to the clock."},
        {"Time Zone",
         "The difference between your local time and GMT. NOCTA takes it from the computer's time zone setting "
         "(on Linux the system zone or the TZ environment variable), including daylight saving, and shows its "
         "letters beside the time. A time zone loaded from a home file or a GPS telescope is used instead when you "
         "choose so."},
        {"Topocentric position",
         "Topocentric positions are adjusted for the observer's latitude and longitude on earth. Geocentric "
         "positions are given for a hypothetical observer at the center of the earth. NOCTA makes topocentric "
         "corrections for the moon, which often appears to be a degree or more from its calculated geocentric "
         "position. The moon is the only object close enough that the difference matters for ordinary "
         "observations."},
        {"Transient Catalog",
         "Transient Catalogs contain hourly positions for a single object. NOCTA+S automatically loads the correct "
         "one. The catalog cannot be searched. Typically the object is a comet or asteroid of unusual interest. "
         "When the last position in a transient Catalog is outdated, the catalog should be deleted. The NOCTA+S "
         "Web Page contains Transient Catalogs for the most significant objects visible at any time. Users can "
         "easily make their own Transient Catalogs for any asteroid or comet whose ephemeris is available - see "
         "the program documentation."},
        {"Wild Card Character",
         "A single asterisk character (*) can be used to substitute for any character or string of characters in "
         "the beginning or middle of a string. For example, 'M*5' will match M5, M15, M25, M35, M45, M50-59, M65, "
         "etc. It is not becessary to place a '*' at the end of a string, because partial strings will be matched "
         "automatically. 'M1' also matches M10, M11, etc."},
    };
    return topics;
}

}  // namespace nocta
