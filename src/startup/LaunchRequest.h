#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a start of the game hands to the game that runs already, instead of opening a window
// of its own: the code it was given, if any. The running game comes to the front either way.
struct TLaunchRequest {
    std::optional<std::string> Code;

    friend bool operator==(const TLaunchRequest&, const TLaunchRequest&) = default;
};

// A request as the one line that goes over the socket, a JSON object ending in a line break,
// so that a later version of the game can add to it and an older one still reads the code.
std::string EncodeLaunchRequest(const TLaunchRequest& request);
// Nothing for a line that is no such object, or whose code is no text.
std::optional<TLaunchRequest> DecodeLaunchRequest(std::string_view line);

// The answer the running game gives once it has the request, before it asks the player
// anything: the start that sent it may end then.
inline constexpr std::string_view LaunchAnswer = "taken\n";
// A request is far shorter; a longer line is no request of ours.
inline constexpr size_t MaxLaunchLine = 4096;
