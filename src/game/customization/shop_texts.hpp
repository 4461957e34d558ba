#pragma once
// The string-table keys of the words the shops write at run time; the words are in
// assets/Localization/.
#include <string_view>

namespace shop_texts {

// The information popup's words when a purchase could not be saved and took nothing.
inline constexpr std::string_view kNotSaved = "shop.notSaved";

}  // namespace shop_texts
