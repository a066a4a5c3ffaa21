// The help window's topics: title and text of each, in list order.
#pragma once

#include <vector>

namespace nocta {

struct HelpTopic {
    const char* title;
    const char* text;
};

// The topic table in list order.
const std::vector<HelpTopic>& HelpTopics();

}  // namespace nocta
