#pragma once
// JSON strings as the engine and the programs write them: the settings' social log and the
// console's replies.

#include <string>
#include <string_view>

namespace lr {

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD (one for
// each broken sequence), so what is written is always text a JSON reader accepts.
std::string JsonQuote(std::string_view text);

}  // namespace lr
