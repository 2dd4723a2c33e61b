#pragma once

#include <string>

// What the board writes over a finished try: "Good!!" without a miss, else the misses.
std::string ResultText(int missCount);
