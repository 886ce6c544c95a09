#pragma once

#include <string>

namespace brondel {

// The letter wizard's answers. Kept in memory only: nothing of it is stored, and it is gone
// when the scene closes.
struct CustomInformation {
    std::string name;
    std::string age;
    std::string wish;
    bool naughty = false;
};

namespace letter {
using brondel::CustomInformation;
}

}  // namespace brondel
