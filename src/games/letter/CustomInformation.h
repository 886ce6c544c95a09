#pragma once

#include <string>

namespace brondel {

// The letter wizard's answers.
struct CustomInformation {
    std::string name;
    std::string age;
    std::string wish;
    bool naughty = false;
};

}  // namespace brondel
