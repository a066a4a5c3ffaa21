#include "kernel/usage.h"

namespace nocta {

std::string UsageText() {
    return "Usage: nocta [SCRIPT]\n"
           "       nocta --help | --version\n"
           "\n"
           "Without SCRIPT the program opens its window. SCRIPT is one argument of up to\n"
           "25 commands KEYWORD=ARGUMENT separated by \";\"; they run one per refresh with\n"
           "the window hidden, are logged to NOCTALOG.TXT, and the program ends with exit\n"
           "code 0 (all done), 1 (no further match, or the exit time) or 2 (an error).\n"
           "Example: nocta \"CAT=FULL.NCT;MINALT=20;FIND=M 57;WAIT=22:05;GOTO=1\"\n"
           "\n"
           "Commands:\n"
           "  CAT=file            open a catalog in the catalog folder\n"
           "  NAME2=pattern       second name for the following FIND\n"
           "  MINALT=degrees      lowest altitude of a found object (1 to 89)\n"
           "  MINMAG=magnitude    faintest magnitude of a found object (-2 to 89)\n"
           "  FIND=pattern        search the catalog by name (wildcard *)\n"
           "  MATCH=1             the next match of the last FIND\n"
           "  PLANET=n            Sun 0, Mercury 1, Venus 2, Moon 3, Mars 4, Jupiter 5,\n"
           "                      Saturn 6, Uranus 7, Neptune 8, Pluto 9\n"
           "  yyyyRA=hhHmm.mM DEC=+ddDmm.mM\n"
           "                      a position of epoch yyyy, e.g. 2000RA=05H34.5M DEC=+22D00.5M\n"
           "  GOTO=1              slew the telescope to the current object\n"
           "  DATE=day            day of the month for the following WAITs\n"
           "  WAIT=hh:mm[:ss]     wait for that time of day\n"
           "  SLEEP=seconds       pause (fractions allowed, below 86400)\n"
           "  EXIT=hh:mm          end the script from that time on (exit code 1)\n"
           "  COMMAND=n           continue with command n\n"
           "  SHELL=program args  start a program (no shell; quotes group words)\n"
           "  STAY=1              stop the script and keep the window open\n"
           "\n"
           "Environment:\n"
           "  NOCTA_APPDIR        folder of the home file, catalogs, logs and guide\n"
           "                      (default $XDG_DATA_HOME/nocta or ~/.local/share/nocta)\n"
           "  NOCTA_COMn          device of serial port n (else AppDir/COMn, else /dev/ttyUSB(n-1))\n"
           "  NOCTA_SKYCHART      path of the sky-chart program (else skychart on PATH)\n"
           "  NOCTA_DOC_URL       documentation address of the help window\n"
           "  TZ                  time zone of the clock\n";
}

}  // namespace nocta
