#pragma once

#include <string>

#include "data/CatalogueTypes.h"

namespace brondel {

// A picture of the drawing mode and its outline to colour in; nothing in the app reads it yet.
class AlphaDrawingAsset : public GameAsset {
public:
    std::string originTexture;
    std::string drawTexture;
};

}  // namespace brondel
