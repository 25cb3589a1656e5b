// The click sound; see MyAudioManager.h.
#include "shell/MyAudioManager.h"

namespace game {

void MyAudioManager::ClickButton() {
    _Source->clip = ButtonClick;
    _Source->play();
}

}  // namespace game
