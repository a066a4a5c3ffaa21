// Writes a home file with a telescope chosen into the folder named on the command
// line, so that a start-up benchmark measures the everyday start, not the first one
// (which opens the telescope window and a message).
#include <iostream>

#include "actions/home_file.h"
#include "state/files_state.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_home FOLDER\n";
        return 2;
    }
    nocta::testing::TestApp writer;
    writer.s.files.appDir = argv[1];
    writer.s.telescope.model = 402;  // a Meade model that asks nothing at start
    writer.s.telescope.protocol = nocta::ScopeProtocol::Meade;
    writer.s.files.firstUseDate = 2461000;
    nocta::WriteHomeFile(writer.app);
    return writer.dialogs.messagesShown.empty() ? 0 : 1;
}
