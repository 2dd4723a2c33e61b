#pragma once

#include <optional>
#include <string>
#include <string_view>

// A pattern code as a link, "quillory:" and the code, which a chat or a web page can carry
// and a desktop hands to the game; the desktop entry registers the scheme.

// The link of `code`, as it is written: "quillory:C8ZK-3M1Q-...".
std::string PatternLink(const std::string& code);

// Whether `text` is a link of the game's scheme (in any letter case), and if so its code
// for the code reader: percent escapes decoded, and the slashes of "quillory://CODE" and
// any after the code dropped, since links pass through hands that add them. Whatever else
// the link holds stays in, for the code reader to refuse with its reason. Nothing for a
// text of another kind.
std::optional<std::string> CodeOfPatternLink(std::string_view text);
