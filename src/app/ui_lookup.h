// Finding a UI element by name, as a player sees it: the first active object whose name is the
// path's last part and whose ancestors hold the path's earlier parts, in order, at any depth
// ("GaragePanel/NextButton"). The browser's test hook answers with its screen rectangle, so
// that tests tap elements by name wherever the layout puts them.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui_rect.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace app {

engine::SceneObject* findActive(const engine::Runtime& rt, std::string_view path);
// The screen rectangle (pixels, origin bottom left) of the element at `path`, when it is
// active and has a UI rect.
std::optional<engine::Rect> screenRectOf(const engine::Runtime& rt, std::string_view path);

}  // namespace app
