// Catalogs of any size for the search benchmarks: fixed-width records whose
// coordinates and magnitudes walk through their whole ranges, in the columns
// of the record format (magnitude 89-96, epoch 97-100).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace nocta::bench {

// The designations of record i are first + i, second + i / 3 and fifth + 7 i.
struct GeneratedNames {
    const char* first;
    const char* second;
    const char* kind;
    const char* fifth;
};

// Writes `records` records to `path`; false when the file could not be written.
inline bool WriteGeneratedCatalog(const std::string& path, long records, const GeneratedNames& names) {
    std::ofstream out(path, std::ios::binary);
    std::string buffer;
    char record[128];
    for (long i = 0; i < records; ++i) {
        double ra = static_cast<double>(i % 86400) / 3600.0;
        double dec = static_cast<double>(i % 1800) / 10.0 - 89.95;
        double mag = 5 + static_cast<double>(i % 1000) / 100.0;
        std::snprintf(record, sizeof record, "%-12s%-12s%-12s%-12s%-12s%7.4f  %8.4f           %5.2f   2000\r\n",
                      (names.first + std::to_string(i)).c_str(), (names.second + std::to_string(i / 3)).c_str(),
                      names.kind, "", (names.fifth + std::to_string(i * 7)).c_str(), ra, dec, mag);
        buffer += record;
        if (buffer.size() > (1 << 20)) {
            out << buffer;
            buffer.clear();
        }
    }
    out << buffer;
    return static_cast<bool>(out);
}

}  // namespace nocta::bench
