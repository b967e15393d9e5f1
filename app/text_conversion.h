#pragma once

#include "ui/exception.h"

#include <cstdint>
#include <string>

// The run-time library's conversion error.
class EConvertError : public ui::Exception {
public:
    using ui::Exception::Exception;
};

// A whole number as the run-time library converts text: leading blanks, a sign, decimal digits
// or hexadecimal after "0x" or "$". Raises EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// As StrToInt, but a number past the 32-bit range, however long, is held at the range's nearer
// end (a pasted 99999999999 reads as 2147483647); only text that is no number raises.
std::int32_t StrToIntClamped(const std::string& text);

// The text less its first count characters (empty when it is shorter).
std::string DeleteFirst(const std::string& text, std::size_t count);
