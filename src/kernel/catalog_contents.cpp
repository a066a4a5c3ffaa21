#include "kernel/catalog_contents.h"

#include <array>

namespace nocta {

namespace {

// Catalog prefixes of the shipped catalogs' first names, longest first where one starts another.
constexpr std::array<std::string_view, 27> kPrefixes = {
    "NGC", "IC",  "M",   "C",   "Sh2", "vdBH",  "vdB",    "Mel", "Cr",  "Tr", "St",  "Ru", "LBN", "LDN",
    "RCW", "Ced", "DWB", "Arp", "HCG", "Abell", "PN A66", "PGC", "UGC", "PK", "ESO", "VV", "B"};

std::string_view FamilyOf(std::string_view name1) {
    for (std::string_view prefix : kPrefixes) {
        if (name1.substr(0, prefix.size()) != prefix || name1.size() <= prefix.size() + 1) continue;
        const char after = name1[prefix.size()];
        const char next = name1[prefix.size() + 1];
        // "NGC 7000", "Sh2-155": the prefix, a space or hyphen, then a number.
        if ((after == ' ' || after == '-') && next >= '0' && next <= '9') return prefix;
        if (prefix == "Abell" && after == ' ' && next == 'S') return prefix;  // Abell's southern clusters
    }
    return {};
}

}  // namespace

CatalogContents CountCatalogContents(std::string_view text) {
    CatalogContents out;
    long other = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(' ') == std::string_view::npos || line[0] == '!') continue;
        ++out.records;
        const std::string_view family = FamilyOf(line.substr(0, 12));
        if (family.empty()) {
            ++other;
            continue;
        }
        bool counted = false;
        for (auto& [name, count] : out.families)
            if (name == family) {
                ++count;
                counted = true;
                break;
            }
        if (!counted) out.families.emplace_back(std::string(family), 1);
    }
    if (other > 0) out.families.emplace_back("other", other);
    return out;
}

std::string GroupedCount(long count) {
    std::string digits = std::to_string(count < 0 ? -count : count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), " ");
    return (count < 0 ? "-" : "") + digits;
}

std::string DescribeCatalogContents(const CatalogContents& contents) {
    std::string text = GroupedCount(contents.records) + (contents.records == 1 ? " record" : " records");
    for (std::size_t k = 0; k < contents.families.size(); ++k)
        text += (k == 0 ? ": " : ", ") + GroupedCount(contents.families[k].second) + " " + contents.families[k].first;
    return text;
}

}  // namespace nocta
