#pragma once

#include <string>

namespace CLI {
class App;
}

namespace brondel {

// The manual page, brondel(6), in roff, written from the command line's own options so
// that the page and the program cannot disagree.
std::string ManPage(const CLI::App& cli);

}  // namespace brondel
