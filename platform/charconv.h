#pragma once
// std::from_chars for integers and floating point. The web's library (libc++ 13) has only the
// integer forms; there a number with a fraction is read by strtod, held to what from_chars
// takes (no leading space or '+', no hexadecimal) and to the "C" locale's decimal point.

#include <charconv>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#endif

namespace lr {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
      return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const long double read = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (std::isfinite(read) && std::fabs(read) > static_cast<long double>(std::numeric_limits<T>::max())))
      return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(read);
    return {stop, std::errc()};
  } else
#endif
  {
    return std::from_chars(first, last, value);
  }
}

}  // namespace lr
