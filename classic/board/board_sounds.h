#pragma once
// The numbered sound effects the classic board plays (GameUtils::playSoundEffect codes).
namespace Corundex {

enum BOARD_SOUND : int {
    SOUND_MAINMENU_GAMESTART = 10,  // "mainmenu_gamestart.mp3"
    SOUND_GEM_ON_GEM = 14,          // "gemongem2.mp3"
    SOUND_BOMB_EXPLODE = 15,        // "bombexplode.mp3"
    SOUND_ELECTRO_PATH = 16,        // "electro_path.mp3"
    SOUND_COMBO_5 = 17,             // "combo52.mp3"
    SOUND_HYPERGEM_CREATION = 18,   // "hypergem_creation.mp3"
    SOUND_ELECTRO_START = 19,       // "electro_start.mp3"
};

}  // namespace Corundex
