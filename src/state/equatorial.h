// The equatorial position value lives in the kernel; the state holds it.
#pragma once

#include "kernel/equatorial.h"
