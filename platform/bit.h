#pragma once
// <bit>, with std::bit_cast where the library lacks it (the web's libc++ 13; its compiler has
// the builtin the library's own would use).

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
