// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "files/home_file.h"

#include "app/app.h"

namespace nocta {

double ReadHomeFile(App& app) {
    return 0;
}

bool WriteHomeFile(App& app) {
    return false;
}

void Command2_Click(App& app) {
}

void Command3_Click(App& app) {
}

}  // namespace nocta
