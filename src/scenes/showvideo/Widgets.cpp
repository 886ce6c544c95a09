/*
 * Makes a tappable picture for the call scene's builders: a node whose sprite is stretched to the
 * given size, with the ButtonBase returned for wiring.
 */
#include "scenes/showvideo/ShowVideoBuild.h"

namespace brondel::showvideo {

ButtonBase& Button(platform::GameObject& parent, const char* name, platform::Vector2 size, platform::Vector2 position, const char* sprite,
                   platform::Color tint) {
    platform::GameObject& object = build::Node(parent, name, size, position);
    build::Picture(object, sprite, tint).preserveAspect = false;
    return object.AddComponent<ButtonBase>();
}

}  // namespace brondel::showvideo
