#pragma once
// Characters that the replay program's 8 x 8 font shows as another sign: its codes 240-254
// hold mathematical signs where code page 866 has Ё ё Є є Ї ї Ў ў and №.

#include <functional>
#include <string>
#include <string_view>

namespace tevkit::check {

// Calls `warn` with a sentence for each such character of a code page 866 text ("ё" shows
// as "±": write "е"), and its position in the text.
void findMisshownCharacters(std::string_view cp866, const std::function<void(std::size_t, const std::string&)>& warn);

}  // namespace tevkit::check
