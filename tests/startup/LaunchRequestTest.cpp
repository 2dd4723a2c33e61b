/*
 * Checks that a launch request encodes to a single line ending in a newline and decodes back
 * unchanged. It also checks that decoding returns nullopt for lines that are not a complete JSON
 * object with a string code, while ignoring unknown fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "startup/LaunchRequest.h"

TEST(LaunchRequestTest, ARequestCrossesAsOneLine)
{
    const TLaunchRequest requests[] = {
        {},
        {std::string("C8ZK-3M1Q")},
        {std::string("")},
        // Whatever the command line held goes across unchanged, for the game to judge.
        {std::string("quillory:\"x\"\n\\ \xC3\xA9")},
    };
    for (const TLaunchRequest& request : requests) {
        const std::string line = EncodeLaunchRequest(request);
        // The only newline is the last byte, so a newline inside the code must be escaped when
        // encoded.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_EQ(DecodeLaunchRequest(line), request) << line;
    }
}

TEST(LaunchRequestTest, LinesThatAreNoRequest)
{
    struct Case {
        const char* line;
        std::optional<TLaunchRequest> request;
    } cases[] = {
        {"{}\n", TLaunchRequest{}},
        // What a later version may add is passed over.
        {"{\"code\":\"AB\",\"activation\":\"t\"}\n", TLaunchRequest{std::string("AB")}},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"code AB\n", std::nullopt},
        {"[\"AB\"]\n", std::nullopt},
        {"{\"code\":5}\n", std::nullopt},
        {"{\"code\":null}\n", std::nullopt},
        {"{\"code\":\"AB\"\n", std::nullopt},
    };
    // Each line must decode to exactly the expected request, or to nullopt when it is not one.
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeLaunchRequest(c.line), c.request) << c.line;
    }
}
