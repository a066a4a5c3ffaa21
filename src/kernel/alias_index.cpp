#include "kernel/alias_index.h"

#include <algorithm>
#include <unordered_set>

namespace nocta {

namespace {

constexpr std::string_view kHeader = "# alias index 1";
constexpr std::string_view kEnd = "# end";

std::string_view TrimView(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool SpaceOrHyphen(char c) { return c == ' ' || c == '-' || c == '\t'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The alias matches a pattern key that holds "*": the part before the first
// star is a prefix, every later part follows in order.
bool WildcardMatch(std::string_view alias, std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (alias.substr(0, star) != pattern.substr(0, star)) return false;
    std::size_t pos = star;
    while (star != std::string_view::npos) {
        std::size_t begin = star + 1;
        star = pattern.find('*', begin);
        std::string_view part = pattern.substr(begin, star == std::string_view::npos ? star : star - begin);
        if (part.empty()) continue;
        std::size_t found = alias.find(part, pos);
        if (found == std::string_view::npos) return false;
        pos = found + part.size();
    }
    return true;
}

}  // namespace

std::string AliasKey(std::string_view typed) {
    std::string_view text = TrimView(typed);
    // "The Pleiades", "the-Ring": the article goes; "Theta" stays.
    if (text.size() > 4 && Upper(text[0]) == 'T' && Upper(text[1]) == 'H' && Upper(text[2]) == 'E' &&
        SpaceOrHyphen(text[3])) {
        std::size_t rest = 3;
        while (rest < text.size() && SpaceOrHyphen(text[rest])) ++rest;
        text.remove_prefix(rest);
    }
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        if (SpaceOrHyphen(c) || c == '\'' || c == '\r') continue;
        key.push_back(Upper(c));
    }
    return key;
}

bool AliasIndex::Parse(std::string_view text, std::string* error) {
    entries_.clear();
    auto fail = [&](std::string why) {
        entries_.clear();
        if (error) *error = std::move(why);
        return false;
    };
    if (text.empty()) return fail("empty file");
    std::vector<Entry> entries;
    bool header = false, ended = false;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size() && !ended;) {
        std::size_t end = text.find('\n', start);
        std::string_view raw = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!header) {
            if (raw.substr(0, kHeader.size()) != kHeader) return fail("no header line");
            header = true;
            continue;
        }
        std::string_view line = TrimView(raw);
        if (line.empty()) continue;
        if (line[0] == '#') {
            ended = line == kEnd;
            continue;
        }
        std::size_t tab = raw.find('\t');
        if (tab == std::string_view::npos) return fail("line " + std::to_string(number) + " has no tab");
        std::string_view alias = TrimView(raw.substr(0, tab));
        std::string_view designation = TrimView(raw.substr(tab + 1));
        std::string key = AliasKey(alias);
        if (key.empty() || designation.empty() || key.find('*') != std::string::npos)
            return fail("line " + std::to_string(number) + " lacks an alias or a designation");
        entries.push_back({std::move(key), std::string(designation)});
    }
    if (!ended) return fail("no end line: the file is cut short");
    if (entries.empty()) return fail("no aliases");
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    entries_ = std::move(entries);
    return true;
}

std::vector<std::string> AliasIndex::Lookup(std::string_view typed) const {
    std::vector<std::string> out;
    const std::string key = AliasKey(typed);
    if (key.find_first_not_of('*') == std::string::npos) return out;
    // A wildcard gives hundreds of designations: each is kept once without comparing it with all the others.
    std::unordered_set<std::string_view> seen;
    auto add = [&out, &seen](const std::string& designation) {
        if (seen.insert(designation).second) out.push_back(designation);
    };
    auto byKey = [](const Entry& e, std::string_view k) { return std::string_view(e.key) < k; };
    const std::size_t star = key.find('*');
    if (star == std::string::npos) {
        for (auto it = std::lower_bound(entries_.begin(), entries_.end(), key, byKey);
             it != entries_.end() && it->key == key; ++it)
            add(it->designation);
        return out;
    }
    // Only aliases that begin with the part before the star can match.
    const std::string_view prefix = std::string_view(key).substr(0, star);
    for (auto it = std::lower_bound(entries_.begin(), entries_.end(), prefix, byKey);
         it != entries_.end() && std::string_view(it->key).substr(0, prefix.size()) == prefix; ++it)
        if (WildcardMatch(it->key, key)) add(it->designation);
    return out;
}

}  // namespace nocta
