#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace brondel {

// The date and length line of a my-videos row as the user's language writes it: the
// stored line keeps month-day-year ("3-7-2024 | 00:05"), the row shows the day first with the
// month's short name from the string tables ("7 Mar 2024 | 00:05", "7 mars 2024 | 00:05",
// "7 mar. 2024 | 00:05"), short enough for one line of the row. A stored line of another
// shape is shown as it is.
std::string VideoDateLine(platform::Engine& engine, const std::string& stored);

}  // namespace brondel
