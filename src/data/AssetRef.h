#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace brondel {

// A reference to a shipped picture, clip or table. Stored records write it in the
// serializer's object-reference form, {"instanceID": N}, which means nothing in a later
// run and is never read back.
struct AssetRef {
    int64_t instanceID = 0;
    std::string path;  // inside the content pack; empty = none

    bool empty() const { return path.empty(); }
    nlohmann::ordered_json ToJson() const { return nlohmann::ordered_json{{"instanceID", instanceID}}; }
};

}  // namespace brondel
