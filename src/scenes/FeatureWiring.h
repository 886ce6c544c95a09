#pragma once

namespace platform {
class Engine;
}

namespace brondel {

// Points the base layer's feature links (ui/FeatureLinks) at the features that serve them:
// the ads face for ad breaks, the two sound managers for the controls' sounds, and the
// music manager for the saved music setting. Runs when a scene is built; doing it again
// changes nothing.
void LinkFeatures(platform::Engine& engine);

}  // namespace brondel
