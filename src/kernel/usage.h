// The text of `nocta --help`.
#pragma once

#include <string>

namespace nocta {

std::string UsageText();

}  // namespace nocta
