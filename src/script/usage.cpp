// PLACEHOLDER: short usage until the script keywords are written.
#include "script/usage.h"

namespace nocta {

std::string UsageText() {
    return "Usage: nocta [SCRIPT]\n"
           "  SCRIPT is one argument of up to 25 commands separated by \";\", e.g.\n"
           "  nocta \"CAT=FULL.NCT;FIND=M 57;GOTO=1\"\n"
           "  --help     this text\n"
           "  --version  the program's version\n";
}

}  // namespace nocta
