#include "translation/decimal_sign.h"

#include "translation/translate.h"

// The catalogue gives the sign, so that a language brings its own with its PO file.
std::string_view DecimalSign() {
    // Translators: the sign between a number's whole part and its tenths, as in "45.7 %".
    return Translate("decimal sign", ".");
}

std::string WithDecimalSign(std::string_view number) {
    const std::size_t nPoint = number.find('.');
    if (nPoint == std::string_view::npos)
        return std::string(number);
    return std::string(number.substr(0, nPoint)) + std::string(DecimalSign()) +
           std::string(number.substr(nPoint + 1));
}
