#pragma once
// The 4399 store adapter: takes its key and orientation from the configuration.
#include <string>

#include "game/core/Singleton.h"

namespace game {

class Game4399SDK : public Singleton<Game4399SDK> {
public:
    std::string gameKey;
    int orientation = 0;

    void Awake() override;
    void InitSDK();
};

}  // namespace game
