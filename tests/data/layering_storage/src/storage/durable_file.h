// A storage header that reaches up into the state: the layering test must reject it.
#pragma once

#include "state/program_state.h"
