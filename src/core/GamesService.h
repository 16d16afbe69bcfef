#pragma once

#include <functional>

#include "core/GameEnums.h"

namespace om {

class Text;

// The games-service wrapper as the game core sees it; the wrapper itself lives with the
// records and registers how it is made.
class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual void Init() = 0;
    virtual void SignIn(Text* gtext) = 0;
    virtual void ShowLeaderBoard() = 0;
    virtual void SetLeaderBoard_Classic(GameLevel level) = 0;
    virtual void SetLeaderBoard_Combo(GameLevel level) = 0;

    // The single wrapper, made at the first call by the registered maker; nullptr when
    // no maker was registered.
    static GamesService* GetInstance() { return maker ? maker() : nullptr; }
    static void RegisterMaker(std::function<GamesService*()> make) { maker = std::move(make); }

  private:
    static inline std::function<GamesService*()> maker;
};

}  // namespace om
