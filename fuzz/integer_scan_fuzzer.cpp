// ScanInteger on any bytes, compared with strtoll on the same first 63 characters.
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "model/integer_scan.h"

namespace {

struct Scanned {
    bool bScanned;
    int nValue;
};

// The C library's reading of the same text: strtoll stops at an embedded NUL, as the scan
// stops at any character that is not a digit, and its saturation at 64 bits is clamped
// further to the int range.
Scanned ReferenceScan(std::string_view text) {
    const std::string buffer(text.substr(0, 63));
    char* end = nullptr;
    errno = 0;
    const long long nValue = std::strtoll(buffer.c_str(), &end, 10);
    if (end == buffer.c_str())
        return {false, 0};
    if (nValue > std::numeric_limits<int>::max())
        return {true, std::numeric_limits<int>::max()};
    if (nValue < std::numeric_limits<int>::min())
        return {true, std::numeric_limits<int>::min()};
    return {true, static_cast<int>(nValue)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // White space and digits as strtoll knows them in the "C" locale are the scan's.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr int kUntouched = 0x5A5A5A5A;
    int nValue = kUntouched;
    const bool bScanned = ScanInteger(text, nValue);
    const Scanned expected = ReferenceScan(text);
    Require(bScanned == expected.bScanned, "ScanInteger and strtoll disagree on a number");
    if (bScanned)
        Require(nValue == expected.nValue, "ScanInteger and strtoll read different values");
    else
        Require(nValue == kUntouched, "a failed ScanInteger changed its output");
    return 0;
}
