// Hand-made home-file bytes for the tests, built field by field without the
// program's writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace nocta::testing {

class HomeBytes {
public:
    HomeBytes& Double(double v) { return Raw(&v, 8); }
    HomeBytes& Int16(int16_t v) { return Raw(&v, 2); }
    HomeBytes& Tag(int16_t code) { return Int16(code); }
    HomeBytes& Empty() { return Tag(0); }
    HomeBytes& Integer(int16_t v) { return Tag(2).Int16(v); }
    HomeBytes& Long(int32_t v) { return Tag(3).Raw(&v, 4); }
    HomeBytes& Single(float v) { return Tag(4).Raw(&v, 4); }
    HomeBytes& TaggedDouble(double v) { return Tag(5).Double(v); }
    HomeBytes& Date(double v) { return Tag(7).Double(v); }
    HomeBytes& Text(const std::string& t) {
        Tag(8).Int16(static_cast<int16_t>(t.size()));
        bytes_ += t;
        return *this;
    }
    HomeBytes& Boolean(bool v) { return Tag(11).Int16(v ? -1 : 0); }
    HomeBytes& Zeros(std::size_t n) {
        bytes_.append(n, '\0');
        return *this;
    }
    HomeBytes& Raw(const void* p, std::size_t n) {
        bytes_.append(static_cast<const char*>(p), n);  // the machines we run on are little-endian
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace nocta::testing
