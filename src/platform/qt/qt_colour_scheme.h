// PLACEHOLDER: palette mapping until night vision is written.
#pragma once

#include "platform/platform.h"

namespace nocta {

class QtColourScheme : public ColourScheme {
public:
    WindowPalette Current() override;
    void Apply(const WindowPalette& palette) override;
    WindowPalette FromSystemColours(const std::vector<uint32_t>& systemColours) override;
};

}  // namespace nocta
