#pragma once

#include <string>

namespace brondel::letter {

// The answers of one letter. Kept in memory only: nothing of it is stored, and it is gone
// when the scene closes.
struct CustomInformation {
    std::string name;
    std::string age;
    std::string wish;
    bool naughty = false;
};

}  // namespace brondel::letter
