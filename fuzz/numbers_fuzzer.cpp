// The readers' number scans against plain readings of their rules with the
// standard library: decimalValue against strtod, and the colour and box of
// an ENT class against scans that call strtod and strtol at every step.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model.h"
#include "ent/ent_reader.h"
#include "fuzz_stream.h"

namespace {

// The bytes as digits and at most one point, the tokens decimalValue reads.
std::string decimalTokenOf(const std::uint8_t* data, std::size_t size) {
    std::string token;
    bool hasPoint = false;
    for (std::size_t i = 0; i < size && i < 40; ++i) {
        if (data[i] % 11 == 10 && !hasPoint) {
            token += '.';
            hasPoint = true;
        } else {
            token += static_cast<char>('0' + data[i] % 10);
        }
    }
    return token;
}

void checkDecimalValue(const std::string& token) {
    const double expected = std::strtod(token.c_str(), nullptr);
    const double value = quarlin::decimalValue(token);
    if (std::memcmp(&expected, &value, sizeof value) != 0) std::abort();
}

bool isCSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Colour: each component is what strtod reads where its token starts; the
// scan moves over the token of digits and points only.
std::array<std::uint32_t, 3> expectedColor(const std::string& value) {
    std::array<std::uint32_t, 3> color{200, 0, 200};
    if (value.empty()) return color;
    std::size_t p = 0;
    for (std::uint32_t& component : color) {
        while (p < value.size() && isCSpace(value[p])) ++p;
        std::size_t q = p;
        while (q < value.size() && (isDigit(value[q]) || value[q] == '.')) ++q;
        const double number = std::strtod(value.c_str() + p, nullptr);
        component = quarlin::colorComponentToByte(quarlin::toSinglePrecision(number));
        if (q == value.size()) break;
        p = q;
    }
    return color;
}

// Box: six slots read by strtol in base 10, clamped to 32 bits; the scan
// moves over the token of digits and minus signs only.
std::array<std::int32_t, 6> expectedBox(const std::string& value) {
    std::array<std::int32_t, 6> box{0, 0, 0, 0, 0, 0};
    if (value.empty()) return box;
    std::size_t p = 0;
    for (std::int32_t& slot : box) {
        while (p < value.size() && isCSpace(value[p])) ++p;
        std::size_t q = p;
        while (q < value.size() && (isDigit(value[q]) || value[q] == '-')) ++q;
        const long number = std::strtol(value.c_str() + p, nullptr, 10);
        slot = static_cast<std::int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
        if (q == value.size()) break;
        p = q;
    }
    return box;
}

// The bytes that can stand in a quoted attribute value as they are.
std::string attributeValueOf(const std::uint8_t* data, std::size_t size) {
    std::string value;
    for (std::size_t i = 0; i < size; ++i)
        if (std::strchr("\"<&", data[i]) == nullptr) value += static_cast<char>(data[i]);
    return value;
}

void checkEntScans(const std::string& value) {
    const std::string document =
        "<classes><point name=\"a\" color=\"" + value + "\" box=\"" + value + "\"/></classes>";
    quarlin_fuzz::Stream input = quarlin_fuzz::streamOf(
        reinterpret_cast<const std::uint8_t*>(document.data()), document.size());
    if (!input) return;
    const std::vector<quarlin::EntityClass> classes = quarlin::readEnt(input.get());
    if (classes.size() != 1) std::abort();
    const quarlin::EntityClass& entityClass = classes[0];
    if (entityClass.color != expectedColor(value)) std::abort();
    const std::array<std::int32_t, 6> box = expectedBox(value);
    for (std::size_t slot = 0; slot < 3; ++slot)
        if (entityClass.mins[slot] != box[slot] || entityClass.maxs[slot] != box[slot + 3])
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkDecimalValue(decimalTokenOf(data, size));
    checkEntScans(attributeValueOf(data, size));
    return 0;
}
